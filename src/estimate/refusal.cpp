#include "estimate/refusal.h"

#include "calculator/texts.h"
#include "estimate/texts.h"

namespace estimate {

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
    return {};
}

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

std::string_view warningSentence(Warning warning) {
    switch (warning) {
    case Warning::NoDistance: break;
    }
    return calculator::texts::kNoDistanceWarning;  // the window's own note, the same words
}

}  // namespace estimate
