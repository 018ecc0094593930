// The members of the x87 long double wrapper that touch its bytes or the rounding unit, and
// the guard of the unit's precision and rounding.

#include <cmath>
#include <cstring>

#include "scheme/extended.h"

#if defined(CEILCALC_HAVE_HARD_EXTENDED)

namespace scheme {

static_assert(sizeof(long double) >= sizeof(ExtendedBits), "long double must hold the 10 bytes");

HardExtended HardExtended::fromBits(const ExtendedBits& b) {
    long double v = 0;  // the padding beyond the 10 bytes stays zero
    std::memcpy(&v, b.data(), b.size());
    return HardExtended(v);
}

ExtendedBits HardExtended::bits() const {
    ExtendedBits b{};
    std::memcpy(b.data(), &v_, b.size());
    return b;
}

// llrintl rounds in the current mode, which ensureExtendedPrecision keeps at nearest-even.
std::int64_t HardExtended::roundToInt64() const { return std::llrint(v_); }

// v − v is 0 only for a finite value: infinities, NaNs and the encodings the processor
// rejects all give a NaN.
bool HardExtended::isFinite() const { return v_ - v_ == 0; }

}  // namespace scheme

#endif

namespace scheme {

bool ensureExtendedPrecision() {
#if defined(CEILCALC_HAVE_HARD_EXTENDED) && (defined(__GNUC__) || defined(__clang__))
    // Precision control, bits 8-9: 11 is the 64-bit significand; rounding control, bits
    // 10-11: 00 is to nearest, ties to even.
    constexpr std::uint16_t kPrecisionAndRounding = 0x0F00, kExtendedNearest = 0x0300;
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    if ((word & kPrecisionAndRounding) == kExtendedNearest) return false;
    word = static_cast<std::uint16_t>((word & ~kPrecisionAndRounding) | kExtendedNearest);
    __asm__ volatile("fldcw %0" : : "m"(word));
    return true;
#else
    return false;
#endif
}

}  // namespace scheme
