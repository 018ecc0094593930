// Text to a signed 32-bit integer. The digits wrap modulo 2^32, as every integer of the
// program does, so "2147483648" reads as -2147483648 and nothing can overflow.

#include <cstdint>
#include <string_view>

#include "scheme/number_text.h"

namespace scheme {

std::int32_t parseInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (negative) value = ~value + 1u;
    return static_cast<std::int32_t>(value);
}

}  // namespace scheme
