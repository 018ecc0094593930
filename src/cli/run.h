#pragma once
// Runs ceilcalc-cli: the calculator on in-memory controls, driven by the parsed actions.

#include <iosfwd>
#include <string>
#include <vector>

#include "calculator/results.h"
#include "cli/options.h"

namespace cli {

// Returns the process exit status.
int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

std::string formatJson(const calculator::Snapshot& s);
std::string formatTable(const calculator::Snapshot& s);

}  // namespace cli
