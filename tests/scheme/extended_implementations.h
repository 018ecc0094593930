#pragma once
// The arithmetic implementations every table of number tests runs on, and small helpers to
// write extended values and doubles by their bits.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "scheme/extended.h"

namespace scheme::testing {

#if defined(CEILCALC_HAVE_HARD_EXTENDED)
using ExtendedImplementations = ::testing::Types<SoftExtended, HardExtended>;
#else
using ExtendedImplementations = ::testing::Types<SoftExtended>;
#endif

struct ExtendedImplementationName {
    template <class X>
    static std::string GetName(int) {
        return std::is_same_v<X, SoftExtended> ? "Soft" : "Hard";
    }
};

// An 80-bit value from its fields: sign, 15-bit biased exponent, 64-bit significand.
inline ExtendedBits extendedBits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    ExtendedBits b{};
    for (std::size_t i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned se = exponent | (negative ? 0x8000u : 0u);
    b[8] = static_cast<std::uint8_t>(se);
    b[9] = static_cast<std::uint8_t>(se >> 8);
    return b;
}

template <class X>
X extended(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return X::fromBits(extendedBits(negative, exponent, significand));
}

inline std::uint64_t doubleBits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double doubleFromBits(std::uint64_t b) { return std::bit_cast<double>(b); }

}  // namespace scheme::testing
