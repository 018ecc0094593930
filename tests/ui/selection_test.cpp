// The frame radio pair and the two lists, driven with the mouse and the keyboard.
#include <QAbstractItemView>
#include <QTimer>

#include "calculator/texts.h"
#include "scheme/radio_button_element.h"
#include "window_fixture.h"

using namespace ui::testing;
using Texts = std::vector<std::string>;

// Every test drives the started window with mouse clicks or key presses, then checks the widgets'
// state, the sounds recorded in sounds.played and, for the lists, the texts that depend on the
// choice. Radio clicks are checked straight away, while a list change is reported through the
// event loop, so runPosted() has to come between the choice and its checks. The recorded sounds
// build up over a test and are compared as a whole, so a missing, extra or misplaced report fails.
class SelectionTest : public WindowTest {
protected:
    void SetUp() override {
        start();
        // Drops whatever start() may have played, so the tests can compare the full list with only
        // their own actions.
        sounds.played.clear();
    }
    bool checked(std::string_view radio) const { return button(radio)->isChecked(); }
    // Picks a row of a list's open popup with the mouse, waiting past the click that opened it.
    void pickWithTheMouse(std::string_view name, int row) {
        QComboBox* list = combo(name);
        click(name);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
        // Valid rows are 0 to 2: the empty item and the two named ones.
        EXPECT_EQ(list->view()->model()->rowCount(), 3);
        // Qt can take a click within the double-click interval as part of the one that opened the
        // popup, and the pick would be lost; the extra 50 ms is a margin.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* view = list->view();
        // visualRect() answers in viewport coordinates, which is why the click below goes to the
        // viewport and not to the view itself.
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
        // Delivers the posted report, so callers can check its effects as soon as this returns.
        runPosted();
    }
};

TEST_F(SelectionTest, EachRadioClickChecksOneUnchecksTheOtherAndReports) {
    enum How { Mouse, Space };
    struct Case {
        const char* name;
        How how;
        bool standardAfter;
        const char* sound;
    };
    const Case cases[] = {
        {"ReinforcedFrameRadio", Mouse, false, "WAVE4"},
        {"ReinforcedFrameRadio", Mouse, false, "WAVE4"},  // the checked one again reports again
        {"StandardFrameRadio", Mouse, true, "WAVE3"},
        {"StandardFrameRadio", Space, true, "WAVE3"},
        {"ReinforcedFrameRadio", Space, false, "WAVE4"},
        {"StandardFrameRadio", Mouse, true, "WAVE3"},
    };
    // Grows by one sound per row and is compared whole, so the third row expects WAVE4, WAVE4,
    // WAVE3 and a doubled report shows up at the row that caused it.
    Texts expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.how == Mouse) click(c.name);
        else pressSpaceOn(c.name);
        expected.push_back(c.sound);
        EXPECT_EQ(checked("StandardFrameRadio"), c.standardAfter);
        EXPECT_EQ(checked("ReinforcedFrameRadio"), !c.standardAfter);
        EXPECT_EQ(sounds.played, expected);
    }
}

TEST_F(SelectionTest, TheWholeRectangleOfARadioButtonTakesTheClick) {
    QWidget* radio = widget("ReinforcedFrameRadio");
    click(radio, QPoint(radio->width() - 2, radio->height() - 2));  // past the caption's end
    EXPECT_TRUE(checked("ReinforcedFrameRadio"));
    EXPECT_EQ(sounds.played, Texts{"WAVE4"});
}

TEST_F(SelectionTest, ADoubleClickReportsOnce) {
    doubleClick("ReinforcedFrameRadio");
    // Two separate clicks on a checked button report twice, but the two presses of a double click
    // count as one.
    EXPECT_EQ(sounds.played, Texts{"WAVE4"});
    doubleClick("StandardFrameRadio");
    EXPECT_EQ(sounds.played, (Texts{"WAVE4", "WAVE3"}));
    EXPECT_TRUE(checked("StandardFrameRadio"));
}

TEST_F(SelectionTest, TheFocusArrivingByTabSelectsNothingAndSpaceThenDoes) {
    focus("StandardFrameRadio");
    key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "ReinforcedFrameRadio");
    EXPECT_TRUE(checked("StandardFrameRadio"));
    EXPECT_FALSE(checked("ReinforcedFrameRadio"));
    EXPECT_TRUE(sounds.played.empty());
    key(Qt::Key_Space);
    EXPECT_TRUE(checked("ReinforcedFrameRadio"));
    EXPECT_FALSE(checked("StandardFrameRadio"));
    EXPECT_EQ(sounds.played, Texts{"WAVE4"});
}

TEST_F(SelectionTest, ArrowKeysNeitherMoveNorClick) {
    focus("StandardFrameRadio");
    // An ordinary group of exclusive Qt radio buttons moves the focus and the check with the
    // arrows; this pair must do neither.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) key(k);
    EXPECT_EQ(focusName(), "StandardFrameRadio");
    EXPECT_TRUE(checked("StandardFrameRadio"));
    EXPECT_FALSE(checked("ReinforcedFrameRadio"));
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SelectionTest, SelectWithZeroUnchecksWithoutReporting) {
    scheme::dispatch::Scope on(true);
    scheme::Value zero = scheme::Value::makeInteger(0);
    // An integer zero clears the button without checking its partner, so the pair can stand with
    // neither selected.
    calc->form().radio("StandardFrameRadio").input(scheme::Op::Select, zero, 0);
    EXPECT_FALSE(checked("StandardFrameRadio"));
    EXPECT_FALSE(checked("ReinforcedFrameRadio"));
    EXPECT_TRUE(sounds.played.empty());
    scheme::Value empty;
    // An empty value, unlike the zero above, takes the path of a real click: it checks the button
    // and reports once.
    calc->form().radio("ReinforcedFrameRadio").input(scheme::Op::Select, empty, 0);  // the program's click
    EXPECT_TRUE(checked("ReinforcedFrameRadio"));
    EXPECT_EQ(sounds.played, Texts{"WAVE4"});
}

TEST_F(SelectionTest, ListsHoldTheirItemsWithAnEmptyFirstOneSelected) {
    struct Case {
        const char* name;
        std::vector<QString> items;
    };
    const Case cases[] = {
        {"BaseMaterialCombo", {"", QString::fromUtf8(" Бетон"), QString::fromUtf8(" Дерево")}},
        {"DistanceCombo", {"", QString::fromUtf8(" Меньше 120 мм. "), QString::fromUtf8(" Больше 120 мм. ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox* list = combo(c.name);
        std::vector<QString> items;
        for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i));
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->currentText(), "");
    }
    // Without this a report still waiting in the queue would escape the check below.
    runPosted();
    EXPECT_TRUE(sounds.played.empty());  // loading reported nothing
}

TEST_F(SelectionTest, AListChangeArrivesThroughTheEventLoopWithTheIndexOfThatMoment) {
    // Connected before the first key, so that it records both changes.
    Tap tap(calc->form().combo("BaseMaterialCombo").ChangedOut);
    focus("BaseMaterialCombo");
    key(Qt::Key_Down);
    key(Qt::Key_Down);                // two quick changes before the loop runs
    EXPECT_TRUE(tap.values.empty());  // nothing fires inside the list's own notification
    runPosted();
    ASSERT_EQ(tap.values.size(), 2u);
    for (const scheme::Value& v : tap.values) {
        EXPECT_TRUE(v.is(scheme::Kind::Integer));
        // The index went 0, 1, 2 before the loop ran, so the values are 2 and 2, not 1 and 2.
        EXPECT_EQ(v.integer, 2);  // both read the index when handled
        ASSERT_TRUE(v.next);
        EXPECT_TRUE(v.next->is(scheme::Kind::Integer));
        EXPECT_EQ(v.next->integer, 0);
    }
    EXPECT_EQ(text("AnchorName"), "Саморез 55 мм.");
    EXPECT_EQ(sounds.played, (Texts{"WAVE7", "WAVE7"}));
}

TEST_F(SelectionTest, ChoosingFromTheOpenListReportsEachPickOnceTheShownItemIncluded) {
    Tap tap(calc->form().combo("BaseMaterialCombo").ChangedOut);
    QComboBox* list = combo("BaseMaterialCombo");
    pickWithTheMouse("BaseMaterialCombo", 2);
    EXPECT_EQ(list->currentIndex(), 2);
    pickWithTheMouse("BaseMaterialCombo", 2);  // the item shown, picked again
    pickWithTheMouse("BaseMaterialCombo", 1);
    std::vector<int> indexes;
    for (const scheme::Value& v : tap.values) indexes.push_back(v.integer);
    // The second pick leaves the index at 2 and still reports; reporting index changes alone would
    // give 2, 1.
    EXPECT_EQ(indexes, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(text("AnchorName"), "Дюбель металлический SMG 6/25");
    EXPECT_EQ(sounds.played, (Texts{"WAVE7", "WAVE7", "WAVE7"}));
}

TEST_F(SelectionTest, TheEmptyItemShownAtStartUpCanBePicked) {
    pickWithTheMouse("BaseMaterialCombo", 0);
    // Index 0 names the same anchor as index 1 does in the test above.
    EXPECT_EQ(text("AnchorName"), "Дюбель металлический SMG 6/25");
    EXPECT_EQ(sounds.played, Texts{"WAVE7"});
}

TEST_F(SelectionTest, PickingTheShownDistanceAgainWithTheKeyboardRecomputesTheAnchorsAfterAFrameClick) {
    focus("DistanceCombo");
    key(Qt::Key_Down);
    key(Qt::Key_Down);  // " Больше 120 мм. "
    runPosted();
    // Comes after the distance choice, so that the later pick of the same item has a new frame to
    // work with.
    click("ReinforcedFrameRadio");
    // Leaves only the second pick to be counted below.
    sounds.played.clear();
    // Open the list on the item shown and take it again with Enter.
    QComboBox* list = combo("DistanceCombo");
    focus("DistanceCombo");
    key(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    // The key goes to the popup's view, since the open list and not the combo box handles Enter.
    QTest::keyClick(list->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
    runPosted();
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(sounds.played, Texts{"WAVE5"});
    EXPECT_EQ(text("AnchorNorm"), "1.4");  // 2.8 of the reinforced frame, halved
    activate();                            // the closed popup leaves the offscreen window inactive
    typeInto("LengthEdit", "5");
    typeInto("WidthEdit", "4");
    click("CalculateButton");
    EXPECT_EQ(text("AnchorQty"), "28");  // 1.4 x 20 m²
}

TEST_F(SelectionTest, ADistanceChoiceNamesTheHangerAndSetsTheAnchorNorm) {
    focus("DistanceCombo");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    runPosted();
    EXPECT_EQ(text("HangerName"), "Подвес пружинный с тягой");
    // The same index 2 gives 1.4 once the reinforced frame is chosen, as above; here the frame is
    // still the standard one.
    EXPECT_EQ(text("AnchorNorm"), "0.7");
    // The hanger name label grew with its text.
    EXPECT_EQ(widget("HangerName")->width(),
              QFontMetrics(widget("HangerName")->font()).horizontalAdvance(label("HangerName")->text()) + 1);
}
