#pragma once
// The layout's inputs as the calculator's form holds them after a press of "Расчёт!": the two
// field texts, the checked frame and the two list choices. One reading for every place that
// draws or counts a layout beside the calculation (the command-line tool, the plan, the
// estimate), so they all see the room the calculation read.

#include <optional>
#include <string>

#include "calculator/calculator_form.h"
#include "layout/layout.h"

namespace layout {

struct FormReading {
    std::optional<Input> input;      // empty when the room is refused
    std::optional<RoomError> error;  // why, then
    std::string refusedText;         // the refused side's text, code page 1251
};

FormReading readForm(const calculator::CalculatorForm& form, const Settings& settings);

}  // namespace layout
