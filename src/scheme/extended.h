#pragma once
// Arithmetic with a 64-bit significand and round-to-nearest-even, the precision every
// intermediate result of the calculation is evaluated in. The digits on screen depend on
// the double rounding (64 bits, then 53 when stored), so this must be bit-exact.
//
// Two implementations share one interface:
//   HardExtended - the x87 80-bit long double, where the compiler has it;
//   SoftExtended - integer code, for compilers whose long double is not x87 (MSVC, ARM).
// `Extended` names the one the program uses; CEILCALC_SOFT_EXTENDED forces the software one.

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace scheme {

// The 10 bytes of the x87 80-bit format, little-endian: 64-bit significand with explicit
// integer bit, then 15-bit biased exponent and the sign in the top bit.
using ExtendedBits = std::array<std::uint8_t, 10>;

class SoftExtended {
public:
    SoftExtended() = default;                     // +0
    static SoftExtended fromDouble(double d);     // exact
    static SoftExtended fromInt(std::int64_t i);  // exact
    static SoftExtended fromBits(const ExtendedBits& b);

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    SoftExtended operator-() const;

    friend bool operator<(const SoftExtended& a, const SoftExtended& b);
    friend bool operator>=(const SoftExtended& a, const SoftExtended& b);
    friend bool operator==(const SoftExtended& a, const SoftExtended& b);

    double toDouble() const;  // round to nearest, ties to even (with overflow and subnormals)
    // Nearest integer, ties to even. Only for finite values whose magnitude is below 2^63.
    std::int64_t roundToInt64() const;
    SoftExtended abs() const;
    bool isZero() const;
    bool isFinite() const;
    bool isNaN() const;
    ExtendedBits bits() const;

private:
    struct Kernel;  // the integer algorithms, in extended_soft.cpp

    std::uint64_t mant_ = 0;  // explicit integer bit in bit 63 for normal numbers
    std::uint16_t exp_ = 0;   // biased by 16383; 0 = zero/subnormal, 0x7FFF = inf/NaN
    bool neg_ = false;
};

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
#define CEILCALC_HAVE_HARD_EXTENDED 1

class HardExtended {
public:
    HardExtended() = default;
    static HardExtended fromDouble(double d) { return HardExtended(static_cast<long double>(d)); }
    static HardExtended fromInt(std::int64_t i) { return HardExtended(static_cast<long double>(i)); }
    static HardExtended fromBits(const ExtendedBits& b);

    friend HardExtended operator+(HardExtended a, HardExtended b) { return HardExtended(a.v_ + b.v_); }
    friend HardExtended operator-(HardExtended a, HardExtended b) { return HardExtended(a.v_ - b.v_); }
    friend HardExtended operator*(HardExtended a, HardExtended b) { return HardExtended(a.v_ * b.v_); }
    friend HardExtended operator/(HardExtended a, HardExtended b) { return HardExtended(a.v_ / b.v_); }
    HardExtended operator-() const { return HardExtended(-v_); }

    friend bool operator<(HardExtended a, HardExtended b) { return a.v_ < b.v_; }
    friend bool operator>=(HardExtended a, HardExtended b) { return a.v_ >= b.v_; }
    friend bool operator==(HardExtended a, HardExtended b) { return a.v_ == b.v_; }

    double toDouble() const { return static_cast<double>(v_); }
    std::int64_t roundToInt64() const;
    HardExtended abs() const { return HardExtended(std::fabs(v_)); }  // clears the sign of -0 too
    bool isZero() const { return v_ == 0; }
    bool isFinite() const;
    bool isNaN() const { return v_ != v_; }
    ExtendedBits bits() const;

private:
    explicit HardExtended(long double v) : v_(v) {}
    long double v_ = 0;
};
#endif

// The x87 unit rounds every result to the precision and in the direction of its control word,
// which a library or driver loaded into the process (on Windows in particular) may change:
// lowered to a 53-bit significand, the hardware arithmetic would change digits without a word.
// Puts back the 64-bit significand and rounding to nearest on the calling thread; returns
// whether it had to. Does nothing where the arithmetic is not the x87 unit's. Called at every
// start-up: the programs' entries and the calculator form's building and start.
bool ensureExtendedPrecision();

#if defined(CEILCALC_HAVE_HARD_EXTENDED) && !defined(CEILCALC_SOFT_EXTENDED)
using Extended = HardExtended;
#else
using Extended = SoftExtended;
#endif

}  // namespace scheme
