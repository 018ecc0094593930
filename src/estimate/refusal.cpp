/*
 * Turns the layout's reason codes into words: an English fragment built in place for each code,
 * and a Russian sentence whose wording comes from the texts constants. The Line and Sentence
 * functions of a kind switch over the same codes, so a new code needs a case in both. Outline
 * errors carry millimetres and wall indexes from 0, which become metres and numbers from 1 here.
 * The English limits 0.3 m and 200 m are plain literals and do not follow a change in the layout.
 */
#include "estimate/refusal.h"

#include "calculator/texts.h"
#include "estimate/format.h"
#include "estimate/texts.h"

namespace estimate {

// Puts in text as it is given, not the number read from it, so a length typed as "0,2" gives "the
// length 0,2 m is under 0.3 m".
std::string refusalLine(const layout::RoomError& e, std::string_view text) {
    const std::string side = e.side == layout::Side::Length ? "length" : "width";
    const std::string t(text);
    switch (e.problem) {
    case layout::RoomProblem::Empty: return "the " + side + " is empty";
    case layout::RoomProblem::NotANumber: return "the " + side + " \"" + t + "\" is not a number";
    case layout::RoomProblem::NotPositive: return "the " + side + " " + t + " is not above zero";
    case layout::RoomProblem::TooSmall: return "the " + side + " " + t + " m is under 0.3 m";
    case layout::RoomProblem::TooLarge: return "the " + side + " " + t + " m is over 200 m";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler's switch
    // warning can point at a new problem code that has no words yet.
    return {};
}

// Joins a subject to an ending. The same five endings serve both subjects, so a changed ending
// must still read correctly after the length and after the width.
std::string refusalSentence(const layout::RoomError& e) {
    std::string text(e.side == layout::Side::Length ? texts::LengthSubject : texts::WidthSubject);
    switch (e.problem) {
    case layout::RoomProblem::Empty: text += texts::Empty; break;
    case layout::RoomProblem::NotANumber: text += texts::NotANumber; break;
    case layout::RoomProblem::NotPositive: text += texts::NotPositive; break;
    case layout::RoomProblem::TooSmall: text += texts::TooSmall; break;
    case layout::RoomProblem::TooLarge: text += texts::TooLarge; break;
    }
    return text;
}

namespace {

std::string wallNumber(int wall) { return std::to_string(wall + 1); }

}  // namespace

std::string outlineLine(const layout::OutlineError& e) {
    using P = layout::OutlineProblem;
    switch (e.problem) {
    case P::TooFewWalls: return "the outline has fewer than 4 walls";
    case P::TooManyWalls: return "the outline has more than " + std::to_string(layout::kMaxWalls) + " walls";
    case P::WallTooShort:
        // A wall worked out from the others can come to zero or less, and a negative length in
        // metres would tell the reader nothing.
        if (e.length <= 0) return "wall " + wallNumber(e.wall) + " has no length left with these sizes, under the 0.3 m a wall needs";
        return "wall " + wallNumber(e.wall) + " is " + metres(e.length) + " m long, under the 0.3 m a wall needs";
    case P::WallTooLong:
        return "wall " + wallNumber(e.wall) + " is " + metres(e.length) + " m long, over the 200 m a wall may have";
    case P::NotRightAngled:
        return "wall " + wallNumber(e.wall) + " runs neither along x nor along y: every corner must be a right angle";
    case P::CannotClose:
        // Every wall ends in one turn, so left minus right is odd when the number of walls is odd
        // and cannot be 4. An L of six walls has five turns one way and one the other: 5 - 1 = 4.
        return "the turns cannot close the outline: left turns minus right turns must be 4 or -4 "
               "(never so with an odd number of walls)";
    case P::Mismatch: {
        std::string text = "the outline does not close: the last wall ends ";
        // The sign goes into the direction and the number stays positive: dx = -30 gives "30 mm
        // off along x (towards -x)".
        auto miss = [](int by, const char* axis) {
            return std::to_string(by < 0 ? -by : by) + " mm off along " + axis + " (towards " + (by < 0 ? "-" : "+") +
                   axis + ")";
        };
        if (e.dx != 0) text += miss(e.dx, "x");
        if (e.dx != 0 && e.dy != 0) text += " and ";
        if (e.dy != 0) text += miss(e.dy, "y");
        return text + " from where the first wall starts, over the " + std::to_string(layout::kMaxClosingMismatch) +
               " mm taken up";
    }
    case P::Crossing: return "walls " + wallNumber(e.wall) + " and " + wallNumber(e.otherWall) + " cross or touch";
    case P::TooLarge: return "the outline is over 200 m along x or y";
    }
    return {};
}

std::string outlineSentence(const layout::OutlineError& e) {
    using P = layout::OutlineProblem;
    switch (e.problem) {
    case P::TooFewWalls: return std::string(texts::OutlineTooFewWalls);
    case P::TooManyWalls: return std::string(texts::OutlineTooManyWalls);
    case P::WallTooShort:
        if (e.length <= 0) return fill(texts::OutlineWallMissing, {wallNumber(e.wall)});
        return fill(texts::OutlineWallTooShort, {wallNumber(e.wall), metres(e.length)});
    case P::WallTooLong: return fill(texts::OutlineWallTooLong, {wallNumber(e.wall), metres(e.length)});
    case P::NotRightAngled: return fill(texts::OutlineNotRightAngled, {wallNumber(e.wall)});
    case P::CannotClose: return std::string(texts::OutlineCannotClose);
    case P::Mismatch: {
        auto miss = [](std::string_view pattern, int by) {
            return fill(pattern, {std::to_string(by < 0 ? -by : by),
                                  std::string(by < 0 ? texts::OutlineTowardsSmaller : texts::OutlineTowardsLarger)});
        };
        // The axes that miss are joined first and filled in as one value, so OutlineMismatch needs
        // a single place whether one axis is off or both.
        std::string misses;
        if (e.dx != 0) misses += miss(texts::OutlineMissX, e.dx);
        if (e.dx != 0 && e.dy != 0) misses += texts::OutlineMissAnd;
        if (e.dy != 0) misses += miss(texts::OutlineMissY, e.dy);
        return fill(texts::OutlineMismatch, {misses});
    }
    case P::Crossing: return fill(texts::OutlineCrossing, {wallNumber(e.wall), wallNumber(e.otherWall)});
    case P::TooLarge: return std::string(texts::OutlineTooLarge);
    }
    return {};
}

// Every value ends at the one return below, so a second Warning needs a case that returns its own
// sentence.
std::string_view warningSentence(Warning warning) {
    switch (warning) {
    case Warning::NoDistance: break;
    }
    return calculator::texts::kNoDistanceWarning;  // the window's own note, the same words
}

}  // namespace estimate
