// The text adapters on their own widgets: code page 1251 across the edge, caret positions
// counted in characters, and what reaches the listener.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "scheme/cp1251.h"
#include "ui/label_control.h"
#include "ui/line_edit_control.h"
#include "ui/message_box_style.h"
#include "ui/qt_text.h"
#include "ui/static_label.h"

namespace {

using ui::LineEditControl;

// Counts notifications. If control is set, it also reads the text during the call, which shows
// that the control already holds the new text when the listener hears of it.
struct CountingListener final : scheme::TextListener {
    int changes = 0;
    std::vector<std::string> texts;  // the text at each notification
    const scheme::TextControl* control = nullptr;
    void userChangedText() override {
        ++changes;
        if (control) texts.push_back(control->text());
    }
};

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");  // outside the BMP: two UTF-16 units

}  // namespace

// Checks the conversion in both directions on the same pairs. In "1" and two smiles the end is 1 +
// 2 + 2 = 5 UTF-16 units but 3 characters.
TEST(QtText, PositionsCountCodePointsNotUtf16Units) {
    struct Case {
        QString text;
        int utf16, codePoints;
    };
    const Case cases[] = {
        {"12.5", 3, 3},       {QString::fromUtf8("жж12"), 2, 2}, {kSmile + "1", 2, 1},
        {kSmile + "1", 3, 2}, {"1" + kSmile + kSmile, 5, 3},     {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ui::codePointPosition(c.text, c.utf16), c.codePoints);
        EXPECT_EQ(ui::utf16Position(c.text, c.codePoints), c.utf16);
    }
    // A position behind the end gives the end, here 2, and not an index outside the string.
    EXPECT_EQ(ui::utf16Position("12", 9), 2);  // clamped to the text
}

// The round trip uses Cyrillic letters and the numero sign, which code page 1251 has. A character
// it lacks becomes a single "?", so byte positions and character positions still agree.
TEST(QtText, TextsCrossAsCodePage1251) {
    const std::string cp = scheme::utf8ToCp1251("Расчёт! 1,5 №");
    EXPECT_EQ(ui::fromCp1251(cp), QString::fromUtf8("Расчёт! 1,5 №"));
    EXPECT_EQ(ui::toCp1251(QString::fromUtf8("Расчёт! 1,5 №")), cp);
    EXPECT_EQ(ui::toCp1251(kSmile + "1"), "?1");  // one character, one byte
    EXPECT_EQ(ui::toCp1251(QString::fromUtf8("€")), "\x88");
}

// A text set by the program is not a change by the user: it moves the caret to the start and
// leaves the listener alone.
TEST(LineEditControl, SetTextLeavesTheCaretAtTheStartAndReportsNothing) {
    QLineEdit edit;
    LineEditControl control(edit);
    CountingListener listener;
    control.setListener(&listener);
    control.setText(scheme::utf8ToCp1251("жж12"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("жж12"));
    EXPECT_EQ(control.text(), scheme::utf8ToCp1251("жж12"));
    EXPECT_EQ(control.caret(), 0);
    // Moves the caret off the start, so that the second setText() has something to reset. With an
    // equal text the caret must still go back to 0.
    control.setCaret(3);
    EXPECT_EQ(edit.cursorPosition(), 3);
    control.setText(scheme::utf8ToCp1251("жж12"));  // the same text again
    EXPECT_EQ(control.caret(), 0);
    EXPECT_EQ(listener.changes, 0);
}

// The text has 7 UTF-16 units and 5 characters: the first smile takes units 0 and 1, "1" is unit
// 2, "2" is unit 3, the second smile takes 4 and 5, and "3" is unit 6.
TEST(LineEditControl, CaretIsTheSelectionStartAndMapsAroundWideCharacters) {
    QLineEdit edit;
    LineEditControl control(edit);
    edit.setText(kSmile + "12" + kSmile + "3");
    // The selection covers units 3 to 5. Before it stand the first smile and "1", so the caret is
    // 2 in characters.
    edit.setSelection(3, 3);  // "2" and the second smile
    EXPECT_EQ(control.caret(), 2);
    edit.setSelection(6, -3);  // the same, selected backwards: the caret stands at its end
    EXPECT_EQ(control.caret(), 2);
    edit.setCursorPosition(6);
    // Unit 6 lies behind smile, "1", "2" and smile, which makes 4 characters.
    EXPECT_EQ(control.caret(), 4);
    control.setCaret(3);
    // Three characters, smile, "1" and "2", take 2 + 1 + 1 = 4 units. Setting the caret also drops
    // the selection.
    EXPECT_EQ(edit.cursorPosition(), 4);
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(control.text(), "?12?3");
}

// Goes through the ways a user can change the text, since a listener tied to key presses alone
// would miss some and one tied to several signals would hear some twice.
TEST(LineEditControl, EveryUserChangeIsReportedOnce) {
    QLineEdit edit;
    LineEditControl control(edit);
    CountingListener listener;
    listener.control = &control;
    control.setListener(&listener);
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();

    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);  // undo
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);  // cut
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);  // paste
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    // Two typed digits, then backspace, undo, cut and paste give the first six texts. Home moves
    // the caret and adds no entry, and Delete then removes the "1" in front, leaving "2".
    const std::vector<std::string> expected = {"1", "12", "1", "12", "", "12", "2"};
    EXPECT_EQ(listener.texts, expected);

    edit.clear();
    // Taken after clear(), so whatever clear() itself reports doesn't count. The two keys below
    // find an empty field.
    const int before = listener.changes;
    QTest::keyClick(&edit, Qt::Key_Backspace);  // nothing to delete: no change
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(listener.changes, before);
}

// The label follows its text in both directions, growing and shrinking as the cases alternate,
// while its top left corner stays put.
TEST(LabelControl, SizesItselfToItsTextPlusOnePixel) {
    ui::StaticLabel label;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    label.setFont(font);
    label.move(45, 495);
    // With true the control fits the label to its text. AFixedSizeLabelKeepsItsSize passes false
    // for the other behaviour.
    ui::LabelControl control(label, true);
    const QFontMetrics metrics(font);
    struct Case {
        QString text;
    };
    const Case cases[] = {{"-"},
                          {"12345678901234567890.125"},
                          {"A&B <b>x</b>"},
                          {QString::fromUtf8("Площадь :")},
                          {QString::fromUtf8("Саморез 9 мм. ")},  // the blank at the end counts
                          {""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        control.setText(ui::toCp1251(c.text));
        // An empty text has neither width nor height, so just the added pixel remains: 1 by 1, and
        // not 1 by the height of a line.
        const QSize expected =
            c.text.isEmpty() ? QSize(1, 1) : QSize(metrics.horizontalAdvance(c.text) + 1, metrics.height() + 1);
        EXPECT_EQ(label.size(), expected);
        EXPECT_EQ(label.pos(), QPoint(45, 495));  // the corner stays
        EXPECT_EQ(label.text(), c.text);          // "&" and markup shown as they are
        EXPECT_EQ(control.text(), ui::toCp1251(c.text));
    }
    control.setText(ui::toCp1251("Периметр :"));
    QFont larger = font;
    larger.setPixelSize(17);
    label.setFont(larger);
    // The font changed without a new text, so an extent kept from the last setText() would be
    // wrong here.
    EXPECT_EQ(label.textExtent(), QSize(QFontMetrics(larger).horizontalAdvance(QString::fromUtf8("Периметр :")),
                                        QFontMetrics(larger).height()));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label.buddy(), nullptr);
}

// Neither a text far wider than the label nor an empty one, which would shrink a fitted label to 1
// by 1, may change the size.
TEST(LabelControl, AFixedSizeLabelKeepsItsSize) {
    ui::StaticLabel label;
    label.resize(148, 20);
    ui::LabelControl control(label, false);
    control.setText(scheme::utf8ToCp1251("Расход материала и ещё очень длинный текст"));
    EXPECT_EQ(label.size(), QSize(148, 20));
    control.setText("");
    EXPECT_EQ(label.size(), QSize(148, 20));
}

// Uses an ordinary QLabel as the reference and compares the two pictures pixel by pixel, so no
// stored image is needed and the font of the machine doesn't matter.
TEST(StaticLabel, PaintsLikeAPlainLabel) {
    const QString texts[] = {QString::fromUtf8("Соединитель профилей одноуровневый"), "12345.678", "A&B <b>x</b>"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(13);
        font.setBold(true);
        QPalette colours;
        colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
        ui::StaticLabel ours;
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Both labels need the same font, colours and filled background, or the pictures would
        // differ for reasons that have nothing to do with how the text is drawn.
        for (QLabel* label : {static_cast<QLabel*>(&ours), &plain}) {
            label->setFont(font);
            label->setPalette(colours);
            label->setAutoFillBackground(true);
        }
        ours.setStaticText(text);
        plain.setText(text);
        // The size comes from our label and is given to both, since images of different sizes
        // can't be equal.
        const QSize size = ours.textExtent() + QSize(1, 1);
        ours.resize(size);
        plain.resize(size);
        EXPECT_EQ(ours.grab().toImage(), plain.grab().toImage());
    }
}

// A style is a sum of a button set, an icon and a default button. 2 + 32 + 256 is set 2 with
// answers 3, 4 and 5, the question icon, and the second button as the default.
TEST(MessageBoxStyle, WindowsCodesBecomeButtonsIconAndDefault) {
    using B = QMessageBox;
    struct Case {
        int style;
        B::Icon icon;
        std::vector<int> answers;  // the Windows codes of the buttons, in order
        // An index into answers counted from 0, not a Windows code. 5 + 512 asks for the third of
        // two buttons and falls back to index 0.
        int defaultButton;
    };
    const Case cases[] = {
        {0, B::NoIcon, {1}, 0},        // the "/ih" box
        {64, B::Information, {1}, 0},  // the information box
        {1 + 16, B::Critical, {1, 2}, 0},
        {2 + 32 + 256, B::Question, {3, 4, 5}, 1},
        {3 + 48 + 512, B::Warning, {6, 7, 2}, 2},
        {4 + 256, B::NoIcon, {6, 7}, 1},
        {5 + 512, B::NoIcon, {4, 2}, 0},  // no third button: the first is the default
        {9, B::NoIcon, {1}, 0},           // unknown sets give OK
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const ui::BoxStyle box = ui::boxStyle(c.style);
        EXPECT_EQ(box.icon, c.icon);
        // Collected first and compared as one list, so a missing, extra or misplaced button is
        // reported with the whole row.
        std::vector<int> answers;
        for (const ui::BoxButton& b : box.buttons) answers.push_back(b.answer);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(box.defaultButton, c.defaultButton);
    }
}
