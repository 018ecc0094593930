// The 64-bit-significand arithmetic on chosen operands whose results are known bit for bit:
// rounding ties, cancellation, signed zeros, gradual underflow, overflow and invalid
// operations. Every table runs on each implementation.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "extended_implementations.h"
#include "x87_control.h"

namespace {

using namespace scheme;
using namespace scheme::testing;

constexpr std::uint64_t kInt = std::uint64_t{1} << 63;  // the explicit integer bit
// With kInt as the whole significand, a biased exponent of kOne + n stands for exactly 2^n: bit 63
// weighs 1 and the bits below it are the fraction. So three, 1.5 · 2^1, is kOne + 1 with
// 0xC000000000000000, and ten, 1.25 · 2^3, is kOne + 3 with 0xA000000000000000.
constexpr std::uint16_t kOne = 0x3FFF;                  // the biased exponent of 1

const ExtendedBits zero = extendedBits(false, 0, 0);
const ExtendedBits negZero = extendedBits(true, 0, 0);
const ExtendedBits one = extendedBits(false, kOne, kInt);
const ExtendedBits negOne = extendedBits(true, kOne, kInt);
const ExtendedBits two = extendedBits(false, kOne + 1, kInt);
const ExtendedBits three = extendedBits(false, kOne + 1, 0xC000000000000000);
const ExtendedBits ten = extendedBits(false, kOne + 3, 0xA000000000000000);
const ExtendedBits onePlusUlp = extendedBits(false, kOne, kInt | 1);                // 1 + 2^-63
// Below 1 the exponent drops by one and neighbours lie half as far apart, so the step down from 1
// is 2^-64 while the step up is 2^-63. The rounding rows near 1 depend on this.
const ExtendedBits oneMinusUlp = extendedBits(false, kOne - 1, ~std::uint64_t{0});  // 1 − 2^-64
const ExtendedBits halfUlpOfOne = extendedBits(false, kOne - 64, kInt);             // 2^-64
const ExtendedBits inf = extendedBits(false, 0x7FFF, kInt);
const ExtendedBits negInf = extendedBits(true, 0x7FFF, kInt);
// Both NaNs have the largest exponent, and bit 62 tells them apart: set for quiet, clear for
// signaling. The low 0x1234 keeps the signaling one's fraction from being zero, which would make
// it an infinity.
const ExtendedBits quietNaN = extendedBits(false, 0x7FFF, 0xC000000000001234);
const ExtendedBits signalingNaN = extendedBits(false, 0x7FFF, 0x8000000000001234);
// The NaN that x87 gives for an invalid operation: negative, quiet, no payload. Rows that expect
// it compare all 80 bits, so the software arithmetic must build this exact pattern too.
const ExtendedBits indefinite = extendedBits(true, 0x7FFF, 0xC000000000000000);
const ExtendedBits largest = extendedBits(false, 0x7FFE, ~std::uint64_t{0});
const ExtendedBits negLargest = extendedBits(true, 0x7FFE, ~std::uint64_t{0});
const ExtendedBits minNormal = extendedBits(false, 1, kInt);
// Exponent field 0 has the same scale as field 1 but no integer bit, so one unit of the
// significand is 2^-16445. The denormal results expected below are counts of that unit.
const ExtendedBits minDenormal = extendedBits(false, 0, 1);
const ExtendedBits negMinDenormal = extendedBits(true, 0, 1);

template <class X>
class ExtendedArithmetic : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedArithmetic, ExtendedImplementations, ExtendedImplementationName);

// Lets a table row hold its operator as a character. Anything but +, - and * divides, so a new row
// must use one of the four signs.
template <class X>
X apply(const X& a, char op, const X& b) {
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
    }
}

// Results are compared by their bytes and not with ==, because == takes −0 for +0 and finds no NaN
// equal to itself.
TYPED_TEST(ExtendedArithmetic, OperationsRoundOnceToNearestEven) {
    using X = TypeParam;
    // At the ends of the range, 2^-8000 · 2^-8400 = 2^-16400 is 2^45 denormal units. The smallest
    // normal times 1 − 2^-64 is 2^63 − 0.5 units, a tie that goes to the even 2^63 and so into the
    // normal range. The largest value's last bit weighs 2^16320, so adding 2^16319 is a tie, and
    // it goes up to infinity.
    struct Case {
        const char* what;
        ExtendedBits a;
        char op;
        ExtendedBits b;
        std::optional<ExtendedBits> expected;  // none: any NaN
    };
    // 1/10 is 1.6 · 2^-4, whose significand repeats the digit C; the part cut off is 0.8 of the
    // last bit, so it ends in CD. onePlusUlp plus half an ulp lies between last bits 1 and 2 and
    // goes to the even 2. Where a shifted-out bit breaks a tie, (1 + 2^-63)² · 2^-16384 is 2^61 +
    // 0.5 + 2^-65 denormal units: without the last term it would tie down to 2^61, with it the
    // result is 2^61 + 1.
    const Case cases[] = {
        {"1/10 rounds up in the last bit", one, '/', ten, extendedBits(false, kOne - 4, 0xCCCCCCCCCCCCCCCD)},
        {"1/3", one, '/', three, extendedBits(false, kOne - 2, 0xAAAAAAAAAAAAAAAB)},
        {"2/3", two, '/', three, extendedBits(false, kOne - 1, 0xAAAAAAAAAAAAAAAB)},
        {"3/3 is exact", three, '/', three, one},
        {"a tie goes down to the even neighbour", one, '+', halfUlpOfOne, one},
        {"a tie goes up to the even neighbour", onePlusUlp, '+', halfUlpOfOne, extendedBits(false, kOne, kInt | 2)},
        {"just above a tie goes up", one, '+', extendedBits(false, kOne - 64, kInt | 1), onePlusUlp},
        {"far below a tie vanishes", one, '+', extendedBits(false, kOne - 200, kInt), one},
        {"1 − a quarter ulp and a bit rounds back to 1", one, '-', extendedBits(false, kOne - 66, kInt | 1), one},
        {"1 − half an ulp and a bit rounds down", one, '-', extendedBits(false, kOne - 65, kInt | 1), oneMinusUlp},
        {"cancellation is exact", onePlusUlp, '-', one, extendedBits(false, kOne - 63, kInt)},
        {"x − x is +0", one, '-', one, zero},
        {"−x + x is +0", negOne, '+', one, zero},
        {"+0 + −0 is +0", zero, '+', negZero, zero},
        {"−0 + −0 is −0", negZero, '+', negZero, negZero},
        {"−0 − +0 is −0", negZero, '-', zero, negZero},
        {"0 · −1 is −0", zero, '*', negOne, negZero},
        {"0 + a denormal is the denormal", zero, '+', minDenormal, minDenormal},
        {"the largest doubled overflows", largest, '*', two, inf},
        {"the largest added to itself overflows", largest, '+', largest, inf},
        {"the negative largest doubled", negLargest, '*', two, negInf},
        {"a tie above the largest rounds up to infinity", largest, '+', extendedBits(false, 0x7FFE - 64, kInt), inf},
        {"below that tie it stays the largest", largest, '+', extendedBits(false, 0x7FFE - 65, kInt), largest},
        {"half the smallest normal is a denormal", minNormal, '/', two, extendedBits(false, 0, 0x4000000000000000)},
        {"half the smallest denormal ties to 0", minDenormal, '/', two, zero},
        {"minus half the smallest denormal ties to −0", negMinDenormal, '/', two, negZero},
        {"three halves of the smallest denormal tie to 2", extendedBits(false, 0, 3), '/', two,
         extendedBits(false, 0, 2)},
        {"two denormals add into the normal range", extendedBits(false, 0, 0x4000000000000000), '+',
         extendedBits(false, 0, 0x4000000000000000), minNormal},
        {"a result just below the normal range rounds up into it", minNormal, '*', oneMinusUlp, minNormal},
        {"a product of small normals underflows gradually", extendedBits(false, kOne - 8000, kInt), '*',
         extendedBits(false, kOne - 8400, kInt), extendedBits(false, 0, std::uint64_t{1} << 45)},
        // A product that reaches the denormal range is shifted right before rounding; the
        // bits shifted out must still count, or these ties would go to the even side.
        {"a bit shifted out of a denormal product breaks a tie", extendedBits(false, 1, kInt | 1), '*',
         extendedBits(false, kOne - 2, kInt | 1), extendedBits(false, 0, (std::uint64_t{1} << 61) + 1)},
        {"a product just above half the smallest denormal rounds up", extendedBits(false, 1, kInt | 1), '*',
         extendedBits(false, kOne - 65, ~std::uint64_t{0}), minDenormal},
        {"a denormal operand scales exactly", minDenormal, '*', extendedBits(false, kOne + 10, kInt),
         extendedBits(false, 0, 1024)},
        {"dividing by a denormal can overflow", one, '/', minDenormal, inf},
        {"1/0 is +inf", one, '/', zero, inf},
        {"−1/0 is −inf", negOne, '/', zero, negInf},
        {"1/−0 is −inf", one, '/', negZero, negInf},
        {"1/inf is +0", one, '/', inf, zero},
        {"−1/inf is −0", negOne, '/', inf, negZero},
        {"inf + 1 is inf", inf, '+', one, inf},
        {"inf · −1 is −inf", inf, '*', negOne, negInf},
        {"inf − inf is the default NaN", inf, '-', inf, indefinite},
        {"inf + −inf is the default NaN", inf, '+', negInf, indefinite},
        {"0 · inf is the default NaN", zero, '*', inf, indefinite},
        {"0 / 0 is the default NaN", zero, '/', zero, indefinite},
        {"inf / inf is the default NaN", inf, '/', inf, indefinite},
        {"a quiet NaN propagates", quietNaN, '+', one, std::nullopt},
        {"a quiet NaN propagates from the right", one, '*', quietNaN, std::nullopt},
        {"a signaling NaN comes out quiet", signalingNaN, '/', one, std::nullopt},
        {"NaN · 0", quietNaN, '*', zero, std::nullopt},
    };
    for (const auto& c : cases) {
        const X r = apply(X::fromBits(c.a), c.op, X::fromBits(c.b));
        if (c.expected) {
            EXPECT_EQ(r.bits(), *c.expected) << c.what;
        } else {
            EXPECT_TRUE(r.isNaN()) << c.what;
        }
        // Holds isNaN itself against the expectation: true for the default NaN and for rows
        // without expected bits, false for numbers and infinities. The order around || matters,
        // since an empty optional must not be read.
        EXPECT_EQ(r.isNaN(), !c.expected || X::fromBits(*c.expected).isNaN()) << c.what;
    }
}

// The three operators are checked separately because >= is not the opposite of <: with a NaN
// operand both are false. Equality goes by value, so −0 equals +0 though their bytes differ.
TYPED_TEST(ExtendedArithmetic, ComparisonsFollowTheNumbersAndNaNIsUnordered) {
    using X = TypeParam;
    struct Case {
        const char* what;
        ExtendedBits a;
        ExtendedBits b;
        bool less;
        bool greaterOrEqual;
        bool equal;
    };
    const Case cases[] = {
        {"1 < 2", one, two, true, false, false},
        {"2 ≥ 1", two, one, false, true, false},
        {"1 = 1", one, one, false, true, true},
        {"−0 = +0", negZero, zero, false, true, true},
        {"+0 = −0", zero, negZero, false, true, true},
        {"−1 < −0", negOne, negZero, true, false, false},
        {"−0 < a denormal", negZero, minDenormal, true, false, false},
        {"a denormal < the smallest normal", minDenormal, minNormal, true, false, false},
        {"−inf < the negative largest", negInf, negLargest, true, false, false},
        {"the largest < inf", largest, inf, true, false, false},
        {"inf = inf", inf, inf, false, true, true},
        {"−1 < 1 − ulp", negOne, oneMinusUlp, true, false, false},
        {"1 + ulp ≥ 1", onePlusUlp, one, false, true, false},
        {"NaN and 1", quietNaN, one, false, false, false},
        {"1 and NaN", one, quietNaN, false, false, false},
        {"NaN and itself", quietNaN, quietNaN, false, false, false},
        {"NaN and inf", quietNaN, inf, false, false, false},
    };
    for (const auto& c : cases) {
        const X a = X::fromBits(c.a), b = X::fromBits(c.b);
        EXPECT_EQ(a < b, c.less) << c.what;
        EXPECT_EQ(a >= b, c.greaterOrEqual) << c.what;
        EXPECT_EQ(a == b, c.equal) << c.what;
    }
}

// A double keeps 53 of the 64 significand bits, so for a normal result the low 11 are rounded
// away: one double ulp is 0x800 and a tie is 0x400. Adding 0xC00 to 1 makes 1.5 ulps, which goes
// to the even 2, while 0x401 goes up to 1.
TYPED_TEST(ExtendedArithmetic, ToDoubleRoundsOnceWithOverflowAndDenormals) {
    using X = TypeParam;
    constexpr std::uint16_t kDoubleOne = kOne;  // the same value, 1, in both formats
    struct Case {
        const char* what;
        ExtendedBits x;
        std::uint64_t expected;  // bits of the double
    };
    // Below the normal range more bits are lost, and the value must be rounded just once, at that
    // final place. With exponent kOne − 1023 an ulp is 0x1000, so 0x1800 is 1.5 ulps and ties to
    // 2. For 2^-1075 with its last bit set, rounding to 53 bits first would drop that bit, leave a
    // tie and give 0; rounded once, it lies above the tie and gives 1.
    const Case cases[] = {
        {"1", one, 0x3FF0000000000000},
        {"−1", negOne, 0xBFF0000000000000},
        {"+0", zero, 0},
        {"−0", negZero, 0x8000000000000000},
        {"1 + half an ulp ties to 1", extendedBits(false, kDoubleOne, 0x8000000000000400), 0x3FF0000000000000},
        {"1 + 3 half ulps ties up to the even 1 + 2 ulps", extendedBits(false, kDoubleOne, 0x8000000000000C00),
         0x3FF0000000000002},
        {"1 + half an ulp and a bit rounds up", extendedBits(false, kDoubleOne, 0x8000000000000401),
         0x3FF0000000000001},
        {"1 + a bit less than half an ulp rounds down", extendedBits(false, kDoubleOne, 0x80000000000003FF),
         0x3FF0000000000000},
        {"the extended 1/10 rounds to the double 0.1", extendedBits(false, kOne - 4, 0xCCCCCCCCCCCCCCCD),
         0x3FB999999999999A},
        {"the largest double", extendedBits(false, kOne + 1023, 0xFFFFFFFFFFFFF800), 0x7FEFFFFFFFFFFFFF},
        {"just below the tie above the largest double", extendedBits(false, kOne + 1023, 0xFFFFFFFFFFFFFBFF),
         0x7FEFFFFFFFFFFFFF},
        {"the tie above the largest double overflows", extendedBits(false, kOne + 1023, 0xFFFFFFFFFFFFFC00),
         0x7FF0000000000000},
        {"2^1024 overflows", extendedBits(false, kOne + 1024, kInt), 0x7FF0000000000000},
        {"the largest extended overflows to −inf with its sign", negLargest, 0xFFF0000000000000},
        {"the smallest normal double", extendedBits(false, kOne - 1022, kInt), 0x0010000000000000},
        {"the smallest denormal double", extendedBits(false, kOne - 1074, kInt), 0x0000000000000001},
        {"half the smallest denormal double ties to 0", extendedBits(false, kOne - 1075, kInt), 0},
        {"a bit more than half of it rounds up", extendedBits(false, kOne - 1075, kInt | 1), 1},
        {"three halves of it tie to 2", extendedBits(false, kOne - 1074, 0xC000000000000000), 2},
        {"a quarter of it is −0 when negative", extendedBits(true, kOne - 1076, kInt), 0x8000000000000000},
        {"a denormal double rounds up into the normal range", extendedBits(false, kOne - 1023, 0xFFFFFFFFFFFFFC00),
         0x0010000000000000},
        {"a denormal double rounds at its own last bit", extendedBits(false, kOne - 1023, 0x8000000000001800),
         0x0008000000000002},
        {"an extended denormal is 0", minDenormal, 0},
        {"inf", inf, 0x7FF0000000000000},
        {"−inf", negInf, 0xFFF0000000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleBits(X::fromBits(c.x).toDouble()), c.expected) << c.what;
    }
    // NaNs are kept out of the table, which compares bits, because their sign and payload after
    // the conversion are left open.
    EXPECT_TRUE(std::isnan(X::fromBits(quietNaN).toDouble()));
    EXPECT_TRUE(std::isnan(X::fromBits(signalingNaN).toDouble()));
}

// Neither conversion needs rounding, since a double has at most 53 significant bits and an int64
// at most 64. The double 0.1 therefore widens with zeros below its own last bit, ending in D000,
// and not to the closer value ending in CCCD that 1/10 gives.
TYPED_TEST(ExtendedArithmetic, FromDoubleAndFromIntAreExact) {
    using X = TypeParam;
    struct DoubleCase {
        double d;
        ExtendedBits expected;
    };
    // Denormal doubles become normal here because the extended exponent reaches much lower: the
    // leading bit moves up to bit 63 and the exponent drops to match, down to kOne − 1074.
    const DoubleCase doubles[] = {
        {0.0, zero},
        {-0.0, negZero},
        {1.0, one},
        {0.1, extendedBits(false, kOne - 4, 0xCCCCCCCCCCCCD000)},
        {-2.5, extendedBits(true, kOne + 1, 0xA000000000000000)},
        {DBL_MAX, extendedBits(false, kOne + 1023, 0xFFFFFFFFFFFFF800)},
        {DBL_MIN, extendedBits(false, kOne - 1022, kInt)},
        {std::numeric_limits<double>::denorm_min(), extendedBits(false, kOne - 1074, kInt)},
        {doubleFromBits(0x000FFFFFFFFFFFFF), extendedBits(false, kOne - 1023, 0xFFFFFFFFFFFFF000)},
        {INFINITY, inf},
        {-INFINITY, negInf},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(X::fromDouble(c.d).bits(), c.expected) << c.d;
        EXPECT_EQ(doubleBits(X::fromDouble(c.d).toDouble()), doubleBits(c.d)) << c.d;
    }
    EXPECT_TRUE(X::fromDouble(NAN).isNaN());

    struct IntCase {
        std::int64_t i;
        ExtendedBits expected;
    };
    // INT64_MAX has 63 one bits, so it is shifted left once and ends in E. INT64_MIN is −2^63,
    // whose magnitude does not fit in an int64, so it cannot be negated in that type.
    const IntCase ints[] = {
        {0, zero},
        {1, one},
        {-1, negOne},
        {10, ten},
        {INT64_MAX, extendedBits(false, kOne + 62, 0xFFFFFFFFFFFFFFFE)},
        {INT64_MIN, extendedBits(true, kOne + 63, kInt)},
        {5'000'000'000'000, extendedBits(false, kOne + 42, 0x9184E72A00000000)},
    };
    for (const auto& c : ints) EXPECT_EQ(X::fromInt(c.i).bits(), c.expected) << c.i;
}

TYPED_TEST(ExtendedArithmetic, RoundToInt64GoesToNearestEven) {
    using X = TypeParam;
    struct Case {
        const char* what;
        X x;
        std::int64_t expected;
    };
    // Multiplying an odd integer by this exact 0.5 makes a tie: −7 · 0.5 is −3.5, and the even −4
    // is expected.
    const X half = X::fromInt(1) / X::fromInt(2);
    // Adding 0.5 and cutting off the fraction would fail for 0.5 less a bit: 0.5 − 2^-65 plus 0.5
    // is itself a tie in 64 bits and becomes 1, but the nearest integer is 0. 2^62 + 1.5 needs all
    // 64 bits; a detour through double would give 2^62 instead of 2^62 + 2.
    const Case cases[] = {
        {"0.5", half, 0},
        {"1.5", X::fromInt(3) * half, 2},
        {"2.5", X::fromInt(5) * half, 2},
        {"−2.5", X::fromInt(-5) * half, -2},
        {"−3.5", X::fromInt(-7) * half, -4},
        {"−0.4", X::fromDouble(-0.4), 0},
        {"0.5 and a bit", X::fromBits(extendedBits(false, kOne - 1, kInt | 1)), 1},
        {"0.5 less a bit", X::fromBits(oneMinusUlp) * half, 0},
        {"−0", X::fromBits(negZero), 0},
        {"a denormal", X::fromBits(minDenormal), 0},
        {"2^62 + 0.5", X::fromInt(std::int64_t{1} << 62) + half, std::int64_t{1} << 62},
        {"2^62 + 1.5", X::fromInt((std::int64_t{1} << 62) + 1) + half, (std::int64_t{1} << 62) + 2},
        {"the largest int64", X::fromInt(INT64_MAX), INT64_MAX},
        {"the smallest int64", X::fromInt(INT64_MIN), INT64_MIN},
        {"99999999999999.5 ties to the even 10^14", X::fromInt(199'999'999'999'999) * half, 100'000'000'000'000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.x.roundToInt64(), c.expected) << c.what;
}

TYPED_TEST(ExtendedArithmetic, SignHelpersAndClassification) {
    using X = TypeParam;
    // Negation has to flip the sign bit: computed as 0 − x it would give +0 here.
    EXPECT_EQ((-X::fromBits(zero)).bits(), negZero);
    EXPECT_EQ((-X::fromBits(one)).bits(), negOne);
    EXPECT_EQ(X::fromBits(negZero).abs().bits(), zero);
    EXPECT_EQ(X::fromBits(negInf).abs().bits(), inf);
    EXPECT_EQ(X::fromBits(negOne).abs().bits(), one);
    EXPECT_TRUE((-X::fromBits(quietNaN)).isNaN());

    // An infinity is neither finite nor a NaN, so isFinite and isNaN are not opposites; a denormal
    // is finite and not zero.
    struct Case {
        const char* what;
        ExtendedBits x;
        bool isZero;
        bool isFinite;
        bool isNaN;
    };
    const Case cases[] = {
        {"+0", zero, true, true, false},
        {"−0", negZero, true, true, false},
        {"1", one, false, true, false},
        {"a denormal", minDenormal, false, true, false},
        {"the largest", largest, false, true, false},
        {"inf", inf, false, false, false},
        {"−inf", negInf, false, false, false},
        {"quiet NaN", quietNaN, false, false, true},
        {"signaling NaN", signalingNaN, false, false, true},
        {"the default NaN", indefinite, false, false, true},
    };
    for (const auto& c : cases) {
        const X x = X::fromBits(c.x);
        EXPECT_EQ(x.isZero(), c.isZero) << c.what;
        EXPECT_EQ(x.isFinite(), c.isFinite) << c.what;
        EXPECT_EQ(x.isNaN(), c.isNaN) << c.what;
        // Moving bytes in and out must not act as an arithmetic operation: a signaling NaN has to
        // keep its clear bit 62, which arithmetic would set.
        EXPECT_EQ(x.bits(), c.x) << c.what << " survives fromBits and bits";
    }
}

}  // namespace

#if defined(CEILCALC_TEST_X87_CONTROL)
// Lowers the x87 precision, shows that HardExtended then loses bits, and checks that
// ensureExtendedPrecision brings them back. The loss has to be seen before the repair, or the
// later sums would prove nothing.
TEST(ExtendedPrecision, ALoweredX87UnitIsPutBack) {
    // Read anew for every sum: the compiler must not reuse a sum made under the other word.
    volatile double one = 1.0, tiny = 0x1p-60;  // tiny: below a double's precision at 1
    // (1 + 2^-60) − 1 gives back 2^-60 if the middle sum keeps bits that far below 1. With 64 bits
    // the last one weighs 2^-63 and the sum is exact; with 53 it weighs 2^-52 and tiny is rounded
    // away to 0. A unit rounding upward would give a whole step above 1 instead, so the check
    // below is for "not 2^-60" rather than for 0.
    auto sum = [&] {
        const HardExtended a = HardExtended::fromDouble(one);
        return ((a + HardExtended::fromDouble(tiny)) - a).toDouble();
    };
    auto third = [&] { return (HardExtended::fromDouble(one) / HardExtended::fromDouble(3.0 * one)).bits(); };
    for (const std::uint16_t lowered : {kDoublePrecision, kSinglePrecisionUpward}) {
        SCOPED_TRACE(lowered);
        LoweredX87 foreign(lowered);
        EXPECT_NE(sum(), 0x1p-60);  // the lowered unit loses the digits
        // The return value tells whether the control word had to be changed: true here, false for
        // the second call below.
        EXPECT_TRUE(ensureExtendedPrecision());
        // Bits 8 and 9 set mean a 64-bit significand, and bits 10 and 11 clear mean rounding to
        // nearest. The mask leaves out the other bits, such as the exception masks.
        EXPECT_EQ(x87ControlWord() & 0x0F00, 0x0300);
        EXPECT_EQ(sum(), 0x1p-60);
        EXPECT_EQ(third(), extendedBits(false, kOne - 2, 0xAAAAAAAAAAAAAAAB));  // rounded to nearest
        EXPECT_FALSE(ensureExtendedPrecision());                                // nothing more to do
    }
}
#endif
