#pragma once
// The program's window as it runs: the calculator window with the real sound service and the
// information text from the program's resources.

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
