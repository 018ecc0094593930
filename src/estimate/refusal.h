#pragma once
// The sentences that say why the layout refuses a room, from the same reason codes: English for
// the command-line tool, Russian for the window, the plan and the estimate.

#include <string>
#include <string_view>

#include "estimate/estimate.h"
#include "layout/layout.h"

namespace estimate {

// "the length \"abc\" is not a number"; text is the refused field's text, UTF-8.
std::string refusalLine(const layout::RoomError& error, std::string_view text);
// "Длина потолка не является числом."
std::string refusalSentence(const layout::RoomError& error);

// A warning as the window words it, one Russian sentence.
std::string_view warningSentence(Warning warning);

}  // namespace estimate
