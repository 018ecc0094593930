/*
 * Turns integers, shares and message patterns into the text shown to the reader. Lengths and areas
 * go through decimal, which works in integers alone and so never rounds, while percent rounds to
 * one digit. The scale given to decimal must be a power of ten, because the fraction's digits are
 * read straight from the remainder.
 */
#include "estimate/format.h"

#include <cstdio>

namespace estimate {

std::string decimal(std::int64_t value, std::int64_t scale) {
    const bool negative = value < 0;
    // Magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto s = static_cast<std::uint64_t>(scale);
    std::string text = std::to_string(magnitude / s);
    // Adding the scale puts a 1 in front that keeps the remainder's leading zeros, and substr
    // drops it: 49060 at scale 1000 gives 1060, then "060", and "49.06" once trimmed.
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

std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // One digit only, so "%10" is the first value followed by a 0.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A number with no value for it stays in the text as written. Inserted values are not
            // scanned again, so a "%1" inside one is left alone.
            if (n < values.size()) {
                out += values.begin()[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Both cases of a letter handled here take the same number of bytes, so the text is changed in
// place and never shifts. Any other first character is returned as it is.
std::string lowerFirst(std::string text) {
    if (text.empty()) return text;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 >= 'A' && b0 <= 'Z') {
        text[0] = static_cast<char>(b0 - 'A' + 'a');
    } else if (text.size() > 1 && (b0 == 0xD0 || b0 == 0xD1)) {
        // Cyrillic in UTF-8: А..П (D0 90..9F) → а..п (D0 B0..BF), Р..Я (D0 A0..AF) → р..я
        // (D1 80..8F), Ё (D0 81) → ё (D1 91).
        const auto b1 = static_cast<unsigned char>(text[1]);
        if (b0 == 0xD0 && b1 >= 0x90 && b1 <= 0x9F) {
            text[1] = static_cast<char>(b1 + 0x20);
        } else if (b0 == 0xD0 && b1 >= 0xA0 && b1 <= 0xAF) {
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(b1 - 0x20);
        } else if (b0 == 0xD0 && b1 == 0x81) {
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(0x91);
        }
    }
    return text;
}

}  // namespace estimate
