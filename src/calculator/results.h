#pragma once
// What the window shows after a calculation, read off the form's labels and fields.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calculator/calculator_form.h"

namespace calculator {

struct MaterialRow {
    std::string_view name;      // name label
    std::string_view quantity;  // quantity label
    std::string_view norm;      // norm field
    std::string_view unit;      // unit label
};

// The ten rows of the material table, top to bottom.
std::span<const MaterialRow> materialRows();

// UTF-8 texts exactly as the labels and fields hold them.
struct Snapshot {
    struct Row {
        std::string name, norm, unit, quantity;
    };
    std::string area, perimeter, anchorName, hangerName;
    std::array<Row, 10> rows;
};

Snapshot snapshot(const CalculatorForm& form);

// A material's name for a file (JSON, CSV): the label's text without its trailing blanks
// ("Саморез 25 мм. " is "Саморез 25 мм."). The window and the table keep the label's own text.
std::string_view exportName(std::string_view label);

}  // namespace calculator
