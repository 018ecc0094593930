/*
 * Turns the size texts of an outline being entered into corners or into one sentence for the user.
 * Both readers pass their fields through sizeOf, which tells apart an untyped field, a text that
 * is no number and a number. readTemplate hands four such sizes to the layout code and words its
 * error if there is one; wallsClosingSentence walks the walls itself and compares the end with the
 * start.
 */
#include "estimate/outline_entry.h"

#include <cstdlib>

#include "estimate/format.h"
#include "estimate/refusal.h"
#include "estimate/texts.h"
#include "scheme/cp1251.h"
#include "scheme/pasted_number.h"

namespace estimate {

namespace {

namespace t = texts;

// A size as the fields read it after a paste ("2,5" is 2.5): millimetres, or nothing where the
// text is empty or not a number. Sizes out of a wall's range are read, and the outline says why.
struct Size {
    bool typed = false, number = false;
    int millimetres = 0;
};
Size sizeOf(const std::string& utf8) {
    const std::string field = scheme::pastedNumberText(scheme::utf8ToCp1251(utf8));
    const layout::SideReading side = layout::readSide(field);
    if (side.problem == layout::RoomProblem::Empty) return {};
    if (side.problem == layout::RoomProblem::NotANumber) return {true, false, 0};
    return {true, true, side.millimetres};
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The order must match what layout::outlineFromTemplate takes, since readTemplate passes the sizes
// by position and names them by the same index.
std::array<std::string_view, 4> templateSizeNames(layout::Template kind) {
    switch (kind) {
    case layout::Template::L: return {t::TemplateLength, t::TemplateWidth, t::TemplateCutAlongLength, t::TemplateCutAlongWidth};
    case layout::Template::T: return {t::TemplateBarLength, t::TemplateBarWidth, t::TemplateStemWidth, t::TemplateStemLength};
    case layout::Template::U: return {t::TemplateLength, t::TemplateWidth, t::TemplateNotchWidth, t::TemplateNotchDepth};
    case layout::Template::Rectangle: break;
    }
    return {};
}

TemplateReading readTemplate(layout::Template kind, const std::array<std::string, 4>& sizes) {
    TemplateReading reading;
    const std::array<std::string_view, 4> names = templateSizeNames(kind);
    std::array<Size, 4> read;
    bool none = true;
    // All four are read before any is refused, so an untouched form gets one request for the lot,
    // not for the first field.
    for (std::size_t i = 0; i < 4; ++i) {
        read[i] = sizeOf(sizes[i]);
        none = none && !read[i].typed;
    }
    if (none) {
        std::string all;
        for (std::size_t i = 0; i < 4; ++i)
            all += (i == 0 ? "" : i == 3 ? std::string(t::TemplateSizesAnd) : std::string(", ")) +
                   lowerFirst(std::string(names[i]));
        reading.refusal = fill(t::TemplateSizesToEnter, {all});
        return reading;
    }
    // The first field at fault, in entry order, decides the sentence; past this loop all four hold
    // numbers.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!read[i].typed) {
            reading.refusal = fill(t::TemplateSizeToEnter, {lowerFirst(std::string(names[i]))});
            return reading;
        }
        if (!read[i].number) {
            reading.refusal = fill(t::TemplateSizeNotANumber, {std::string(names[i]), trimmed(sizes[i])});
            return reading;
        }
    }
    reading.outline = layout::outlineFromTemplate(
        kind, {read[0].millimetres, read[1].millimetres, read[2].millimetres, read[3].millimetres});
    if (reading.outline.error) reading.refusal = outlineSentence(*reading.outline.error);
    return reading;
}

std::string wallsClosingSentence(const std::vector<WallText>& walls) {
    if (walls.empty()) return std::string(t::WallsToEnter);
    // Going round from (0, 0) along +x; a left turn is counterclockwise.
    int x = 0, y = 0, direction = 0;
    static constexpr int kDx[] = {1, 0, -1, 0}, kDy[] = {0, 1, 0, -1};
    // walls.size() stands for none missing; otherwise this is the index of the first wall without
    // a number.
    std::size_t missing = walls.size();
    bool any = false;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Size size = sizeOf(walls[i].length);
        if (!size.number) {
            // Later walls are still read to learn whether any has a length: with only the second
            // typed, the sentence asks for wall 1. The position is wrong by then, but goes unused.
            if (missing == walls.size()) missing = i;
            continue;
        }
        any = true;
        x += kDx[direction] * size.millimetres;
        y += kDy[direction] * size.millimetres;
        // The turn is taken at the wall's end. Right is 3 steps on modulo 4, which is one back
        // without going negative: from +x (0) to -y (3). Walls of 4000, 3000, 4000 and 3000 with
        // left turns pass (4000, 0), (4000, 3000) and (0, 3000) and end at (0, 0).
        direction = (direction + (walls[i].turn == layout::Turn::Right ? 3 : 1)) % 4;
    }
    if (!any) return std::string(t::WallsToEnter);
    if (missing != walls.size()) return fill(t::WallToEnter, {std::to_string(missing + 1)});
    if (x == 0 && y == 0) return std::string(t::WallsClosed);
    // Each axis is held to the limit by itself, the limit included.
    const bool near = std::abs(x) <= layout::kMaxClosingMismatch && std::abs(y) <= layout::kMaxClosingMismatch;
    return fill(near ? t::WallsEndTaken : t::WallsEnd, {std::to_string(x), std::to_string(y)});
}

}  // namespace estimate
