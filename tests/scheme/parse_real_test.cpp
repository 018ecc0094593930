// Text to real: the program's own steps, not a correctly rounded conversion. The digits of
// the result are checked by their bits, on each arithmetic implementation.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "extended_implementations.h"
#include "scheme/number_text.h"

namespace {

using namespace scheme;
using namespace scheme::testing;

template <class X>
class ParseReal : public ::testing::Test {};
TYPED_TEST_SUITE(ParseReal, ExtendedImplementations, ExtendedImplementationName);

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
    const char* text;
    double expected;  // compared by bits, except that a zero may have either sign
};

template <class X>
void expectParses(const Case& c) {
    const double v = parseRealWith<X>(c.text);
    if (c.expected == 0) {
        EXPECT_EQ(v, 0.0) << '"' << c.text << '"';
    } else {
        EXPECT_EQ(doubleBits(v), doubleBits(c.expected)) << '"' << c.text << "\" gave " << v;
    }
}

TYPED_TEST(ParseReal, DecimalDigitsRoundToTheExtendedSignificandThenToADouble) {
    // clang-format off
    const Case cases[] = {
        {"0.34", 0.34},                               // the nearest double
        {"2.1", 2.1},                                 // the nearest double
        {"0.7", doubleFromBits(0x3FE6666666666667)},  // 0.70000000000000007, one above the nearest
        {"0.30", doubleFromBits(0x3FD3333333333334)}, // 0.30000000000000004, one above the nearest
        {"0.3", doubleFromBits(0x3FD3333333333334)},
        {"0.069", doubleFromBits(0x3FB1A9FBE76C8B43)},  // one below the nearest
        {"0.099", doubleFromBits(0x3FB95810624DD2F1)},  // one below the nearest
        {"0.019", 0.019},  // the digit and the sum are each rounded only once past 64 bits
        {"0.15", 0.15},
        {"0.001", 0.001},  // the weight of a digit is kept as a double, scaled by the 64-bit 0.1
        {"0.003", 0.003},
        {"3.3", 3.3},
        {"4.1", 4.1},
        {"0.1", 0.1},
        {"0.2", 0.2},
        {"-2.5", -2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"20", 20.0},
        {"9007199254740993", 9007199254740992.0},  // 2^53 + 1 ties to the even 2^53
        {"93234458534636599", 93234458534636608.0},  // v·10 + d rounded once, not twice
        {"94509063502679411", 94509063502679408.0},
    };
    // clang-format on
    for (const auto& c : cases) expectParses<TypeParam>(c);
}

TYPED_TEST(ParseReal, StrayCharactersAreSkippedAndASecondPointStops) {
    // clang-format off
    const Case cases[] = {
        {"2,5", 25.0},   // the comma is skipped
        {"1.2.3", 1.2},  // the second point ends the number
        {"12abc", 12.0},
        {"abc", 0.0},
        {"-", 0.0},
        {"", 0.0},
        {"+5", 5.0},
        {"--5", -5.0},  // only the first minus counts; the second is skipped
        {"5-", 5.0},
        {"1 000", 1000.0},
        {"-.5e1", -5.0},
    };
    // clang-format on
    for (const auto& c : cases) expectParses<TypeParam>(c);
}

TYPED_TEST(ParseReal, TheExponentScalesByAPowerOfTen) {
    // clang-format off
    const Case cases[] = {
        {"1e3", 1000.0},
        {"1E3", 1000.0},
        {"1e+3", 1000.0},
        {"1.5e-3", 0.0015},
        {"1 e3", 1000.0},  // the blank before the e is skipped
        {"1e-7", 1e-7},
        {"1e", 1.0},          // an empty exponent is 0
        {"1.5e 3", 1.5},      // the exponent's integer reading stops at the blank
        {"1e3e4", 1000.0},    // the exponent ends the scan
        {"1e3.5", 1000.0},
        {"e5", 0.0},
        {"1e308", 1e308},
        {"1e400", kInf},      // 10^400 exists with a 64-bit significand; the double overflows
        {"-1e400", -kInf},
        {"1e309", kInf},
        {"1e-400", 0.0},
        {"1e-5000", 0.0},     // the power itself overflows and its reciprocal is 0
        {"0e-99999", 0.0},
        {"1e-2147483648", 0.0},  // the most negative exponent has a magnitude too
        {"1e2147483648", 0.0},   // wraps to the most negative exponent
        {"1e4294967296", 1.0},   // wraps to 0
        {"1e4294967299", 1000.0},
    };
    // clang-format on
    for (const auto& c : cases) expectParses<TypeParam>(c);
}

TYPED_TEST(ParseReal, ZeroWithAHugeExponentStaysZeroAndReturnsAtOnce) {
    // 10^99999 overflows to infinity even with 64 bits; zero must not become NaN through it.
    EXPECT_EQ(parseRealWith<TypeParam>("0e99999"), 0.0);
    EXPECT_EQ(parseRealWith<TypeParam>("0e2147483647"), 0.0);
    EXPECT_EQ(parseRealWith<TypeParam>("0.000e-99999"), 0.0);
    EXPECT_EQ(parseRealWith<TypeParam>("1e99999"), kInf);
}

TYPED_TEST(ParseReal, LongTextsEndWithoutTrouble) {
    const std::string manyDigits(5000, '7');
    EXPECT_EQ(parseRealWith<TypeParam>(manyDigits), kInf);
    EXPECT_NEAR(parseRealWith<TypeParam>("0." + manyDigits), 7.0 / 9, 1e-15);  // the weight underflows to 0
    EXPECT_EQ(parseRealWith<TypeParam>("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(ParseReal, UsesTheProgramsArithmetic) {
    EXPECT_EQ(doubleBits(parseReal("0.7")), 0x3FE6666666666667u);
    EXPECT_EQ(doubleBits(parseReal("0.30")), 0x3FD3333333333334u);
}

}  // namespace
