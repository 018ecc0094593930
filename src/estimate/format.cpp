#include "estimate/format.h"

#include <cstdio>

namespace estimate {

std::string decimal(std::int64_t value, std::int64_t scale) {
    const bool negative = value < 0;
    // Magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto s = static_cast<std::uint64_t>(scale);
    std::string text = std::to_string(magnitude / s);
    std::string fraction = std::to_string(s + magnitude % s).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return negative ? "-" + text : text;
}

std::string metres(std::int64_t millimetres) { return decimal(millimetres, 1000); }

std::string squareMetres(std::int64_t squareMillimetres) { return decimal(squareMillimetres, 1000000); }

std::string percent(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}  // namespace estimate
