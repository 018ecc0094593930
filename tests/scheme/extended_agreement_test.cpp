// The software arithmetic against the processor's own on many random operands: every
// result must be the same bits (a NaN need only be a NaN on both). Where the compiler has no
// x87 long double there is nothing to compare against, and the tests skip.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "extended_implementations.h"
#include "scheme/number_text.h"

namespace {

using namespace scheme;
using namespace scheme::testing;

#if defined(CEILCALC_HAVE_HARD_EXTENDED)

// Top bit of the 64-bit significand. The x87 format stores this leading 1 explicitly, so a normal
// number must have it set. anyDouble uses the same bit as the sign of a double.
constexpr std::uint64_t kInt = std::uint64_t{1} << 63;
// Biased exponent of 1.0. Adding or subtracting n scales by 2^n.
constexpr std::uint16_t kOne = 0x3FFF;
constexpr int kPairs = 200'000;
constexpr int kMaxReported = 10;

// Prints the highest byte first: sign and exponent, a colon, then the significand. 1.0 gives
// 3FFF:8000000000000000, which is 21 characters and fits the buffer.
std::string hex(const ExtendedBits& b) {
    char text[32];
    std::snprintf(text, sizeof text, "%02X%02X:%02X%02X%02X%02X%02X%02X%02X%02X", b[9], b[8], b[7], b[6], b[5], b[4],
                  b[3], b[2], b[1], b[0]);
    return text;
}

// Operands of many shapes, so that every path of the software arithmetic is exercised:
// doubles over their whole range, extended values over theirs, values near 1 (where sums
// cancel and round), short decimals, denormals and the special values.
class OperandSource {
public:
    // The seed fixes the sequence, so a failure can be repeated. Several calls below draw more
    // than once within one argument list, where C++ leaves the order open, so another compiler may
    // produce other operands.
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    // Keeps the operand it returns, because nearLast builds the following one from it.
    ExtendedBits next() {
        last_ = shaped();
        return last_;
    }

    double anyDouble() {
        const std::uint64_t exponent = pick(2047);  // every finite exponent, denormals included
        // The fraction takes the low 52 bits, which is what the shift by 12 leaves, and the
        // exponent goes above them. pick(2047) stops at 2046, as 2047 would mean infinity or NaN.
        return doubleFromBits((coin() ? kInt : 0) | (exponent << 52) | (rng_() >> 12));
    }

    // Divides a whole number from -100000 to 99999 by a power of ten, for example 12345 / 100 for
    // 123.45. The quotient is rounded by the processor, and its bits then go to both
    // implementations.
    HardExtended decimal() {
        static const std::int64_t powers[] = {1, 10, 100, 1000, 10000};
        return HardExtended::fromInt(static_cast<std::int64_t>(pick(200000)) - 100000) /
               HardExtended::fromInt(powers[pick(5)]);
    }

    // Gives 0 to n - 1, so n must not be 0.
    std::uint64_t pick(std::uint64_t n) { return rng_() % n; }
    bool coin() { return (rng_() & 1) != 0; }

private:
    // A significand with its lowest bits clear, so that products and quotients land on ties.
    std::uint64_t shortSignificand() { return kInt | (rng_() & ~((std::uint64_t{1} << pick(64)) - 1)); }

    ExtendedBits shaped() {
        switch (pick(11)) {
        case 0: return HardExtended::fromDouble(anyDouble()).bits();
        // Exponents 1 to 0x7FFE are the normal range; 0 and 0x7FFF are kept for denormals and for
        // infinity and NaN.
        case 1: return extendedBits(coin(), static_cast<std::uint16_t>(1 + pick(0x7FFE)), kInt | rng_());
        case 2: return extendedBits(coin(), static_cast<std::uint16_t>(kOne - 70 + pick(140)), kInt | rng_());
        case 3: return decimal().bits();
        // With a shift of 0 the top bit may be set although the exponent is 0, an encoding the
        // processor also accepts.
        case 4: return extendedBits(coin(), 0, rng_() >> pick(64));  // denormals
        case 5:
            return extendedBits(coin(), static_cast<std::uint16_t>(pick(2) ? 1 + pick(70) : 0x7FFE - pick(70)),
                                kInt | rng_());  // near the ends of the range
        case 6: return special();
        case 7: return nearLast();  // the previous operand nudged, for cancellation
        // Negative only when the shift is 0 and the top bit is set. Larger shifts give smaller
        // whole numbers of every length.
        case 8: return HardExtended::fromInt(static_cast<std::int64_t>(rng_() >> pick(64))).bits();
        case 9: return extendedBits(coin(), static_cast<std::uint16_t>(kOne - 4 + pick(8)), shortSignificand());
        default:
            return extendedBits(coin(), static_cast<std::uint16_t>(pick(2) ? pick(40) : kOne - 40 + pick(80)),
                                shortSignificand());  // results near or below the normal range
        }
    }

    ExtendedBits special() {
        // With exponent 0x7FFF, the top bit alone means infinity, and bit 62 tells a quiet NaN
        // from a signaling one. In the signaling entry the shift by 2 keeps bit 62 clear, and the
        // final 1 keeps the fraction from being zero, which would make it infinity.
        const ExtendedBits all[] = {
            extendedBits(false, 0, 0),
            extendedBits(true, 0, 0),
            extendedBits(false, 0x7FFF, kInt),
            extendedBits(true, 0x7FFF, kInt),
            extendedBits(false, 0x7FFF, 0xC000000000000000),
            extendedBits(true, 0x7FFF, 0xC000000000000000 | rng_()),
            extendedBits(false, 0x7FFF, kInt | (rng_() >> 2) | 1),  // signaling
            extendedBits(false, 0x7FFE, ~std::uint64_t{0}),
            extendedBits(true, 1, kInt),
            extendedBits(false, 0, 1),
            extendedBits(false, kOne, kInt),
            extendedBits(true, kOne, kInt),
        };
        return all[pick(std::size(all))];
    }

    ExtendedBits nearLast() {
        ExtendedBits b = last_;
        // Changes only the low 24 bits of the significand. Sign, exponent and leading 1 stay, so
        // subtracting the two operands cancels most of the upper bits.
        b[pick(3)] ^= static_cast<std::uint8_t>(rng_());
        return b;
    }

    std::mt19937_64 rng_;
    // Starts as 1.0, so nearLast has something to work on even in the first draw.
    ExtendedBits last_ = extendedBits(false, kOne, kInt);
};

class Mismatches {
public:
    void check(bool same, const std::string& what) {
        if (same) return;
        // Every mismatch is counted but only the first ten are printed, so each test compares the
        // final count with 0.
        if (++count_ <= kMaxReported) ADD_FAILURE() << what;
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

bool sameResult(const SoftExtended& s, const HardExtended& h) {
    // If only the software result is NaN, the comparison of bits below fails as it must. That
    // comparison also tells +0 from -0.
    if (h.isNaN()) return s.isNaN();
    return s.bits() == h.bits();
}

TEST(ExtendedAgreement, ArithmeticMatchesTheProcessorBitForBit) {
    OperandSource source(20240611);
    Mismatches mismatches;
    // 2^63 does not fit a signed 64-bit integer, so it is made from INT64_MIN and the sign is
    // dropped in the wide format.
    const HardExtended int64Limit = HardExtended::fromInt(INT64_MIN).abs();  // 2^63
    for (int i = 0; i < kPairs; ++i) {
        const ExtendedBits a = source.next();
        const ExtendedBits b = source.next();
        const SoftExtended sa = SoftExtended::fromBits(a), sb = SoftExtended::fromBits(b);
        const HardExtended ha = HardExtended::fromBits(a), hb = HardExtended::fromBits(b);
        const std::string operands = hex(a) + " and " + hex(b);

        mismatches.check(sameResult(sa + sb, ha + hb), "+ of " + operands);
        mismatches.check(sameResult(sa - sb, ha - hb), "- of " + operands);
        mismatches.check(sameResult(sa * sb, ha * hb), "* of " + operands);
        mismatches.check(sameResult(sa / sb, ha / hb), "/ of " + operands);
        mismatches.check(sameResult(-sa, -ha), "negation of " + hex(a));
        mismatches.check(sameResult(sa.abs(), ha.abs()), "abs of " + hex(a));
        mismatches.check((sa < sb) == (ha < hb), "< of " + operands);
        // Checked besides < because the two are not opposites: with a NaN operand both are false.
        mismatches.check((sa >= sb) == (ha >= hb), ">= of " + operands);
        mismatches.check((sa == sb) == (ha == hb), "== of " + operands);
        mismatches.check(sa.isNaN() == ha.isNaN() && sa.isFinite() == ha.isFinite() && sa.isZero() == ha.isZero(),
                         "classification of " + hex(a));

        const double ds = sa.toDouble(), dh = ha.toDouble();
        mismatches.check(std::isnan(dh) ? std::isnan(ds) : doubleBits(ds) == doubleBits(dh), "toDouble of " + hex(a));
        // Infinity, NaN and magnitudes from 2^63 up are left out. The strict bound also drops
        // -2^63 itself.
        if (ha.isFinite() && ha.abs() < int64Limit) {
            mismatches.check(sa.roundToInt64() == ha.roundToInt64(), "roundToInt64 of " + hex(a));
        }
        const double d = source.anyDouble();
        mismatches.check(SoftExtended::fromDouble(d).bits() == HardExtended::fromDouble(d).bits(), "fromDouble");
        // Values from 2^63 up turn negative in the cast, so both signs are covered.
        const auto n = static_cast<std::int64_t>(source.pick(UINT64_MAX));
        mismatches.check(SoftExtended::fromInt(n).bits() == HardExtended::fromInt(n).bits(), "fromInt");
    }
    EXPECT_EQ(mismatches.count(), 0);
}

// A random text of the kind typed into a field: digits, maybe a point, maybe an exponent,
// now and then a stray character.
std::string randomNumberText(OperandSource& source) {
    static const char stray[] = "-+ ,ae.E";
    std::string text;
    if (source.pick(4) == 0) text += '-';
    // Mostly 1 to 8 digits; about one text in five may have up to 30, more than a 64-bit
    // significand can hold exactly.
    const std::uint64_t digits = 1 + source.pick(source.pick(5) == 0 ? 30 : 8);
    // 0 puts the point in front, as in ".5". The two highest values are never reached by the loop
    // and give a text without a point.
    const std::uint64_t point = source.pick(digits + 2);
    for (std::uint64_t i = 0; i < digits; ++i) {
        if (i == point) text += '.';
        text += static_cast<char>('0' + source.pick(10));
        // The - 1 leaves out the terminating zero of the array.
        if (source.pick(40) == 0) text += stray[source.pick(sizeof stray - 1)];
    }
    if (source.pick(3) == 0) {
        text += source.coin() ? 'e' : 'E';
        if (source.coin()) text += source.coin() ? '-' : '+';
        // Exponents up to 329 already pass both ends of the double range, and the rare ones up to
        // 4999 pass those of the extended range.
        text += std::to_string(source.pick(source.pick(10) == 0 ? 5000 : 330));
    }
    return text;
}

TEST(ExtendedAgreement, ParseRealMatchesOnRandomTexts) {
    OperandSource source(7);
    Mismatches mismatches;
    for (int i = 0; i < kPairs; ++i) {
        const std::string text = randomNumberText(source);
        const double s = parseRealWith<SoftExtended>(text), h = parseRealWith<HardExtended>(text);
        mismatches.check(std::isnan(h) ? std::isnan(s) : doubleBits(s) == doubleBits(h), "\"" + text + "\"");
    }
    EXPECT_EQ(mismatches.count(), 0);
}

TEST(ExtendedAgreement, FormatRealMatchesOnRandomDoubles) {
    OperandSource source(11);
    Mismatches mismatches;
    for (int i = 0; i < kPairs / 10; ++i) {
        // Whole-range doubles, and the values a calculation of typed inputs gives.
        const double any = source.anyDouble();
        // The part after the point has no leading zeros: 5 gives ".5", not ".005".
        const double a = parseReal(std::to_string(source.pick(100000)) + "." + std::to_string(source.pick(1000)));
        const double b = parseReal(std::to_string(source.pick(1000)) + "." + std::to_string(source.pick(100)));
        // The product is rounded to the wide format and then to a double, the two roundings a math
        // element's result goes through.
        const double typed = (HardExtended::fromDouble(a) * HardExtended::fromDouble(b)).toDouble();
        for (const double x : {any, typed}) {
            mismatches.check(formatRealWith<SoftExtended>(x) == formatRealWith<HardExtended>(x),
                             "formatting " + std::to_string(doubleBits(x)));
        }
    }
    EXPECT_EQ(mismatches.count(), 0);
}

#else

// Takes the name of the arithmetic test, so a build without x87 shows a skip. The tests for
// parsing and formatting do not exist in such a build.
TEST(ExtendedAgreement, ArithmeticMatchesTheProcessorBitForBit) {
    GTEST_SKIP() << "no x87 long double to compare with";
}

#endif

}  // namespace
