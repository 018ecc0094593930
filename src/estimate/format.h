#pragma once
// Numbers as the program writes them, for every front end and file: one formatter, so the
// window, the estimate, the plan and the command-line tool never disagree on a digit.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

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

// A pattern's %1 … %9 replaced by the values, each once wherever it stands ("%" before anything
// else stays): the Russian texts keep their sentence whole with the numbers in it.
std::string fill(std::string_view pattern, std::initializer_list<std::string> values);

// "Меньше 120 мм." in the middle of a sentence: "меньше 120 мм." (Cyrillic and Latin capitals).
std::string lowerFirst(std::string text);

}  // namespace estimate
