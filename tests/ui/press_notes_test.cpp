// The notes a press leaves beside its digits: a hint by a length or width that reads as zero or
// negative, and a warning under the results when no distance was chosen. Each appears, is
// heard through the accessible descriptions, fits the window, and goes at the next press
// that no longer leaves it.
#include <QAccessible>
#include <QImage>

#include "calculator/texts.h"
#include "ui/press_notes.h"
#include "window_fixture.h"

using namespace ui::testing;

namespace {

class PressNotesTest : public WindowTest {
protected:
    void SetUp() override { start(); }

    void pick(std::string_view list, int index) {
        focus(list);
        QComboBox* c = combo(list);
        while (c->currentIndex() < index) key(Qt::Key_Down);
        while (c->currentIndex() > index) key(Qt::Key_Up);
        runPosted();
    }
    void retype(std::string_view field, const char* keys) {
        focus(field);
        edit(field)->selectAll();
        key(Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    void press(const char* length, const char* width, int distance) {
        retype("LengthEdit", length);
        retype("WidthEdit", width);
        pick("DistanceCombo", distance);
        click("CalculateButton");
    }
    const ui::PressNotes& notes() const { return calc->pressNotes(); }
    static bool shown(const QLabel* note) { return note && note->isVisible(); }
    std::string describedAs(std::string_view name) const {
        return u8(QAccessible::queryAccessibleInterface(widget(name))->text(QAccessible::Description));
    }
    std::string tooltip(std::string_view name) const { return u8(widget(name)->toolTip()); }
};

const std::string kWarning(calculator::texts::kNoDistanceWarning);

TEST_F(PressNotesTest, NoDistanceWarnsBesideTheResultsAndInTheirDescriptionUntilAPressWithOne) {
    pick("BaseMaterialCombo", 1);
    press("5", "4", 0);
    // The digits stay as calculated: no anchors by the reset norm, the hanger unnamed.
    EXPECT_EQ(text("AnchorQty"), "0");
    EXPECT_EQ(text("HangerName"), "-");
    ASSERT_TRUE(shown(notes().distanceWarning()));
    EXPECT_EQ(u8(notes().distanceWarning()->text()), kWarning);
    for (const char* result : {"AreaValue", "AnchorQty", "HangerQty"}) EXPECT_EQ(describedAs(result), kWarning);

    // A change greys the results: both descriptions are heard, the out-of-date one first.
    typeInto("LengthEdit", "0");
    EXPECT_EQ(describedAs("AnchorQty"), std::string(calculator::texts::StaleResult) + " " + kWarning);
    EXPECT_TRUE(shown(notes().distanceWarning()));  // until the next press

    press("5", "4", 1);
    EXPECT_FALSE(shown(notes().distanceWarning()));
    EXPECT_EQ(describedAs("AnchorQty"), "");
    EXPECT_EQ(text("AnchorQty"), "28");
}

TEST_F(PressNotesTest, TheWarningNeedsBothSidesAndNoDistance) {
    struct Case {
        const char* length;
        const char* width;
        int distance;
        bool warned;
    };
    const Case cases[] = {
        {"5", "4", 0, true},  {"-5", "4", 0, true}, {"5", "", 0, false},  {"", "4", 0, false},
        {"5", "-", 0, false}, {"5", "4", 1, false}, {"5", "4", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " x " + c.width + ", distance " + std::to_string(c.distance));
        press(c.length, c.width, c.distance);
        EXPECT_EQ(shown(notes().distanceWarning()), c.warned);
        EXPECT_EQ(describedAs("SheetQty"), c.warned ? kWarning : "");
    }
}

TEST_F(PressNotesTest, ASizeNotAboveZeroGetsAHintByItsFieldUntilCorrectedAndPressed) {
    struct Case {
        const char* length;
        const char* width;
        bool lengthHint, widthHint;
    };
    const Case cases[] = {
        {"-5", "4", true, false}, {"5", "0", false, true}, {"-0", "-0.5", true, true}, {"1e-999", "4", true, false},
        {"5", "4", false, false}, {"", "4", false, false}, {"-", "4", false, false},   {"5", "1e", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " x " + c.width);
        press(c.length, c.width, 1);
        EXPECT_EQ(text("LengthEdit"), c.length);  // the field keeps what was typed
        EXPECT_EQ(shown(notes().lengthHint()), c.lengthHint);
        EXPECT_EQ(shown(notes().widthHint()), c.widthHint);
        for (const auto& [field, hinted, hint] : {std::tuple{"LengthEdit", c.lengthHint, notes().lengthHint()},
                                                  std::tuple{"WidthEdit", c.widthHint, notes().widthHint()}}) {
            EXPECT_EQ(describedAs(field), hinted ? u8(hint->text()) + ". " + tooltip(field) : tooltip(field)) << field;
        }
    }
    press("-5", "4", 1);
    EXPECT_EQ(u8(notes().lengthHint()->text()), calculator::texts::LengthNotPositiveHint);
    EXPECT_EQ(u8(notes().widthHint()->text()), calculator::texts::WidthNotPositiveHint);
    EXPECT_EQ(text("AreaValue"), "-20");  // the digits stay as the calculation gives them
    EXPECT_EQ(text("SheetQty"), "-6");
    typeInto("LengthEdit", "\b\b5");  // corrected, not yet pressed: the hint stays
    EXPECT_TRUE(shown(notes().lengthHint()));
    click("CalculateButton");
    EXPECT_FALSE(shown(notes().lengthHint()));
}

// Every note inside the window, clear of every other control, its text within its place; with
// CEILCALC_SCREENSHOT=FILE.png the window with all three is saved there to look at.
TEST_F(PressNotesTest, AllNotesAtOnceFitTheWindowWithoutCoveringAControl) {
    pick("BaseMaterialCombo", 1);
    press("-5", "0", 0);
    const std::vector<QLabel*> all = {notes().lengthHint(), notes().widthHint(), notes().distanceWarning()};
    for (QLabel* note : all) {
        ASSERT_TRUE(shown(note));
        SCOPED_TRACE(u8(note->objectName()));
        EXPECT_TRUE(calc->window().rect().contains(note->geometry()));
        EXPECT_LE(note->heightForWidth(note->width()), note->height());
        EXPECT_EQ(note->palette().color(QPalette::WindowText), ui::noteColour());
        for (QWidget* other : calc->window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == note || !other->isVisible()) continue;
            EXPECT_FALSE(note->geometry().intersects(other->geometry())) << u8(other->objectName());
        }
    }
    if (const QByteArray path = qgetenv("CEILCALC_SCREENSHOT"); !path.isEmpty()) {
        ASSERT_TRUE(calc->window().grab().toImage().save(QString::fromLocal8Bit(path), "PNG"));
    }
}

}  // namespace
