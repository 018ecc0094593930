#include "ui/qt_services.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/message_box_style.h"
#include "ui/qt_text.h"
#include "ui/tooltip_look.h"

namespace ui {

namespace {

// A message box that stays inside the screen's available area: where its laid-out text would
// make it taller than the area (a laptop screen, a high scale), the text scrolls inside it and
// the buttons stay in reach. The text itself is the box's own, unchanged.
class FittingMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // lays the box out and fixes its size
        if (!fitted_) fit();
        fitted_ = true;
    }

private:
    void fit() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        const QScreen* where = screen();
        if (!label || !grid || !where) return;
        const QWidget* owner = parentWidget();
        // The frame the window system adds is taken to be the owner's.
        const QMargins frame =
            owner && owner->window()->windowHandle() ? owner->window()->windowHandle()->frameMargins() : QMargins();
        const QRect area = where->availableGeometry();
        const int excess = height() + frame.top() + frame.bottom() - area.height();
        if (excess > 0) {
            const int lines = 3 * label->fontMetrics().height();
            const QRect laidOut = label->geometry();
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
            label->hide();  // stays the box's text for text() and screen readers
            auto* scroll = new QScrollArea(this);
            scroll->setObjectName(QStringLiteral("ceilcalc_msgbox_scroll"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scroll->setWidgetResizable(true);
            auto* shown = new QLabel(label->text());
            shown->setObjectName(QStringLiteral("ceilcalc_msgbox_text"));
            shown->setTextFormat(label->textFormat());
            shown->setWordWrap(label->wordWrap());
            shown->setTextInteractionFlags(label->textInteractionFlags());
            shown->setAlignment(label->alignment());
            scroll->setWidget(shown);
            const int bar = scroll->verticalScrollBar()->sizeHint().width();
            const int visible = std::max(laidOut.height() - excess, lines);
            scroll->setFixedSize(laidOut.width() + bar, visible);
            grid->addWidget(scroll, row, column, rowSpan, columnSpan);
            scroll->show();  // added while the box is being shown
            setFixedSize(width() + bar, height() - (laidOut.height() - visible));
        }
        // Placed for its earlier size: keep the frame inside the area.
        const QRect outer = frameGeometry().marginsAdded(frameGeometry() == geometry() ? frame : QMargins());
        const QPoint corner(
            std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
            std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
        if (corner != outer.topLeft()) move(pos() + (corner - outer.topLeft()));
    }

    bool fitted_ = false;
};

}  // namespace

void QtEventLoop::post(std::function<void()> work) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

int QtMessageBoxService::show(const std::string& text, const std::string& caption, int style) {
    const BoxStyle look = boxStyle(style);
    FittingMessageBox box(look.icon, fromCp1251(caption), fromCp1251(text), QMessageBox::NoButton, owner_);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> shown;
    for (const BoxButton& b : look.buttons) shown.push_back(box.addButton(b.button));
    box.setDefaultButton(static_cast<QPushButton*>(shown[static_cast<std::size_t>(look.defaultButton)]));
    box.exec();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (box.clickedButton() == shown[i]) return look.buttons[i].answer;
    }
    return 0;
}

void TooltipRegistry::registerHint(const std::string& controlName, const std::string& text) {
    const auto it = widgets_.find(controlName);
    if (it == widgets_.end()) return;
    QWidget& widget = *it->second;
    const QString tip = fromCp1251(text);
    // Plain text stays on one line, however long; rich text would be wrapped.
    widget.setToolTip(tip);
    widget.setToolTipDuration(kTooltipDurationMs);
    widget.setAccessibleDescription(tip);
    // Tips show whether or not the window is active (Qt checks this on the window).
    widget.window()->setAttribute(Qt::WA_AlwaysShowToolTips);
}

}  // namespace ui
