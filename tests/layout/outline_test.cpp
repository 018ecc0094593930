#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "layout/outline.h"

namespace {

using layout::Outline;
using layout::OutlineError;
using layout::OutlineProblem;
using layout::Point;

// The L of the issue: 6 x 4 m with a 2.5 x 1.5 m corner cut out.
const Outline kL = {{0, 0}, {6000, 0}, {6000, 2500}, {3500, 2500}, {3500, 4000}, {0, 4000}};

OutlineError wallError(OutlineProblem p, int wall, int length = 0) {
    OutlineError e{p};
    e.wall = wall;
    e.length = length;
    return e;
}

OutlineError crossing(int a, int b) {
    OutlineError e{OutlineProblem::Crossing};
    e.wall = a;
    e.otherWall = b;
    return e;
}

TEST(Outline, CornersOfGoodRoomsEitherWayRound) {
    struct Case {
        const char* name;
        std::vector<Point> corners;
        std::int64_t area;       // mm²
        std::int64_t perimeter;  // mm
    };
    const Case cases[] = {
        {"rectangle", {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, 20'000'000, 18'000},
        {"L", kL, 20'250'000, 20'000},
        // A bar 6 x 2 over a centred stem 2 wide and 3 deep.
        {"T", {{2000, 0}, {4000, 0}, {4000, 3000}, {6000, 3000}, {6000, 5000}, {0, 5000}, {0, 3000}, {2000, 3000}},
         18'000'000, 22'000},
        {"U", {{0, 0}, {6000, 0}, {6000, 4000}, {4000, 4000}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}},
         20'000'000, 24'000},
        {"Z", {{0, 0}, {4000, 0}, {4000, 2000}, {7000, 2000}, {7000, 4000}, {3000, 4000}, {3000, 2000}, {0, 2000}},
         16'000'000, 22'000},
        {"stepped", {{0, 0}, {3000, 0}, {3000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}, {1000, 3000}, {0, 3000}},
         6'000'000, 12'000},
        {"away from the origin", {{-1000, 500}, {2000, 500}, {2000, 2500}, {-1000, 2500}}, 6'000'000, 10'000},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? " clockwise" : ""));
            std::vector<Point> corners = c.corners;
            if (reversed) std::reverse(corners.begin(), corners.end());
            const layout::OutlineReading r = layout::outlineFromCorners(corners);
            ASSERT_FALSE(r.error.has_value());
            EXPECT_EQ(layout::area(r.corners), c.area);
            EXPECT_EQ(layout::perimeter(r.corners), c.perimeter);
            EXPECT_EQ(layout::checkOutline(r.corners), std::nullopt);
            const layout::Rect b = layout::bounds(r.corners);
            EXPECT_EQ(b.x0, 0);
            EXPECT_EQ(b.y0, 0);
            EXPECT_EQ(r.corners[0].y, 0);  // starts at the lowest, then leftmost corner
            EXPECT_EQ(r.corners[1].y, 0);
            EXPECT_GT(r.corners[1].x, r.corners[0].x);  // counterclockwise
            EXPECT_EQ(layout::isRectangle(r.corners), r.corners.size() == 4);
        }
    }
}

TEST(Outline, RectangleOutlineAndNormalForm) {
    const Outline r = layout::rectangleOutline({5000, 4000});
    EXPECT_EQ(r, (Outline{{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}));
    EXPECT_TRUE(layout::isRectangle(r));
    EXPECT_EQ(layout::normalized(r), r);
    EXPECT_EQ(layout::normalized({{7000, 5000}, {7000, 1000}, {2000, 1000}, {2000, 5000}}), r);
    EXPECT_FALSE(layout::isRectangle(kL));
}

TEST(Outline, DropsRepeatedAndStraightThroughCorners) {
    // The first corner repeated to close, one corner typed twice, a corner in the middle of the
    // bottom wall and one in the middle of the closing wall.
    const std::vector<Point> typed = {{0, 2000}, {0, 0},       {3000, 0},    {6000, 0},   {6000, 2500}, {6000, 2500},
                                      {3500, 2500}, {3500, 4000}, {0, 4000}, {0, 2000}};
    const layout::OutlineReading r = layout::outlineFromCorners(typed);
    ASSERT_FALSE(r.error.has_value());
    EXPECT_EQ(r.corners, kL);
}

TEST(Outline, Contains) {
    EXPECT_TRUE(layout::contains(kL, {1000, 1000}));
    EXPECT_TRUE(layout::contains(kL, {1000, 3000}));
    EXPECT_FALSE(layout::contains(kL, {5000, 3000}));  // in the cut
    EXPECT_TRUE(layout::contains(kL, {3500, 3000}));   // on a wall
    EXPECT_TRUE(layout::contains(kL, {6000, 2500}));   // on a corner
    EXPECT_TRUE(layout::contains(kL, {4000, 2500}));   // on the cut's wall
    EXPECT_FALSE(layout::contains(kL, {6001, 1000}));
    EXPECT_FALSE(layout::contains(kL, {-1, 2500}));    // level with a corner, outside
    EXPECT_TRUE(layout::contains(kL, {1, 2500}));      // level with a corner, inside
    EXPECT_FALSE(layout::contains(kL, {3000, 4001}));
}

TEST(Outline, WallsOfGoRoundFromTheFirstCorner) {
    const std::vector<layout::WallEntry> walls = layout::wallsOf(kL);
    ASSERT_EQ(walls.size(), 6u);
    const int lengths[] = {6000, 2500, 2500, 1500, 3500, 4000};
    const layout::Turn turns[] = {layout::Turn::Left, layout::Turn::Left,  layout::Turn::Right,
                                  layout::Turn::Left, layout::Turn::Left, layout::Turn::Left};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(walls[i].length, lengths[i]) << i;
        EXPECT_EQ(walls[i].turn, turns[i]) << i;
    }
}

TEST(Outline, RefusedCorners) {
    struct Case {
        const char* name;
        std::vector<Point> corners;
        OutlineError error;
    };
    const Case cases[] = {
        {"three corners", {{0, 0}, {5000, 0}, {5000, 4000}}, {OutlineProblem::TooFewWalls}},
        {"two after the repeats", {{0, 0}, {5000, 0}, {5000, 0}, {0, 0}}, {OutlineProblem::TooFewWalls}},
        {"slanted wall", {{0, 0}, {5000, 0}, {5000, 4000}, {100, 4000}, {0, 3000}},
         wallError(OutlineProblem::NotRightAngled, 3)},
        {"slanted closing wall", {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}, {0, 100}, {100, 0}},
         wallError(OutlineProblem::NotRightAngled, 4)},
        {"short wall", {{0, 0}, {5000, 0}, {5000, 2000}, {4750, 2000}, {4750, 4000}, {0, 4000}},
         wallError(OutlineProblem::WallTooShort, 2, 250)},
        {"long wall", {{0, 0}, {200001, 0}, {200001, 4000}, {0, 4000}},
         wallError(OutlineProblem::WallTooLong, 0, 200001)},
        // Each wall within 200 m, the whole over it.
        {"too large",
         {{0, 0}, {150000, 0}, {150000, 1000}, {250000, 1000}, {250000, 2000}, {100000, 2000}, {100000, 1000}, {0, 1000}},
         {OutlineProblem::TooLarge}},
        {"doubling back", {{0, 0}, {5000, 0}, {5000, 4000}, {5000, 2000}, {0, 2000}}, crossing(1, 2)},
        // A figure of eight: the bottom wall runs through the fourth.
        {"figure of eight",
         {{0, 0}, {2000, 0}, {2000, 2000}, {1000, 2000}, {1000, -1000}, {3000, -1000}, {3000, 1000}, {0, 1000}},
         crossing(0, 3)},
        // The notch's bottom touches the room's bottom wall.
        {"touching", {{0, 0}, {6000, 0}, {6000, 4000}, {4000, 4000}, {4000, 0}, {2000, 0}, {2000, 4000}, {0, 4000}},
         crossing(0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const layout::OutlineReading r = layout::outlineFromCorners(c.corners);
        EXPECT_TRUE(r.corners.empty());
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(*r.error, c.error);
    }
}

}  // namespace
