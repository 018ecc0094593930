// A real to a signed 32-bit integer: nearest, ties to even; saturating outside the range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "scheme/number_text.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RoundToInt32, NearestWithTiesToEven) {
    struct Case {
        double x;
        std::int32_t expected;
    };
    // Ties separate this rule from simpler ones: 2.5 must give 2, where adding one half and
    // cutting off would give 3. The same shortcut fails just below one half, because
    // 0.49999999999999994 + 0.5 already rounds to 1.0 as a double.
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {-0.5, 0},
        {0.49999999999999994, 0},  // the largest double below one half
        {0.5000000000000001, 1},
        {-1.4999999999999998, -1},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {4503599627370495.5, INT32_MAX},  // far above: saturates
        {2147483647.4, INT32_MAX},
        {2147483646.5, 2147483646},
        {-2147483648.5, INT32_MIN},  // ties to the even −2^31, which fits
        {-2147483647.5, INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(scheme::roundToInt32(c.x), c.expected) << c.x;
}

TEST(RoundToInt32, OutsideTheRangeSaturatesAndNaNGivesZero) {
    struct Case {
        double x;
        std::int32_t expected;
    };
    // 2147483647.5 lies between an odd and an even integer, so it goes up to 2^31, one past the
    // maximum, and is clamped back.
    const Case cases[] = {
        {2147483647.5, INT32_MAX},  // rounds to 2^31
        {1e10, INT32_MAX},         {-1e10, INT32_MIN}, {-2147483649.0, INT32_MIN},
        {kInf, INT32_MAX},         {-kInf, INT32_MIN}, {kNaN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(scheme::roundToInt32(c.x), c.expected) << c.x;
}

// The rounded value decides, not the raw one: 2147483647.4 exceeds INT32_MAX yet fits. The ends
// differ because -2^31 is even and 2^31 - 1 is odd, so a half beyond the lower end fits and a half
// beyond the upper end does not. NaN does not fit, although roundToInt32 turns it into 0.
TEST(FitsInt32AfterRounding, TrueExactlyWhenTheRoundedValueIsInRange) {
    struct Case {
        double x;
        bool fits;
    };
    const Case cases[] = {
        {0.0, true},
        {-0.0, true},
        {2147483647.0, true},
        {2147483647.4, true},
        {2147483647.5, false},  // ties to the even 2^31
        {2147483648.0, false},
        {-2147483648.0, true},
        {-2147483648.5, true},  // ties to the even −2^31
        {-2147483648.6, false},
        {-2147483649.5, false},
        {1e300, false},
        {kInf, false},
        {-kInf, false},
        {kNaN, false},
    };
    for (const auto& c : cases) EXPECT_EQ(scheme::fitsInt32AfterRounding(c.x), c.fits) << c.x;
}

}  // namespace
