// The members of the x87 long double wrapper that touch its bytes or the rounding unit.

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

// llrintl rounds in the current mode, which the program never changes from nearest-even.
std::int64_t HardExtended::roundToInt64() const { return std::llrint(v_); }

// v − v is 0 only for a finite value: infinities, NaNs and the encodings the processor
// rejects all give a NaN.
bool HardExtended::isFinite() const { return v_ - v_ == 0; }

}  // namespace scheme

#endif
