/*
 * Queues work for the application object's thread, shows modal message boxes and attaches tooltips
 * to registered widgets. Box and tooltip texts arrive in CP1251 and are converted before Qt gets
 * them.
 */
#include "ui/services.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "ui/message_box_style.h"
#include "ui/qt_text.h"
#include "ui/tooltip_look.h"

namespace ui {

// Queued even when called on the application's own thread, so work runs from its event loop and
// not inside post().
void QtEventLoop::post(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [work = std::move(work)] { work(); },
                              Qt::QueuedConnection);
}

int QtMessageBoxService::show(const std::string& text, const std::string& caption, int style) {
    const BoxStyle look = boxStyle(style);
    QMessageBox box(look.icon, fromCp1251(caption), fromCp1251(text), QMessageBox::NoButton, owner_);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> shown;
    for (const BoxButton& b : look.buttons) shown.push_back(box.addButton(b.button));
    // shown is filled in the order of look.buttons, so one index serves both: a click on shown[1]
    // returns look.buttons[1].answer.
    box.setDefaultButton(static_cast<QPushButton*>(shown[static_cast<std::size_t>(look.defaultButton)]));
    box.exec();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (box.clickedButton() == shown[i]) return look.buttons[i].answer;
    }
    // The box closed without a click on a listed button.
    return 0;
}

void TooltipRegistry::registerHint(const std::string& controlName, const std::string& text) {
    const auto it = widgets_.find(controlName);
    // A name with no registered widget is ignored.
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
