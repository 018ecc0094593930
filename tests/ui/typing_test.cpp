// Typing into the real line edits: what stays, what is undone, which changes are reported
// and which sounds are asked for, keystroke by keystroke.
#include <QClipboard>

#include "window_fixture.h"

using namespace ui::testing;
using Texts = std::vector<std::string>;

namespace {

struct Step {
    std::string text;  // after the keystroke
    int caret;
};

}  // namespace

class TypingTest : public WindowTest {
protected:
    void SetUp() override {
        start();
        sounds.played.clear();
    }
    // Types `keys` one by one into `field` and records the text and caret after each.
    std::vector<Step> typeKeys(std::string_view field, const char* utf8Keys) {
        focus(field);
        std::vector<Step> steps;
        for (QChar c : QString::fromUtf8(utf8Keys)) {
            typeChar(edit(field), c);
            steps.push_back({text(field), caret(field)});
        }
        return steps;
    }
};

TEST_F(TypingTest, KeystrokesIntoRealModeFields) {
    struct Case {
        const char* field;
        const char* keys;
        Texts texts;                  // after each keystroke
        std::vector<int> carets;      // after each keystroke
        std::vector<double> changes;  // ChangedOut values
        Texts sounds;
    };
    // clang-format off
    const Case cases[] = {
        {"LengthEdit", "12.5", {"1", "12", "12.", "12.5"}, {1, 2, 3, 4}, {1, 12, 12, 12.5},
         {"WAVE0", "WAVE0", "WAVE0", "WAVE0"}},
        {"WidthEdit", "1e3", {"1", "1e", "1e3"}, {1, 2, 3}, {1, 1000}, {"WAVE2", "WAVE2"}},
        {"LengthEdit", "1E3", {"1", "1E", "1E3"}, {1, 2, 3}, {1, 1000}, {"WAVE0", "WAVE0"}},
        {"LengthEdit", "-5", {"-", "-5"}, {1, 2}, {-5}, {"WAVE0"}},
        {"LengthEdit", "-x", {"-", ""}, {1, 0}, {}, {}},  // the never-read field empties
        {"LengthEdit", "a", {""}, {0}, {}, {}},
        {"LengthEdit", " ", {""}, {0}, {}, {}},            // a leading blank
        // A typed comma is the decimal point.
        {"WidthEdit", "1,5", {"1", "1.", "1.5"}, {1, 2, 3}, {1, 1, 1.5}, {"WAVE2", "WAVE2", "WAVE2"}},
        {"SheetNorm", "x", {"0.34"}, {0}, {}, {}},  // a never-read field puts back what it showed
        {"LengthEdit", "1.5 ", {"1", "1.", "1.5", "1.5 "}, {1, 2, 3, 4}, {1, 1, 1.5, 1.5},
         {"WAVE0", "WAVE0", "WAVE0", "WAVE0"}},
        {"LengthEdit", "1e3 ", {"1", "1e", "1e3", "1e3"}, {1, 2, 3, 3}, {1, 1000}, {"WAVE0", "WAVE0"}},
        {"LengthEdit", "2e-", {"2", "2e", "2e-"}, {1, 2, 3}, {2}, {"WAVE0"}},
        {"LengthEdit", "7ж", {"7", "7"}, {1, 1}, {7}, {"WAVE0"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.keys);
        calc = std::make_unique<ui::CalculatorWindow>(sounds);
        start();
        sounds.played.clear();
        Tap tap(calc->form().edit(c.field).ChangedOut);
        const std::vector<Step> steps = typeKeys(c.field, c.keys);
        Texts texts;
        std::vector<int> carets;
        for (const Step& s : steps) {
            texts.push_back(s.text);
            carets.push_back(s.caret);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(carets, c.carets);
        EXPECT_EQ(tap.reals(), c.changes);
        EXPECT_EQ(sounds.played, c.sounds);
    }
}

TEST_F(TypingTest, ARejectedKeyInTheMiddlePutsTheCaretBackWhereItWas) {
    typeKeys("LengthEdit", "125");
    QTest::keyClick(edit("LengthEdit"), Qt::Key_Left);
    QTest::keyClick(edit("LengthEdit"), Qt::Key_Left);  // between 1 and 2
    Tap tap(calc->form().edit("LengthEdit").ChangedOut);
    QTest::keyClicks(edit("LengthEdit"), "x");
    EXPECT_EQ(text("LengthEdit"), "125");
    EXPECT_EQ(caret("LengthEdit"), 3);  // where the last accepted change left it
    EXPECT_TRUE(tap.values.empty());
}

TEST_F(TypingTest, DeletingEverythingFiresNothingAndTheCalculationReadsZero) {
    typeKeys("LengthEdit", "4");
    typeKeys("WidthEdit", "3");
    sounds.played.clear();
    Tap tap(calc->form().edit("LengthEdit").ChangedOut);
    focus("LengthEdit");
    edit("LengthEdit")->selectAll();
    key(Qt::Key_Delete);
    EXPECT_EQ(text("LengthEdit"), "");
    EXPECT_TRUE(tap.values.empty());
    EXPECT_TRUE(sounds.played.empty());
    click("CalculateButton");
    EXPECT_EQ(text("AreaValue"), "0");
    EXPECT_EQ(text("PerimeterValue"), "6");
}

TEST_F(TypingTest, PasteCutAndUndoGoThroughTheNumberCheck) {
    Tap tap(calc->form().edit("WidthEdit").ChangedOut);
    focus("WidthEdit");
    QApplication::clipboard()->setText("2.5");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("WidthEdit"), "2.5");
    edit("WidthEdit")->selectAll();
    key(Qt::Key_X, Qt::ControlModifier);  // cut: empty, an unfinished number
    EXPECT_EQ(text("WidthEdit"), "");
    key(Qt::Key_Z, Qt::ControlModifier);  // undo brings it back
    EXPECT_EQ(text("WidthEdit"), "2.5");
    QApplication::clipboard()->setText("x1");
    edit("WidthEdit")->selectAll();
    key(Qt::Key_V, Qt::ControlModifier);  // the whole paste is undone
    EXPECT_EQ(text("WidthEdit"), "2.5");
    EXPECT_EQ(tap.reals(), (std::vector<double>{2.5, 2.5}));
    EXPECT_EQ(sounds.played, (Texts{"WAVE2", "WAVE2"}));
}

TEST_F(TypingTest, BackspaceInAnEmptyFieldChangesNothing) {
    Tap tap(calc->form().edit("LengthEdit").ChangedOut);
    focus("LengthEdit");
    key(Qt::Key_Backspace);
    EXPECT_TRUE(tap.values.empty());
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(TypingTest, ARefusedKeyPutsBackTheNormTheFieldShowedReadOrNot) {
    focus("SheetNorm");
    edit("SheetNorm")->end(false);
    QTest::keyClicks(edit("SheetNorm"), "x");
    EXPECT_EQ(text("SheetNorm"), "0.34");  // never read, yet the text the user saw comes back

    calc = std::make_unique<ui::CalculatorWindow>(sounds);
    start();
    click("CalculateButton");  // reads every norm
    focus("SheetNorm");
    edit("SheetNorm")->end(false);
    QTest::keyClicks(edit("SheetNorm"), "x");
    EXPECT_EQ(text("SheetNorm"), "0.34");
}

TEST_F(TypingTest, AfterAQuietResetTheLastReadTextComesBack) {
    combo("DistanceCombo")->setFocus();
    key(Qt::Key_Down);  // " Меньше 120 мм.": the anchor norm becomes 1.4, read as it is put
    runPosted();
    ASSERT_EQ(text("AnchorNorm"), "1.4");
    key(Qt::Key_Up);  // back to the empty item: the anchor norm stays 1.4
    runPosted();
    click("ReinforcedFrameRadio");  // with no distance shown, puts "0.00" quietly
    ASSERT_EQ(text("AnchorNorm"), "0.00");
    focus("AnchorNorm");
    edit("AnchorNorm")->end(false);
    QTest::keyClicks(edit("AnchorNorm"), "x");
    EXPECT_EQ(text("AnchorNorm"), "1.4");
}

TEST_F(TypingTest, PutTextKeepsTheCaretWhereItWasOrAtTheEnd) {
    focus("MainProfileNorm");
    edit("MainProfileNorm")->setCursorPosition(2);
    click("ReinforcedFrameRadio");  // "1.0" becomes "1.5"
    EXPECT_EQ(text("MainProfileNorm"), "1.5");
    EXPECT_EQ(caret("MainProfileNorm"), 2);

    edit("AnchorNorm")->setCursorPosition(4);  // at the end of "0.00"
    combo("DistanceCombo")->setFocus();
    key(Qt::Key_Down);
    runPosted();
    EXPECT_EQ(text("AnchorNorm"), "2.8");  // the reinforced base norm divided by 1
    EXPECT_EQ(caret("AnchorNorm"), 3);     // the shorter text ends before the old caret
}
