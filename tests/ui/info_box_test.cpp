// The information box on the program's own text: the whole text as stored, in a plain-text
// box over the window with the information icon and one OK button, every line of it shown,
// and nothing changed in the window once it is closed.
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "estimate/job.h"
#include "calculator/texts.h"
#include "ui/info_text.h"
#include "window_fixture.h"

using namespace ui::testing;

namespace {

// STR1 as the resource generator wrote it, read past the program's own loading.
QByteArray storedInfoText() {
    QFile file(QStringLiteral(CEILCALC_RESOURCES_DIR "/STR1"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0) bytes.truncate(zero);
    return bytes;
}

struct SeenBox {
    bool seen = false;
    QString text, title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> buttons;
    QWidget* parent = nullptr;
    bool modal = false;
    QStringList shownLines;   // the lines the box's label lays out, in order
    bool labelWhole = false;  // the label is tall enough for all of them
    QSize size;
};

// Once the box is up: notes what it shows, then presses OK.
void answerBox(SeenBox& seen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        seen.seen = true;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        seen.parent = box->parentWidget();
        seen.modal = box->isModal();
        seen.size = box->size();
        for (QAbstractButton* b : box->buttons()) seen.buttons.push_back(box->standardButton(b));
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            // A plain-text label lays its text out as a plain-text document does.
            QTextDocument document;
            document.setPlainText(label->text());
            for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) seen.shownLines << b.text();
            seen.labelWhole = label->height() >= label->heightForWidth(label->width());
        }
        box->button(QMessageBox::Ok)->click();
    });
    poll->start(10);
}

}  // namespace

TEST(InfoText, IsTheStoredTextUpToItsFirstZeroByte) {
    const QByteArray stored = storedInfoText();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(QByteArray::fromStdString(ui::loadInfoText()), stored);
}

TEST_F(WindowTest, TheInfoBoxShowsTheWholeStoredTextAndClosingItChangesNothing) {
    calc = std::make_unique<ui::CalculatorWindow>(sounds, ui::loadInfoText());
    start();
    typeInto("LengthEdit", "3");
    typeInto("WidthEdit", "2");
    click("CalculateButton");
    const estimate::Snapshot before = estimate::snapshot(calc->form());
    sounds.played.clear();

    SeenBox seen;
    answerBox(seen);
    click("InfoButton");

    ASSERT_TRUE(seen.seen);
    const QString expected = ui::fromCp1251(storedInfoText().toStdString());
    EXPECT_EQ(seen.text, expected);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.title, q(calculator::texts::InfoBoxCaption));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(seen.parent, &calc->window());
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.labelWhole) << "box " << seen.size.width() << " x " << seen.size.height();

    // Each line of the text, the one ended by LF CR included, is a line of its own on screen;
    // the stray CR only adds an empty line.
    const QStringList lines = expected.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const auto filled = [](const QStringList& all) {
        QStringList out;
        for (const QString& line : all) {
            if (!line.isEmpty()) out << line;
        }
        return out;
    };
    const QStringList storedFilled = filled(lines);
    const QStringList shownFilled = filled(seen.shownLines);
    EXPECT_EQ(storedFilled.size(), 18);
    EXPECT_EQ(shownFilled, storedFilled);
    EXPECT_GE(seen.shownLines.size(), 27);

    EXPECT_TRUE(calc->window().isVisible());
    const estimate::Snapshot after = estimate::snapshot(calc->form());
    EXPECT_EQ(after.area, before.area);
    EXPECT_EQ(after.perimeter, before.perimeter);
    for (std::size_t i = 0; i < after.rows.size(); ++i) {
        EXPECT_EQ(after.rows[i].quantity, before.rows[i].quantity) << i;
        EXPECT_EQ(after.rows[i].norm, before.rows[i].norm) << i;
    }
    EXPECT_EQ(text("LengthEdit"), "3");
    EXPECT_TRUE(sounds.played.empty());
}
