#pragma once
// The sentences that say why the layout refuses a room, from the same reason codes: English for
// the command-line tool, Russian for the window, the plan and the estimate.

#include <string>
#include <string_view>

#include "estimate/estimate.h"
#include "layout/layout.h"
#include "layout/outline.h"

namespace estimate {

// "the length \"abc\" is not a number"; text is the refused field's text, UTF-8.
std::string refusalLine(const layout::RoomError& error, std::string_view text);
// "Длина потолка не является числом."
std::string refusalSentence(const layout::RoomError& error);

// Why an outline is refused, walls numbered from 1 as the editor shows them: "wall 3 is 0.25 m
// long, under the 0.3 m a wall needs".
std::string outlineLine(const layout::OutlineError& error);
// The same as one Russian sentence: "Стена 3 длиной 0.25 м короче 0.3 м."
std::string outlineSentence(const layout::OutlineError& error);

// A warning as the window words it, one Russian sentence.
std::string_view warningSentence(Warning warning);

}  // namespace estimate
