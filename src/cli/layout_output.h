#pragma once
// ceilcalc-cli's output with the frame layout beside the norm quantities, and as CSV.

#include <iosfwd>
#include <optional>
#include <string>

#include "calculator/calculator_form.h"
#include "calculator/results.h"
#include "cli/options.h"
#include "layout/layout.h"

namespace cli {

// The layout's inputs as the form holds them after the press: the field texts, the checked
// frame, the list choices. Empty with a one-line reason when the room is refused.
struct FormLayout {
    std::optional<layout::Layout> layout;
    std::string problem;
};
FormLayout layoutOfForm(const calculator::CalculatorForm& form, const LayoutOptions& options);

// Writes the result in the chosen format, with the layout when there is one.
void writeResult(const calculator::Snapshot& s, const layout::Layout* layout, Format format, std::ostream& out);

std::string formatLayoutTable(const calculator::Snapshot& s, const layout::Layout& layout);
std::string layoutJson(const layout::Layout& layout);  // the "layout" object
std::string formatCsv(const calculator::Snapshot& s, const layout::Layout* layout);

}  // namespace cli
