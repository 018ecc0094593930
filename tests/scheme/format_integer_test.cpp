// A signed 32-bit integer as text.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "scheme/number_text.h"

namespace {

// INT32_MIN is the edge case: its magnitude, 2147483648, does not fit in a signed 32-bit integer,
// so it cannot simply be negated before its digits are made.
TEST(FormatInteger, DigitsWithAMinusAndNoPadding) {
    struct Case {
        std::int32_t n;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {-7, "-7"}, {0, "0"}, {7, "7"}, {10, "10"}, {1000000, "1000000"},
        {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(scheme::formatInteger(c.n), c.expected);
}

// Both ends of the range must survive the way to text and back.
TEST(FormatInteger, ParseIntegerReadsItBack) {
    for (const std::int32_t n : {INT32_MIN, -123456, -1, 0, 1, 99, 2147483647}) {
        EXPECT_EQ(scheme::parseInteger(scheme::formatInteger(n)), n);
    }
}

}  // namespace
