// Arbitrary bytes through the number check and the conversions. Nothing may read outside the
// text or loop for ever, and a number a field accepts must be shown as a text the check
// passes again (or as the overflow text).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "scheme/extended.h"
#include "scheme/number_text.h"

#if defined(CEILCALC_HAVE_HARD_EXTENDED) && !defined(CEILCALC_SOFT_EXTENDED)
#define CHECK_SOFT_AGAINST_HARD 1
namespace {

// Bit for bit; any NaN equals any NaN.
bool same(double a, double b) {
    if (a != a || b != b) return a != a && b != b;
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

}  // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Viewed in place: libFuzzer's buffer is exactly `size` bytes, so a read past it is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Every text goes through both conversions, as they must end and stay inside any text;
    // a field reads only the texts that pass, and must be able to show the result.
    const bool passes = scheme::passesNumberCheck(text);
    const double value = scheme::parseReal(text);
    const std::string shown = scheme::formatReal(value);
    if (passes && shown != scheme::kOverflowText && !scheme::passesNumberCheck(shown)) __builtin_trap();

    // The exponent reader wraps modulo 2^32 and must give back what it shows.
    const std::int32_t n = scheme::parseInteger(text);
    if (scheme::parseInteger(scheme::formatInteger(n)) != n) __builtin_trap();

#if CHECK_SOFT_AGAINST_HARD
    // The software arithmetic stands in for x87 elsewhere: it must give the same digits.
    const double soft = scheme::parseRealWith<scheme::SoftExtended>(text);
    if (!same(soft, value)) __builtin_trap();
    if (scheme::formatRealWith<scheme::SoftExtended>(value) != shown) __builtin_trap();
#endif
    return 0;
}
