#include "estimate/press_check.h"

#include "scheme/cp1251.h"

namespace estimate {

namespace {

bool holdsNumber(std::string_view text) {
    const auto problem = layout::readSide(text).problem;
    return problem != layout::RoomProblem::Empty && problem != layout::RoomProblem::NotANumber;
}

}  // namespace

bool sideNotPositive(std::string_view fieldText) {
    return layout::readSide(fieldText).problem == layout::RoomProblem::NotPositive;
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
    return form.combo("DistanceCombo").control().currentIndex() == 0 && holdsNumber(form.edit("LengthEdit").text()) &&
           holdsNumber(form.edit("WidthEdit").text());
}

}  // namespace estimate
