/*
 * Reads the form's length and width fields and its distance list and reports what the user should
 * be told. Each field's text is judged by layout::readSide, whose single problem value decides the
 * outcome, so a side is either not positive or over the limit, never both. Texts are judged in the
 * form's code page and converted to UTF-8 only when stored in a result.
 */
#include "estimate/press_check.h"

#include "calculator/texts.h"
#include "scheme/cp1251.h"

namespace estimate {

namespace {

// Numbers out of range count too: "0" and "3000" hold a number, an empty field does not.
bool holdsNumber(std::string_view text) {
    const auto problem = layout::readSide(text).problem;
    return problem != layout::RoomProblem::Empty && problem != layout::RoomProblem::NotANumber;
}

}  // namespace

bool sideNotPositive(std::string_view fieldText) {
    return layout::readSide(fieldText).problem == layout::RoomProblem::NotPositive;
}

bool sideOverLimit(std::string_view fieldText) {
    return layout::readSide(fieldText).problem == layout::RoomProblem::TooLarge;
}

std::vector<SideHint> sideHints(const calculator::CalculatorForm& form) {
    std::vector<SideHint> hints;
    for (const auto& [side, field] :
         {std::pair{layout::Side::Length, "LengthEdit"}, {layout::Side::Width, "WidthEdit"}}) {
        const std::string text = form.edit(field).text();
        if (sideNotPositive(text)) hints.push_back({side, SideNote::NotPositive, scheme::cp1251ToUtf8(text)});
        else if (sideOverLimit(text)) hints.push_back({side, SideNote::OverLimit, scheme::cp1251ToUtf8(text)});
    }
    return hints;
}

std::string_view sideHintText(const SideHint& hint) {
    namespace t = calculator::texts;
    const bool length = hint.side == layout::Side::Length;
    if (hint.note == SideNote::OverLimit) return length ? t::LengthOverLimitHint : t::WidthOverLimitHint;
    return length ? t::LengthNotPositiveHint : t::WidthNotPositiveHint;
}

std::string overLimitWarning(const SideHint& hint) {
    // hint.note is not looked at here, so the caller must pass only an OverLimit hint; "3000" for
    // the length begins "the length 3000 m is over 200 m".
    return std::string("the ") + (hint.side == layout::Side::Length ? "length " : "width ") + hint.text +
           " m is over 200 m: sizes are in metres, not millimetres; no layout and no purchase for it";
}

std::vector<NonPositiveSide> nonPositiveSides(const calculator::CalculatorForm& form) {
    std::vector<NonPositiveSide> sides;
    for (const auto& [side, field] :
         {std::pair{layout::Side::Length, "LengthEdit"}, {layout::Side::Width, "WidthEdit"}}) {
        const std::string text = form.edit(field).text();
        if (sideNotPositive(text)) sides.push_back({side, scheme::cp1251ToUtf8(text)});
    }
    return sides;
}

bool distanceMissing(const calculator::CalculatorForm& form) {
    // Item 0 is the empty distance. Both sides must hold a number, so a form still being filled in
    // answers false.
    return form.combo("DistanceCombo").control().currentIndex() == 0 && holdsNumber(form.edit("LengthEdit").text()) &&
           holdsNumber(form.edit("WidthEdit").text());
}

}  // namespace estimate
