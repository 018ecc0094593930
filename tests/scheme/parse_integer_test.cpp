// Text to a signed 32-bit integer: one optional sign, then digits up to the first other
// character, wrapping modulo 2^32.

#include <gtest/gtest.h>

#include <cstdint>

#include "scheme/number_text.h"

namespace {

TEST(ParseInteger, ReadsLeadingDigitsAfterOneSign) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"12abc", 12},
        {"+7", 7},
        {"-7", -7},
        {" 7", 0},  // no blanks are skipped
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"+-5", 0},  // one sign only
        {"abc", 0},
        {"007", 7},
        {"-0", 0},
        {"3.9", 3},
        {"1e5", 1},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN},  // wraps modulo 2^32
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MAX},
        {"4294967295", -1},
        {"4294967296", 0},
        {"4294967297", 1},
        {"99999999999999999999", 1661992959},  // 10^20 − 1 modulo 2^32
    };
    for (const auto& c : cases) EXPECT_EQ(scheme::parseInteger(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
