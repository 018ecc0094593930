// Moving the focus: Tab and Shift+Tab through the 19 stops of the control table and the
// window's own "План", "Смета" and "Открыть" with wrap-around, arrows never,
// and the focus given back when the window is activated again.
#include <algorithm>

#include "calculator/control_table.h"
#include "window_fixture.h"

using namespace ui::testing;

namespace {

// The rows with a positive tab number are sorted by it, and three names the table does not supply
// go on the end, so a name's index in the result is its place in the expected Tab order. Names are
// copied into strings, so the result does not lean on the table's storage.
std::vector<std::string> tabStops() {
    std::vector<const calculator::ControlRow*> stops;
    for (const calculator::ControlRow& row : calculator::controlTable()) {
        if (row.tab > 0) stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tab < b->tab; });
    std::vector<std::string> names;
    for (auto* row : stops) names.emplace_back(row->name);
    names.emplace_back("PlanButton");
    names.emplace_back("EstimateButton");
    names.emplace_back("OpenButton");
    return names;
}

}  // namespace

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override { start(); }
};

TEST_F(KeyboardTest, TheTabStopsAreTheNineteenInOrderThenPlanEstimateAndOpen) {
    const std::vector<std::string> stops = tabStops();
    // 19 table rows plus the 3 appended names. This is an ASSERT because front(), back() and
    // stops[18] below are invalid on a shorter list.
    ASSERT_EQ(stops.size(), 22u);
    EXPECT_EQ(stops.front(), "LengthEdit");
    EXPECT_EQ(stops[18], "DowelNailNorm");
    EXPECT_EQ(stops.back(), "OpenButton");
}

TEST_F(KeyboardTest, TabWalksForwardAndWrapsShiftTabWalksBack) {
    const std::vector<std::string> stops = tabStops();
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    for (const Case& c : {Case{Qt::NoModifier, 1}, Case{Qt::ShiftModifier, -1}}) {
        SCOPED_TRACE(c.step);
        focus("LengthEdit");
        const int n = static_cast<int>(stops.size());
        for (int i = 1; i <= n; ++i) {  // once round, back to the start
            // Here Shift+Tab is sent as Key_Tab with the Shift modifier. The end of the test sends
            // Key_Backtab, the other form in which Qt reports the same stroke, so both are
            // covered.
            key(Qt::Key_Tab, c.modifiers);
            // In C++ % keeps the sign of the dividend, so n is added before the second %. With n =
            // 22, the first step back gives -1 % 22 = -1, then 21, which is OpenButton; at i = 22
            // both directions give 0, LengthEdit again.
            EXPECT_EQ(focusName(), stops[static_cast<std::size_t>(((i * c.step) % n + n) % n)]);
        }
    }
    focus("DowelNailNorm");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "PlanButton");
    focus("EstimateButton");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "OpenButton");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "LengthEdit");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "OpenButton");
}

TEST_F(KeyboardTest, NoKeyTypesATabIntoAField) {
    focus("LengthEdit");
    key(Qt::Key_Tab);
    // The field that had the focus is read, not the one Tab moved to: a tab character typed by
    // mistake would be left behind there.
    EXPECT_EQ(text("LengthEdit"), "");
}

TEST_F(KeyboardTest, ArrowAndPageKeysNeverMoveTheFocusBetweenControls) {
    for (const std::string& name : tabStops()) {
        SCOPED_TRACE(name);
        focus(name);
        // The focus is set once per control and not between keys, so after one failure the later
        // keys start from the wrong control. Radio buttons matter here, since Qt by default lets
        // arrows move the focus within a group.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
            key(k);
            EXPECT_EQ(focusName(), name);
        }
    }
}

TEST_F(KeyboardTest, OnlyTheTabStopsTakeTheFocus) {
    const std::vector<std::string> stops = tabStops();
    // Direct children only, because a combo box has inner widgets with focus policies of their
    // own. The comparison works both ways: a stop that refuses the focus fails, and so does a
    // non-stop that accepts it.
    for (QWidget* child : calc->window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::string name = u8(child->objectName());
        const bool stop = std::find(stops.begin(), stops.end(), name) != stops.end();
        EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, stop) << name;
    }
}

TEST_F(KeyboardTest, TheWindowGivesTheFocusBackToTheControlThatHadIt) {
    focus("Screw9Norm");
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    QApplication::setActiveWindow(&other);
    // Activation is granted by the window system some time after the request, so the focus is not
    // checked until it has arrived.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(widget("Screw9Norm")->hasFocus());
    activate();
    EXPECT_EQ(focusName(), "Screw9Norm");
}
