#pragma once
// Numbers as the program writes them, for every front end and file: one formatter, so the
// window, the estimate, the plan and the command-line tool never disagree on a digit.

#include <cstdint>
#include <string>

namespace estimate {

// Exact decimal of value / scale with trailing zeros dropped: decimal(49260, 1000) is "49.26",
// decimal(-8000, 1000) is "-8".
std::string decimal(std::int64_t value, std::int64_t scale);

// Millimetres as metres: 4500 → "4.5", 12000 → "12".
std::string metres(std::int64_t millimetres);
// Square millimetres as square metres: 20'000'000 → "20".
std::string squareMetres(std::int64_t squareMillimetres);
// A share in per cent with one decimal: 12.345 → "12.3".
std::string percent(double value);

}  // namespace estimate
