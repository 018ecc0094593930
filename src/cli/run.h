#pragma once
// Runs ceilcalc-cli: the calculator on in-memory controls, driven by the parsed actions.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "calculator/calculator_form.h"
#include "estimate/press_check.h"
#include "cli/options.h"
#include "estimate/estimate.h"

namespace cli {

// Writes the --plan and --estimate files from the run's one estimate (the form after the press
// for its checks); says on err what went wrong and returns 1 then, else 0. Kept apart so that
// the tool's core needs no Qt.
using DocumentWriter = std::function<int(const estimate::Estimate& estimate, const calculator::CalculatorForm& form,
                                         const Options& options, std::ostream& err)>;

// Returns the process exit status. Without a writer, --plan and --estimate fail.
int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
        const DocumentWriter& documents);

// The warning after a press without a distance (after "ceilcalc-cli: warning: "), and the
// words naming a size not above zero ("the length -5 is not above zero").
extern const std::string_view kNoDistanceWarning;
std::string notAboveZero(const estimate::NonPositiveSide& side);

}  // namespace cli
