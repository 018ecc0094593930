// Real to text: at most 15 significant digits, never an exponent, never a trailing zero,
// and the overflow text for what is not finite. On each arithmetic implementation.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "extended_implementations.h"
#include "scheme/number_text.h"

namespace {

using namespace scheme;
using namespace scheme::testing;

// The helpers do one calculation in X and round the result to double at the end, so the tables can
// show values that carry real rounding errors, such as 3.3 · 4.1, and not just literals.
template <class X>
class FormatReal : public ::testing::Test {
protected:
    // A calculation step: both operands read from their texts, the result evaluated with a
    // 64-bit significand and stored as a double.
    static double multiply(const char* a, const char* b) {
        return (X::fromDouble(parseRealWith<X>(a)) * X::fromDouble(parseRealWith<X>(b))).toDouble();
    }
    static double add(const char* a, const char* b) {
        return (X::fromDouble(parseRealWith<X>(a)) + X::fromDouble(parseRealWith<X>(b))).toDouble();
    }
    static double divide(double a, double b) { return (X::fromDouble(a) / X::fromDouble(b)).toDouble(); }
};
TYPED_TEST_SUITE(FormatReal, ExtendedImplementations, ExtendedImplementationName);

struct Case {
    double x;
    std::string expected;
};

TYPED_TEST(FormatReal, ShowsFifteenSignificantDigitsWithoutTrailingZeros) {
    using T = TestFixture;
    // Rounding at the fifteenth digit hides such errors. For 123456789012345678 the kept digits
    // are 123456789012345; the remaining 678 rounds them up to end in 346, and three zeros hold
    // the place. For 2/3 the last kept 6 becomes 7.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {20.0, "20"},
        {100.0, "100"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {123.456, "123.456"},
        {-0.001, "-0.001"},
        {0.000123, "0.000123"},
        {1234567.125, "1234567.125"},
        {T::multiply("3.3", "4.1"), "13.53"},
        {T::add("0.1", "0.2"), "0.3"},
        {T::divide(1, 3), "0." + std::string(15, '3')},
        {T::divide(2, 3), "0." + std::string(14, '6') + "7"},
        {parseRealWith<TypeParam>("0.34"), "0.34"},
        {parseRealWith<TypeParam>("0.7"), "0.7"},
        {parseRealWith<TypeParam>("0.30"), "0.3"},
        {1e-7, "0.0000001"},
        {123456789012345678.0, "123456789012346000"},  // 18 digits: 15 kept, rounded, then zeros
        {1e20, "1" + std::string(20, '0')},
        {5e12, "5000000000000"},  // where the scaling up stops
        {4999999999999.99, "4999999999999.99"},
        {1e13, "10000000000000"},  // where the scaling down starts
        {99999999999999.0, "99999999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatRealWith<TypeParam>(c.x), c.expected) << "x = " << c.x;
    }
}

TYPED_TEST(FormatReal, FourteenNinesAndAFifthOrMoreShowAsTheNextPowerOfTen) {
    // 999999999999998 has just 15 digits and could be written as it is, yet 10^15 is expected:
    // fourteen nines followed by a digit of 5 or more go up to the next power of ten, wherever the
    // decimal point stands. A formatter that printed whole numbers exactly would fail the first
    // two rows.
    const Case cases[] = {
        {1e15 - 2, "1" + std::string(15, '0')},
        {1e15 - 1, "1" + std::string(15, '0')},
        {0.999999999999996, "1"},
        {-0.999999999999996, "-1"},
        {99999999999999.6, "100000000000000"},
        {9.99999999999997e-5, "0.0001"},
        {0.99999999999994, "0.99999999999994"},  // the fifteenth digit is 4: kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatRealWith<TypeParam>(c.x), c.expected) << "x = " << c.x;
    }
}

TYPED_TEST(FormatReal, WhatIsNotFiniteShowsTheOverflowText) {
    const std::string overflow(kOverflowText);
    EXPECT_EQ(formatRealWith<TypeParam>(std::numeric_limits<double>::infinity()), overflow);
    EXPECT_EQ(formatRealWith<TypeParam>(-std::numeric_limits<double>::infinity()), overflow);
    EXPECT_EQ(formatRealWith<TypeParam>(std::numeric_limits<double>::quiet_NaN()), overflow);
    EXPECT_EQ(formatRealWith<TypeParam>(-std::numeric_limits<double>::quiet_NaN()), overflow);
    // A zero stays 0 however large its exponent; multiplying it by a power of ten that has become
    // infinite would make a NaN, and so the overflow text. 1e400 is past the largest double, about
    // 1.8e308, and does show that text.
    EXPECT_EQ(formatRealWith<TypeParam>(parseRealWith<TypeParam>("0e99999")), "0");
    EXPECT_EQ(formatRealWith<TypeParam>(parseRealWith<TypeParam>("1e400")), overflow);
}

TYPED_TEST(FormatReal, TheExtremeDoublesEndAndKeepTheirPlace) {
    struct Extreme {
        double x;
        std::string prefix;
        std::size_t length;
    };
    // Just the leading digits and the length are compared. The prefix for the smallest denormal
    // stops before the fifteenth digit, but the length still asks for all of them: "0.", 323 zeros
    // and 15 digits make 340 characters.
    const Extreme cases[] = {
        {DBL_MAX, "179769313486232", 309},
        {-DBL_MAX, "-179769313486232", 310},
        {DBL_MIN, "0." + std::string(307, '0') + "22250738585072", 2 + 307 + 14},  // its 15th digit is 0
        {std::numeric_limits<double>::denorm_min(), "0." + std::string(323, '0') + "49406564584124", 2 + 323 + 15},
        {-std::numeric_limits<double>::denorm_min(), "-0." + std::string(323, '0') + "4940656458412", 3 + 323 + 15},
    };
    for (const auto& c : cases) {
        const std::string text = formatRealWith<TypeParam>(c.x);
        EXPECT_EQ(text.substr(0, c.prefix.size()), c.prefix) << "x = " << c.x;
        EXPECT_EQ(text.size(), c.length) << "x = " << c.x;
    }
}

TYPED_TEST(FormatReal, TypedDecimalsShowBackAsTyped) {
    // Every value from 0.00 to 99.99 in steps of 0.01, typed as text, reads and shows back
    // as the same digits (less trailing zeros).
    int mismatches = 0;
    for (int units = 0; units < 100; ++units) {
        for (int hundredths = 0; hundredths < 100; ++hundredths) {
            const std::string typed =
                std::to_string(units) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
            std::string expected = typed;
            // Stripping stops at the point, so zeros of the whole part are kept: 20.00 becomes
            // "20." and then "20", and 0.50 becomes "0.5".
            expected.erase(expected.find_last_not_of('0') + 1);
            if (expected.back() == '.') expected.pop_back();
            const std::string shown = formatRealWith<TypeParam>(parseRealWith<TypeParam>(typed));
            // Counts each mismatch but prints just the first five, so a broken formatter does not
            // flood the log with up to 10,000 lines.
            if (shown != expected && ++mismatches <= 5) ADD_FAILURE() << typed << " shows as " << shown;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Calls the plain formatReal, where the caller does not choose an implementation.
TEST(FormatReal, UsesTheProgramsArithmetic) {
    EXPECT_EQ(formatReal(13.53), "13.53");
    EXPECT_EQ(formatReal(std::numeric_limits<double>::infinity()), std::string(kOverflowText));
}

}  // namespace
