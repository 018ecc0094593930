/*
 * Checks how typed room sides become whole millimetres and which sizes are refused. Text goes
 * through readSide for one side and readRoom for a pair, while checkRoom takes millimetres
 * directly, so the limits of 300 and 200000 mm are tried both from text and from numbers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "layout/layout.h"

namespace {

using layout::RoomProblem;

TEST(LayoutRoom, ReadsASideLikeTheCalculation) {
    struct Case {
        const char* text;
        // Compared only where problem is empty; the 0 in refused rows is a filler no check reads.
        int mm;
        std::optional<RoomProblem> problem;
    };
    const Case cases[] = {
        {"5", 5000, {}},
        {"4.2", 4200, {}},  // 4.2000000000000002 * 1000 rounds to 4200
        {"0.3", 300, {}},
        {"0.2995", 300, {}},  // half a millimetre rounds up
        {"0.2994", 0, RoomProblem::TooSmall},
        {"200", 200000, {}},
        {"200.0004", 200000, {}},
        {"200.001", 0, RoomProblem::TooLarge},
        {"1e3", 0, RoomProblem::TooLarge},
        {"1e999", 0, RoomProblem::TooLarge},  // infinite
        {"5e-1", 500, {}},
        {"1E1", 10000, {}},  // the field lowers the exponent letter before reading
        {"", 0, RoomProblem::Empty},
        {"2,5", 0, RoomProblem::NotANumber},
        {"abc", 0, RoomProblem::NotANumber},
        {".", 0, RoomProblem::NotANumber},
        {"0", 0, RoomProblem::NotPositive},
        {"-3", 0, RoomProblem::NotPositive},
        {"0.0001", 0, RoomProblem::TooSmall},  // above zero, but 0 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const layout::SideReading r = layout::readSide(c.text);
        EXPECT_EQ(r.problem, c.problem);
        if (!c.problem) {
            EXPECT_EQ(r.millimetres, c.mm);
        }
    }
}

TEST(LayoutRoom, NamesTheFirstRefusedSide) {
    // Both sides are bad for different reasons, so the result shows which one is reported.
    const layout::RoomReading both = layout::readRoom("", "0");
    // ASSERT rather than EXPECT, as the next lines dereference error.
    ASSERT_TRUE(both.error);
    EXPECT_EQ(both.error->side, layout::Side::Length);
    EXPECT_EQ(both.error->problem, layout::RoomProblem::Empty);  // its sentences: tests/estimate
    const layout::RoomReading width = layout::readRoom("5", "250");
    ASSERT_TRUE(width.error);
    EXPECT_EQ(width.error->side, layout::Side::Width);
    EXPECT_EQ(width.error->problem, layout::RoomProblem::TooLarge);
    const layout::RoomReading ok = layout::readRoom("5", "4");
    EXPECT_FALSE(ok.error);
    EXPECT_EQ(ok.room.length, 5000);
    EXPECT_EQ(ok.room.width, 4000);
    // A true result is a refusal, so EXPECT_FALSE means accepted: 300 and 200000 themselves pass,
    // one millimetre beyond either does not.
    EXPECT_FALSE(layout::checkRoom({300, 200000}));
    EXPECT_TRUE(layout::checkRoom({299, 4000}));
    EXPECT_TRUE(layout::checkRoom({4000, 200001}));
}

}  // namespace
