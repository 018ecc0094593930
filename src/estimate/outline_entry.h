#pragma once
// What a room's editor says while a builder enters an outline, in the window and in the page:
// a template's sizes read into its corners or why not, and whether the walls typed so far come
// back to where the first began. Toolkit-free, UTF-8.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/room.h"
#include "layout/outline.h"

namespace estimate {

// A template's four sizes in the order it is entered: "Длина", "Ширина", "Вырез вдоль длины",
// "Вырез вдоль ширины" for an L; none for a rectangle.
std::array<std::string_view, 4> templateSizeNames(layout::Template kind);

struct TemplateReading {
    layout::OutlineReading outline;  // the corners when the sizes make an outline
    std::string refusal;             // else why not, one sentence
};
// The sizes as typed in metres ("2,5"). None typed yet asks for them all; one missing asks for
// it; a text that is not a number is named.
TemplateReading readTemplate(layout::Template kind, const std::array<std::string, 4>& sizes);

// Under the walls' table: that the lengths are still to be entered, or where the last wall ends
// against the first one's start ("… контур замкнут.").
std::string wallsClosingSentence(const std::vector<WallText>& walls);

}  // namespace estimate
