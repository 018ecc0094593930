// What a new user meets first: commas and pastes in the number fields, results that turn grey
// when the inputs change, Enter on buttons and in fields, and a small screen at a high scale.
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <map>

#include "estimate/catalogue.h"
#include "calculator/texts.h"
#include "ui/info_text.h"
#include "window_fixture.h"

using namespace ui::testing;

namespace {

// Starts the window before each test and keeps the colours the result labels were built with,
// which expectAllResults() compares against.
class FirstUseTest : public WindowTest {
protected:
    void SetUp() override { start(); }

    // Selects the old text first, so the paste replaces it, and pastes with the key shortcut so
    // that the text takes the same way as a user's.
    void pasteInto(std::string_view field, const QString& clip) {
        QGuiApplication::clipboard()->setText(clip);
        focus(field);
        edit(field)->selectAll();
        key(Qt::Key_V, Qt::ControlModifier);
    }
    // The area, the perimeter and one quantity label for each material in the catalogue, so a new
    // material is covered without a change here.
    std::vector<std::string> results() const {
        std::vector<std::string> names = {"AreaValue", "PerimeterValue"};
        for (const estimate::Material& row : estimate::catalogue()) names.emplace_back(row.quantityLabel);
        return names;
    }
    // Grey and described as out of date, or in the colour it was built with and not described.
    void expectAllResults(bool stale, const char* after) {
        SCOPED_TRACE(after);
        // The window's own flag, the colour and the description must agree, since a user sees the
        // one and a screen reader reads the other.
        EXPECT_EQ(calc->resultsStale(), stale);
        for (const std::string& name : results()) {
            QWidget* w = widget(name);
            // Qt keeps a separate colour for active and inactive windows. If just one were
            // changed, the results would switch colour when the window gains or loses focus.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                EXPECT_EQ(w->palette().color(group, QPalette::WindowText),
                          stale ? ui::staleResultColour() : built.at(name))
                    << name;
            }
            EXPECT_EQ(w->accessibleDescription().isEmpty(), !stale) << name;
        }
    }
    std::map<std::string, QColor> builtColours() const {
        std::map<std::string, QColor> colours;
        for (const std::string& name : results()) colours[name] = widget(name)->palette().color(QPalette::WindowText);
        return colours;
    }
    // Filled while the test object is constructed, before SetUp() and any input, so it holds the
    // colours from before the first change. It must stay a member initialised from the window that
    // the base class has already made.
    std::map<std::string, QColor> built = builtColours();
};

// Blanks and line breaks around the number go and a comma becomes a point, while a line break
// between two numbers makes the field refuse the paste.
TEST_F(FirstUseTest, PastedTextsEnterANumberFieldTrimmedWithTheCommaAsThePoint) {
    struct Case {
        const char* field;
        QString clipboard;
        const char* shown;
    };
    const QChar nbsp(0x00A0);
    const Case cases[] = {
        {"LengthEdit", "4,2", "4.2"},
        {"LengthEdit", "4.2\n", "4.2"},  // a cell copied from a spreadsheet
        {"WidthEdit", "3.6\r\n", "3.6"},
        {"WidthEdit", QString(" ") + nbsp + "3,6" + nbsp + "\t", "3.6"},  // from a document
        {"LengthEdit", "4.2\n5", ""},                                     // two cells: refused, back to empty
        {"SheetNorm", "abc", "0.34"},                                     // never read: back to what it showed
        {"GuideProfileNorm", " 0,5 ", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + u8(c.clipboard));
        // Each row gets a new window. Otherwise "back to empty" would depend on the number the row
        // before had left in LengthEdit.
        calc = std::make_unique<ui::CalculatorWindow>(sounds);
        start();
        pasteInto(c.field, c.clipboard);
        EXPECT_EQ(text(c.field), c.shown);
    }
}

// The menu's paste doesn't pass through the key shortcut, so a clean-up tied to Ctrl+V alone would
// fail here.
TEST_F(FirstUseTest, TheContextMenusPasteIsCleanedToo) {
    QGuiApplication::clipboard()->setText(QStringLiteral(" 4,2\n"));
    focus("LengthEdit");
    QLineEdit* length = edit("LengthEdit");
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, length->rect().center(),
                                length->mapToGlobal(length->rect().center()));
    // sendEvent() delivers the event before it returns, so the menu can be looked up as the active
    // popup on the next line.
    QApplication::sendEvent(length, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Found by its object name and not by its caption, which changes with the language.
    auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(text("LengthEdit"), "4.2");
}

TEST_F(FirstUseTest, ATypedCommaInANormIsThePoint) {
    focus("SheetNorm");
    edit("SheetNorm")->selectAll();
    // Sent one character at a time, as in typing. The first one replaces the selected old norm, so
    // "0," is an intermediate text that the field has to let through.
    for (QChar c : QStringLiteral("0,5")) typeChar(edit("SheetNorm"), c);
    EXPECT_EQ(text("SheetNorm"), "0.5");
}

// Any touch of an input makes the results out of date, even one that changes nothing, such as a
// refused key or a click on the frame already chosen.
TEST_F(FirstUseTest, ResultsTurnGreyOnEveryChangeOfAnInputUntilTheNextPress) {
    expectAllResults(false, "start");
    // The order matters: the second click on the reinforced frame finds it checked because the
    // entry before it has just chosen it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"an accepted keystroke", [&] { typeInto("LengthEdit", "5"); }},
        {"a refused keystroke", [&] { typeInto("WidthEdit", "x"); }},
        {"a frame click", [&] { click("ReinforcedFrameRadio"); }},
        {"a click on the checked frame", [&] { click("ReinforcedFrameRadio"); }},
        {"a list pick",
         [&] {
             combo("BaseMaterialCombo")->setFocus();
             key(Qt::Key_Down);
             runPosted();
         }},
    };
    for (const auto& [what, change] : changes) {
        // Pressing Calculate first brings the results back to their normal colour, so the grey
        // seen afterwards comes from this change and not from the one before.
        click("CalculateButton");
        expectAllResults(false, "after the press");
        const std::string area = text("AreaValue");
        change();
        expectAllResults(true, what);
        // The old number stays readable; it is marked as out of date but not cleared.
        EXPECT_EQ(text("AreaValue"), area) << what;  // the texts stay
    }
    if (!qEnvironmentVariableIsEmpty("CEILCALC_SCREENSHOT")) {  // to look at the grey results
        calc->window().grab().save(qEnvironmentVariable("CEILCALC_SCREENSHOT"));
    }
    // The loop ends with grey results, so this last press shows that they recover after the final
    // change too.
    click("CalculateButton");
    expectAllResults(false, "after the last press");
    EXPECT_EQ(u8(widget("AreaValue")->accessibleDescription()), "");
}

// The colour alone tells a screen reader nothing, so the description must carry the message.
// Typing is enough to cause it, without a calculation before.
TEST_F(FirstUseTest, AGreyResultSaysSoToAScreenReader) {
    typeInto("LengthEdit", "5");
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(widget("AreaValue"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(u8(area->text(QAccessible::Description)), calculator::texts::StaleResult);
}

// Covers both Enter keys, in fields and on buttons. The inputs are 5 and 4, so each press must
// bring the area 20.
TEST_F(FirstUseTest, EnterClicksTheFocusedButtonAndPressesCalculateFromAField) {
    typeInto("LengthEdit", "5");
    typeInto("WidthEdit", "4");
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        for (const char* field : {"LengthEdit", "WidthEdit", "SheetNorm", "DowelNailNorm"}) {
            SCOPED_TRACE(field);
            // Put back to "-" before each press, or the 20 from the round before would pass for a
            // new result.
            calc->form().label("AreaValue").control().setText("-");
            sounds.played.clear();
            focus(field);
            key(enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(text("AreaValue"), "20");
            // Exactly one sound: if both the field and the window handled the key, the calculation
            // would run twice and leave two entries.
            EXPECT_EQ(sounds.played, (std::vector<std::string>{"WAVE1"}));
        }
        calc->form().label("AreaValue").control().setText("-");
        focus("CalculateButton");
        key(enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(text("AreaValue"), "20");
    }

    bool boxSeen = false;
    // The box runs its own event loop and the key press below doesn't return until it closes. The
    // timer has to be set up first, so that it fires inside that loop and closes the box.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxSeen = true;
            box->accept();
        }
    });
    focus("InfoButton");
    key(Qt::Key_Return);
    EXPECT_TRUE(boxSeen);
    activate();  // the window is active again once the box is gone

    // Comes last because it closes the window the other steps need.
    focus("ExitButton");
    key(Qt::Key_Return);
    EXPECT_FALSE(calc->window().isVisible());
}

// Run on a 1366 x 768 screen at scale 1.5 (ctest sets it up; elsewhere these skip).
class SmallScreenTest : public WindowTest {
protected:
    void SetUp() override {
        // Skipping in SetUp() also skips the test body, so neither test here runs on a screen of
        // ordinary size.
        if (qEnvironmentVariableIsEmpty("CEILCALC_EXPECT_SMALL_SCREEN")) GTEST_SKIP() << "needs the small screen";
        start();
    }
};

TEST_F(SmallScreenTest, TheWindowOpensWithItsTitleBarOnTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Checks the set-up before the result. At scale 1.5 the 768 pixel rows are 512 units, which is
    // below 567; on a taller screen the test would say nothing about small ones.
    ASSERT_LT(available.height(), 567) << "the screen is not small";
    // frameGeometry() includes the title bar, so this corner shows that the bar itself is on the
    // screen and the window can still be moved.
    EXPECT_EQ(calc->window().frameGeometry().topLeft(), available.topLeft());
}

TEST_F(SmallScreenTest, TheInformationBoxFitsAndScrollsItsWholeText) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string infoText = ui::loadInfoText();  // 732 px tall at scale 1
    ASSERT_FALSE(infoText.empty());
    // Replaces the window from SetUp() with one that has the real information text, which is too
    // tall for the 512 units of this screen.
    calc = std::make_unique<ui::CalculatorWindow>(sounds, infoText);
    start();
    bool seen = false;
    // Set before the click, since click() doesn't return while the box is open. The checks run
    // inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = true;
        EXPECT_LE(box->frameGeometry().height(), available.height());
        EXPECT_TRUE(available.contains(box->frameGeometry()))
            << box->frameGeometry().x() << "," << box->frameGeometry().y() << " " << box->frameGeometry().width() << "x"
            << box->frameGeometry().height() << " in " << available.width() << "x" << available.height();
        auto* area = box->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        auto* shown = area->findChild<QLabel*>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), ui::fromCp1251(infoText));  // byte for byte, only scrolled
        // The box must still give the full text itself, although the scroll area is what shows it.
        EXPECT_EQ(box->text(), ui::fromCp1251(infoText));
        QAbstractButton* ok = box->buttons().value(0);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        // The button's corner is mapped into the box's coordinates, as its own position is
        // relative to its parent. A visible button could still lie outside the box.
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint()), ok->size())));
        if (!qEnvironmentVariableIsEmpty("CEILCALC_SCREENSHOT"))
            box->grab().save(qEnvironmentVariable("CEILCALC_SCREENSHOT"));
        // Closing the box ends its event loop and lets click() below return.
        QTest::keyClick(box, Qt::Key_Escape);  // Esc still closes it
    });
    click("InfoButton");
    // Without this the test would pass when no box had opened, as the checks in the timer would
    // then be left out.
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
