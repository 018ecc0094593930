// A signed 32-bit integer as decimal digits, "-" before a negative one.

#include <cstdint>
#include <string>

#include "scheme/number_text.h"

namespace scheme {

std::string formatInteger(std::int32_t n) {
    // The magnitude in 64 bits, so that -2147483648 has one.
    const std::int64_t wide = n;
    std::uint64_t magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
    char buffer[12];
    char* p = buffer + sizeof buffer;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) *--p = '-';
    return std::string(p, buffer + sizeof buffer);
}

}  // namespace scheme
