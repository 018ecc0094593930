/*
 * Joins the sound service and the information text to the calculator window, and ends that
 * window's session when the application quits.
 */
#include "ui/window_session.h"

#include <QCoreApplication>

#include "ui/info_text.h"

namespace ui {

WindowSession::WindowSession(QtSoundService::OutputFactory output)
    : sounds_({}, std::move(output)), window_(sounds_, loadInfoText()) {
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window_.window(), [this] { window_.endSession(); });
}

}  // namespace ui
