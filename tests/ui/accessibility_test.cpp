// What assistive technology learns through Qt's accessibility interfaces: each control's name
// from what stands beside it, its tooltip as its description, the result labels' numbers, and
// the names of the hanger and anchor rows following the choices.
#include <QAccessible>

#include "calculator/control_table.h"
#include "window_fixture.h"

using namespace ui::testing;

// Adds lookups by control name to the window fixture, so the tests read what a screen reader would
// be given and not the widgets' own properties.
class AccessibilityTest : public WindowTest {
protected:
    // A control without an interface gives a marker text, so a comparison fails with a readable
    // message instead of a crash on a null pointer.
    std::string read(std::string_view name, QAccessible::Text t) const {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget(name));
        return iface ? u8(iface->text(t)) : std::string("(no interface)");
    }
    std::string name(std::string_view control) const { return read(control, QAccessible::Name); }
};

// Runs over the control table itself, so a control added there is checked without a change to this
// test.
TEST_F(AccessibilityTest, EveryFocusableControlIsNamedAndDescribedByItsTooltip) {
    start();
    for (const calculator::ControlRow& row : calculator::controlTable()) {
        // Hidden rows and rows with tab 0 are left out, as they can't be reached with the
        // keyboard.
        if (row.hidden || row.tab == 0) continue;
        SCOPED_TRACE(std::string(row.name));
        // The marker text from read() is not empty and would pass here. A missing interface is
        // caught by the comparison with the hint on the next line.
        EXPECT_FALSE(name(row.name).empty());
        EXPECT_EQ(read(row.name, QAccessible::Description), row.hint);
        // The tooltip has to arrive on both ways: through the interface above and as the widget's
        // own description property.
        EXPECT_EQ(u8(widget(row.name)->accessibleDescription()), row.hint);
    }
}

// The expected names hold for a window just started, with no material chosen and nothing
// calculated.
TEST_F(AccessibilityTest, NamesComeFromWhatStandsBesideTheControl) {
    start();
    struct Case {
        const char* control;
        const char* name;
    };
    // Two patterns recur: a norm field is named by a prefix and its row's caption, and a quantity
    // label by the caption, a colon and the shown value, which is "-" before a calculation.
    const Case cases[] = {
        {"LengthEdit", "Длина"},
        {"WidthEdit", "Ширина"},
        {"StandardFrameRadio", "1200x500 мм."},
        {"ReinforcedFrameRadio", "600x500 мм."},
        {"BaseMaterialCombo", "Материал базового потолка"},
        {"DistanceCombo", "Расстояние до базового потолка"},
        {"InfoButton", "Справка"},
        {"CalculateButton", "Расчёт!"},
        {"ExitButton", "Выход"},
        {"SheetNorm", "Расход: Лист гипсокартонный 1200x2500x12,5 мм."},
        {"Screw25Norm", "Расход: Саморез 25 мм."},  // without the caption's trailing blank
        {"DowelNailNorm", "Расход: Дюбель-гвоздь забивной RDK 6/40"},
        {"HangerNorm", "Расход: Подвес"},  // no hanger chosen yet
        {"AnchorNorm", "Расход: Анкер"},
        {"SheetQty", "Лист гипсокартонный 1200x2500x12,5 мм.: -"},  // what it counts, and what it shows
        {"AreaValue", "Площадь: -"},
        {"PerimeterValue", "Периметр: -"},
        {"TitleLabel", "Калькулятор материала для потолка из гипсокартона П113"},  // its own text
    };
    for (const Case& c : cases) EXPECT_EQ(name(c.control), c.name) << c.control;
}

// The hanger and anchor captions change with the choices, so the names built from them must change
// too, away from the general words expected at the start.
TEST_F(AccessibilityTest, HangerAndAnchorRowsAreNamedAfterTheChosenMaterials) {
    start();
    focus("DistanceCombo");
    key(Qt::Key_Down);
    focus("BaseMaterialCombo");
    key(Qt::Key_Down);
    runPosted();
    // The expected names are put together from what the labels show, so the test doesn't depend on
    // which materials the first entries lead to.
    const std::string hanger = text("HangerName");
    const std::string anchor = text("AnchorName");
    // A label still showing "-" would mean that the picks had chosen nothing, and the comparisons
    // below would then test a placeholder.
    ASSERT_NE(hanger, "-");
    ASSERT_NE(anchor, "-");
    EXPECT_EQ(name("HangerNorm"), "Расход: " + hanger);
    // The quantity stays "-" because the materials were chosen but Calculate was not pressed.
    EXPECT_EQ(name("HangerQty"), hanger + ": -");
    EXPECT_EQ(name("AnchorNorm"), "Расход: " + anchor);
    EXPECT_EQ(name("AnchorQty"), anchor + ": -");
    EXPECT_EQ(name("HangerName"), hanger);  // a name label reads its own text
}

// A result label hands out its number as a value, while its role stays that of static text.
TEST_F(AccessibilityTest, ResultLabelsReadTheirNumbersAfterACalculation) {
    start();
    EXPECT_EQ(read("AreaValue", QAccessible::Value), "-");
    typeInto("LengthEdit", "4.2");
    typeInto("WidthEdit", "3.6");
    click("CalculateButton");
    // The value read is compared with the text on the screen, after making sure that the text is
    // no longer the "-" from the start.
    for (const char* result : {"AreaValue", "PerimeterValue", "SheetQty", "DowelNailQty"}) {
        SCOPED_TRACE(result);
        EXPECT_NE(text(result), "-");
        EXPECT_EQ(read(result, QAccessible::Value), text(result));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(widget(result))->role(), QAccessible::StaticText);
    }
    // 4.2 times 3.6 is 15.12, with no rounding noise in the text.
    EXPECT_EQ(read("AreaValue", QAccessible::Value), "15.12");
    EXPECT_EQ(read("LengthEdit", QAccessible::Value), "4.2");
}

// Checks the tree from both ends: window, then group, then the two radios, with parent(), child(),
// indexOfChild() and childAt() all telling the same story. A screen reader walks in any of these
// directions and loses its place if they disagree.
TEST_F(AccessibilityTest, TheFrameRadiosAreRadioButtonsInOneNamedGroup) {
    start();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&calc->window());
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* standard = QAccessible::queryAccessibleInterface(widget("StandardFrameRadio"));
    QAccessibleInterface* reinforced = QAccessible::queryAccessibleInterface(widget("ReinforcedFrameRadio"));
    QAccessibleInterface* group = standard->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(u8(group->text(QAccessible::Name)), "Размер ячейки каркаса");
    EXPECT_EQ(reinforced->parent(), group);
    EXPECT_EQ(group->parent(), window);
    // The window lists the group once, in the place of the first radio, and never the radios.
    int groups = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr) << i;
        // indexOfChild() must undo child() at each position, also at those after the group, where
        // a wrong count of the radios would shift the numbers.
        EXPECT_EQ(window->indexOfChild(child), i);
        EXPECT_NE(child, standard);
        EXPECT_NE(child, reinforced);
        // The comparison adds 1 for the group and 0 for other children, so the total shows whether
        // it is listed twice or not at all.
        groups += child == group;
    }
    EXPECT_EQ(groups, 1);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(0), standard);
    EXPECT_EQ(group->child(1), reinforced);
    EXPECT_EQ(group->indexOfChild(reinforced), 1);
    const QRect inRadio = reinforced->rect();
    // rect() and childAt() both work in screen coordinates. The same point gives the group when
    // the window is asked and the radio when the group is asked, one level at a time.
    EXPECT_EQ(window->childAt(inRadio.center().x(), inRadio.center().y()), group);
    EXPECT_EQ(group->childAt(inRadio.center().x(), inRadio.center().y()), reinforced);
    EXPECT_TRUE(group->rect().contains(standard->rect()));
    for (QAccessibleInterface* radio : {standard, reinforced}) {
        EXPECT_EQ(radio->role(), QAccessible::RadioButton);
        EXPECT_TRUE(radio->state().checkable);
    }
    EXPECT_EQ(u8(standard->text(QAccessible::Name)), "1200x500 мм.");
    EXPECT_TRUE(standard->state().checked);
    EXPECT_FALSE(reinforced->state().checked);
    // Its press action is a click: the group rule moves the check mark and the set reloads.
    sounds.played.clear();
    ASSERT_TRUE(reinforced->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    reinforced->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click may take effect after doAction() has returned, so this runs the event loop until
    // the check mark has moved or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reinforced->state().checked; }));
    EXPECT_FALSE(standard->state().checked);
    // The list was emptied just before the press, so exactly one sound is expected from it.
    EXPECT_EQ(sounds.played, std::vector<std::string>{"WAVE4"});
}
