#pragma once
// What a press of "Расчёт!" left that its user must be told, read off the form as the press left
// it. One decision for every front end: the window shows it beside the fields and the results,
// the command-line tool writes it on stderr, the plan and the estimate refuse or repeat it.
// The calculation's digits stay as they are; these only say what they cannot answer.

#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_form.h"
#include "layout/layout.h"

namespace estimate {

// Whether a length or width field's text (code page 1251) reads as a number not above zero
// ("0", "-5", "-0.0"): the calculation then counts a nought or a negative room. An empty field
// and an unfinished number ("-", "1e") are not sizes at all and answer false.
bool sideNotPositive(std::string_view fieldText);

struct NonPositiveSide {
    layout::Side side;
    std::string text;  // the field's text, UTF-8
};
// The length and the width, in that order, where sideNotPositive holds for the field.
std::vector<NonPositiveSide> nonPositiveSides(const calculator::CalculatorForm& form);

// Whether a length or width field's text reads as a number above the largest side the layout lays
// (layout::rules::kMaxSide, 200 m): most often millimetres typed as metres ("3000" for 3 m). The
// norm column still counts it; the layout and the purchase refuse it.
bool sideOverLimit(std::string_view fieldText);

// What a press left beside a length or width field, in the order length, width.
enum class SideNote { NotPositive, OverLimit };
struct SideHint {
    layout::Side side;
    SideNote note;
    std::string text;  // the field's text, UTF-8
};
std::vector<SideHint> sideHints(const calculator::CalculatorForm& form);
// The hint as the window and the page show it beside the field.
std::string_view sideHintText(const SideHint& hint);
// The command-line tool's warning for an over-limit side (English, without the program's name).
std::string overLimitWarning(const SideHint& hint);

// Whether the length and the width both hold a number while the distance list shows its empty
// item: the anchor norm is then the reset "0.00" (no anchors counted) and the hanger row has no
// name. calculator::texts::kNoDistanceWarning says so.
bool distanceMissing(const calculator::CalculatorForm& form);

}  // namespace estimate
