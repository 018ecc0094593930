#pragma once
// The program's life once the application object exists: the "/ih" box, or the window from
// start-up through the message loop to the teardown. Both end with exit code 0.

#include <string_view>

namespace ui {

// The look every window of the program shares (style, fonts, tooltips) and what its labels
// tell assistive technology; call once, after the application object.
void applyLookAndFeel();

// The box of the "/ih" switch: no owner, no icon, one OK button. Returns when it is closed.
void showSchemeInfo();

// Runs the program for the given first command-line argument and returns the exit code.
// With CEILCALC_QUIT_AFTER_SHOW=1 in the environment the window closes itself as soon as it
// has first been painted (for measuring start-up).
int runProgram(std::string_view firstArgument);

}  // namespace ui
