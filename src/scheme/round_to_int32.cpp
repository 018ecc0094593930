// A double to the nearest signed 32-bit integer, ties to even. Worked out by hand rather
// than with the floating-point environment, whose rounding mode is not ours to rely on.

#include <cmath>
#include <cstdint>

#include "scheme/number_text.h"

namespace scheme {

namespace {

// The nearest integer, ties to even, as a double. Exact: below 2^52 the fraction x − floor(x)
// is representable, and from 2^52 on every double is already an integer.
double nearestEven(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    // A tie needs a fraction, so |below| < 2^52 and the integer conversion is exact.
    return static_cast<std::int64_t>(below) % 2 == 0 ? below : below + 1;
}

constexpr double kMin = -2147483648.0;
constexpr double kMax = 2147483647.0;

}  // namespace

std::int32_t roundToInt32(double x) {
    if (std::isnan(x)) return 0;
    if (std::isinf(x)) return x < 0 ? INT32_MIN : INT32_MAX;
    const double r = nearestEven(x);
    if (r <= kMin) return INT32_MIN;
    if (r >= kMax) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

bool roundsIntoInt32(double x, std::int32_t& rounded) {
    if (!std::isfinite(x)) return false;
    const double r = nearestEven(x);
    if (r < kMin || r > kMax) return false;
    rounded = static_cast<std::int32_t>(r);
    return true;
}

bool fitsInt32AfterRounding(double x) {
    std::int32_t unused = 0;
    return roundsIntoInt32(x, unused);
}

}  // namespace scheme
