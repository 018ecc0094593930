#include "ui/window_session.h"

#include "ui/info_text.h"

namespace ui {

WindowSession::WindowSession(QtSoundService::OutputFactory output)
    : sounds_({}, std::move(output)), window_(sounds_, loadInfoText()) {}

}  // namespace ui
