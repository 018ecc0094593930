#pragma once
// The text-to-real and real-to-text steps on a chosen arithmetic X (SoftExtended or
// HardExtended). Each arithmetic step is one operation of X; a value stored as a double is
// rounded with toDouble right there, since those roundings decide the last digits. Included only by
// the files that instantiate them.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "scheme/extended.h"
#include "scheme/number_text.h"

namespace scheme::detail {

// 10^|k| by square-and-multiply from the lowest bit, or its reciprocal for a negative k.
// |k| is 64-bit so that the most negative exponent cannot overflow; it has at most 32 bits,
// so the loop is short whatever the text says.
template <class X>
X powerOfTen(std::int32_t k) {
    std::uint64_t n = k < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(k)) : static_cast<std::uint64_t>(k);
    X result = X::fromInt(1);
    X base = X::fromInt(10);
    while (n != 0) {
        if ((n & 1) != 0) result = result * base;
        n >>= 1;
        if (n != 0) base = base * base;
    }
    return k < 0 ? X::fromInt(1) / result : result;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace scheme::detail

namespace scheme {

template <class X>
double parseRealWith(std::string_view text) {
    if (text.empty()) return 0.0;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) i = 1;

    const X ten = X::fromInt(10);
    // 0.1 with a 64-bit significand, not the double 0.1; made once, as the division is dear
    // in software.
    static const X tenth = X::fromInt(1) / X::fromInt(10);
    double v = 0.0;
    double s = 1.0;  // the weight of the next digit after the point
    bool pointSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (pointSeen) break;
            pointSeen = true;
        } else if (detail::isDigit(c)) {
            const X d = X::fromInt(c - '0');
            if (!pointSeen) {
                v = (X::fromDouble(v) * ten + d).toDouble();
            } else {
                s = (X::fromDouble(s) * tenth).toDouble();
                v = (d * X::fromDouble(s) + X::fromDouble(v)).toDouble();
            }
        } else if (c == 'e' || c == 'E') {
            const std::int32_t k = parseInteger(text.substr(i + 1));
            // Zero stays zero: a power too large even for 64 bits is infinite, and 0 times
            // it would read "0e99999" as not a number.
            if (v != 0) v = (X::fromDouble(v) * detail::powerOfTen<X>(k)).toDouble();
            break;
        }
        // Any other character is skipped.
    }
    return negative ? -v : v;
}

template <class X>
std::string formatRealWith(double x) {
    if (x == 0) return "0";
    // The scaling loops below would never end on an infinity or a NaN.
    if (!std::isfinite(x)) return std::string(kOverflowText);

    constexpr std::int64_t kFifteenDigits = 100'000'000'000'000;  // 10^14
    const X ten = X::fromInt(10);
    const X low = X::fromInt(5'000'000'000'000);    // 5·10^12
    const X high = X::fromInt(10'000'000'000'000);  // 10^13

    // A finite non-zero double lies within 10^±330 or so, so each loop runs a few hundred
    // times at most.
    X m = X::fromDouble(x).abs();
    int e = 15;
    bool scaledUp = false;
    while (m < low) {
        m = m * ten;
        --e;
        scaledUp = true;
    }
    if (!scaledUp) {
        while (m >= high) {
            m = m / ten;
            ++e;
        }
    }
    std::int64_t n = 0;
    for (;;) {
        n = m.roundToInt64();
        if (n >= kFifteenDigits) break;
        m = m * ten;
        --e;
    }

    const std::string digits = std::to_string(n);  // exactly 15 of them
    std::string text;
    if (e >= 15) {
        text = digits + std::string(static_cast<std::size_t>(e - 15), '0');
    } else {
        if (e > 0) {
            const auto whole = static_cast<std::size_t>(e);
            text = digits.substr(0, whole) + "." + digits.substr(whole);
        } else {
            text = "0." + std::string(static_cast<std::size_t>(-e), '0') + digits;
        }
        const std::size_t last = text.find_last_not_of('0');  // the point stops the cut
        text.erase(text[last] == '.' ? last : last + 1);
    }
    if (x < 0) text.insert(0, 1, '-');
    return text;
}

}  // namespace scheme
