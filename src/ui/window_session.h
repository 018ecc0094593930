#pragma once
// The program's window as it runs: the calculator window with the real sound service and the
// information text from the program's resources, closed when the desktop session ends.
//
// The session's question whether it may end (Qt's commitDataRequest, at the start of a logout
// that the user can still cancel) leaves the window alone: nothing is saved between runs, and
// a cancelled logout must find the window and its entries as they were. Only the real end
// closes it: on X11 the session manager's "die" reaches Qt as a quit, which closes every window;
// on Windows, WM_ENDSESSION makes Qt emit aboutToQuit at once (the process may be ended right
// after), so the window closes there if it is still open.

#include <memory>

#include "ui/calculator_window.h"
#include "ui/sound/sound_player.h"

namespace ui {

class WindowSession {
public:
    // Needs the application object. Sounds come from files in the current folder, else from
    // the built-in ones; `output` replaces the sound device (tests).
    explicit WindowSession(QtSoundService::OutputFactory output = {});

    QtSoundService& sounds() { return sounds_; }
    CalculatorWindow& calculator() { return window_; }

private:
    // The service outlives the form that plays through it.
    QtSoundService sounds_;
    CalculatorWindow window_;
};

}  // namespace ui
