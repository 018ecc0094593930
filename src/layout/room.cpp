/*
 * Turns the typed sides of a rectangular room, in metres, into whole millimetres, and checks a
 * room already in millimetres against the same limits. readRoom passes both fields through
 * readSide, but reports one problem at most, the length's before the width's; checkRoom keeps that
 * order.
 */
#include <cmath>
#include <string>

#include "layout/layout.h"
#include "scheme/number_text.h"

namespace layout {

SideReading readSide(std::string_view field) {
    if (field.empty()) return {0, RoomProblem::Empty};
    // The field reads its text with the exponent letter lowered ("1E1" is 10 m), and so does this.
    std::string text(field);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (!scheme::passesNumberCheck(text)) return {0, RoomProblem::NotANumber};
    const double metres = scheme::parseReal(text);
    if (!(metres > 0.0)) return {0, RoomProblem::NotPositive};
    // Rounding comes before the range checks, so 0.2996 becomes 300 and is accepted, while 0.2994
    // becomes 299 and is TooSmall.
    const double mm = std::round(metres * 1000.0);
    if (mm < kMinSide) return {0, RoomProblem::TooSmall};
    // An infinite value ends here as TooLarge, so the cast below gets only numbers an int can
    // hold.
    if (!(mm <= kMaxSide)) return {0, RoomProblem::TooLarge};
    return {static_cast<int>(mm), std::nullopt};
}

RoomReading readRoom(std::string_view lengthText, std::string_view widthText) {
    RoomReading reading;
    const SideReading length = readSide(lengthText);
    const SideReading width = readSide(widthText);
    reading.room = {length.millimetres, width.millimetres};
    if (length.problem) reading.error = RoomError{Side::Length, *length.problem};
    else if (width.problem) reading.error = RoomError{Side::Width, *width.problem};
    return reading;
}

std::optional<RoomError> checkRoom(const Room& room) {
    auto check = [](int mm) -> std::optional<RoomProblem> {
        if (mm <= 0) return RoomProblem::NotPositive;
        if (mm < kMinSide) return RoomProblem::TooSmall;
        if (mm > kMaxSide) return RoomProblem::TooLarge;
        return std::nullopt;
    };
    if (auto p = check(room.length)) return RoomError{Side::Length, *p};
    if (auto p = check(room.width)) return RoomError{Side::Width, *p};
    return std::nullopt;
}

}  // namespace layout
