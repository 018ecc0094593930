/*
 * Tests that the layout code turns a room's corners, wall list, template or typed text into one
 * normal outline in whole millimetres, or refuses it with an exact error. The normal form starts
 * at the lowest, then leftmost corner, runs counterclockwise and has its bounds at the origin, so
 * results can be compared corner by corner. Readings go on into area, perimeter, bounds, contains
 * and wallsOf, and several tests feed written walls or text back into a reader to see the same
 * corners return. The L-shaped kL is the common sample, while wallError and crossing build
 * expected errors with walls counted from 0. A refused reading holds an error and no corners, so
 * the error state is asserted before the error is dereferenced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layout/outline.h"

namespace {

using layout::Outline;
using layout::OutlineError;
using layout::OutlineProblem;
using layout::Point;

// The L of the issue: 6 x 4 m with a 2.5 x 1.5 m corner cut out.
const Outline kL = {{0, 0}, {6000, 0}, {6000, 2500}, {3500, 2500}, {3500, 4000}, {0, 4000}};

// Errors are compared whole, so the length must match too. It stays 0 for problems that report
// none, such as NotRightAngled, and is also a real value when a wall has shrunk to nothing.
OutlineError wallError(OutlineProblem p, int wall, int length = 0) {
    OutlineError e{p};
    e.wall = wall;
    e.length = length;
    return e;
}

// The order of the two walls matters to the comparison: the expected pairs in these tests put the
// lower index first.
OutlineError crossing(int a, int b) {
    OutlineError e{OutlineProblem::Crossing};
    e.wall = a;
    e.otherWall = b;
    return e;
}

// Each shape is read as listed and again with its corners reversed, and both must give the same
// measures and the same kind of normal form. The areas are worked by hand: the L is 6000 x 4000
// less 2500 x 1500, which is 20'250'000, while its cut leaves the perimeter at 2 x (6000 + 4000) =
// 20'000.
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
            // Only the bounds are sure to start at 0,0, not the first corner: the T's lowest edge
            // is its stem, so its outline starts at 2000,0. The room listed from -1000,500 shows
            // that the reading moves a room to the origin.
            const layout::Rect b = layout::bounds(r.corners);
            EXPECT_EQ(b.x0, 0);
            EXPECT_EQ(b.y0, 0);
            EXPECT_EQ(r.corners[0].y, 0);  // starts at the lowest, then leftmost corner
            EXPECT_EQ(r.corners[1].y, 0);
            EXPECT_GT(r.corners[1].x, r.corners[0].x);  // counterclockwise
            // With straight-through corners gone and right angles throughout, four corners can
            // only be a rectangle.
            EXPECT_EQ(layout::isRectangle(r.corners), r.corners.size() == 4);
        }
    }
}

TEST(Outline, RectangleOutlineAndNormalForm) {
    const Outline r = layout::rectangleOutline({5000, 4000});
    EXPECT_EQ(r, (Outline{{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}));
    EXPECT_TRUE(layout::isRectangle(r));
    EXPECT_EQ(layout::normalized(r), r);
    // These corners go down, left and up, so clockwise, and start at the top right. Normalizing
    // has to turn them round, start from 2000,1000 and subtract it to arrive at the same 5000 x
    // 4000 rectangle.
    EXPECT_EQ(layout::normalized({{7000, 5000}, {7000, 1000}, {2000, 1000}, {2000, 5000}}), r);
    EXPECT_FALSE(layout::isRectangle(kL));
}

// The layout's own guard on corners already read: what the readers drop, it refuses.
TEST(Outline, CheckOutlineRefusesWhatTheReadersDrop) {
    const Outline rect = layout::rectangleOutline({5000, 4000});
    EXPECT_EQ(layout::checkOutline(rect), std::nullopt);
    // The repeated corner is a wall of length 0 from corner 1 to corner 2. outlineFromCorners
    // would drop it, but checkOutline takes the corners as they stand.
    EXPECT_EQ(layout::checkOutline({{0, 0}, {5000, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}),
              wallError(OutlineProblem::WallTooShort, 1, 0));
    // Walls 0 and 1 both run along +x, so there is no turn between them. The second of the two is
    // the one reported.
    EXPECT_EQ(layout::checkOutline({{0, 0}, {2500, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}),
              wallError(OutlineProblem::NotRightAngled, 1));
    EXPECT_EQ(layout::checkOutline({{0, 0}, {5000, 0}, {5000, 4000}, {1000, 4000}, {0, 3000}}),
              wallError(OutlineProblem::NotRightAngled, 3));
    // Wall 1 goes up to 4000 and wall 2 comes back down over it to 2000. Unlike two walls running
    // on in the same direction, this counts as a crossing of neighbours.
    EXPECT_EQ(layout::checkOutline({{0, 0}, {5000, 0}, {5000, 4000}, {5000, 2000}, {0, 2000}}), crossing(1, 2));
    EXPECT_EQ(layout::checkOutline({}), OutlineError{OutlineProblem::TooFewWalls});
}

TEST(Outline, DropsRepeatedAndStraightThroughCorners) {
    // The first corner repeated to close, one corner typed twice, a corner in the middle of the
    // bottom wall and one in the middle of the closing wall.
    const std::vector<Point> typed = {{0, 2000}, {0, 0},       {3000, 0},    {6000, 0},   {6000, 2500}, {6000, 2500},
                                      {3500, 2500}, {3500, 4000}, {0, 4000}, {0, 2000}};
    // Ten typed corners become six: the closing repeat, the second 6000,2500 and the middle corner
    // 3000,0 go. So does 0,2000, though typed first, because it lies on the straight wall from
    // 0,4000 to 0,0.
    const layout::OutlineReading r = layout::outlineFromCorners(typed);
    ASSERT_FALSE(r.error.has_value());
    EXPECT_EQ(r.corners, kL);
}

// Walls and corners count as inside. The points at y = 2500 are the delicate ones, since a
// horizontal line through them meets the corner 6000,2500 and runs along the wall of the cut,
// where a method that counts crossed walls could easily count twice or not at all.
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
    // A wall's turn is the one made at its far end. Wall 2 runs along -x from 6000,2500 to
    // 3500,2500 and the next goes up, so the inner corner of the L is the only right turn. The
    // other five are left, one for each outer corner.
    const layout::Turn turns[] = {layout::Turn::Left, layout::Turn::Left,  layout::Turn::Right,
                                  layout::Turn::Left, layout::Turn::Left, layout::Turn::Left};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(walls[i].length, lengths[i]) << i;
        EXPECT_EQ(walls[i].turn, turns[i]) << i;
    }
}

// The expected wall numbers follow the corners in typed order, not the normal form. The figure of
// eight has its lowest corner at 1000,-1000, yet the wall typed first is still wall 0.
TEST(Outline, RefusedCorners) {
    struct Case {
        const char* name;
        std::vector<Point> corners;
        OutlineError error;
    };
    // Where several things are wrong, the rows fix which one is reported. In the figure of eight
    // wall 6 also crosses walls 1 and 3, but the pair 0 and 3 comes first. In the touching room
    // wall 4 lies along wall 0, yet wall 3, which ends on it at 4000,0, is the one named.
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

using layout::Template;
using layout::Turn;
using layout::WallEntry;

// In the wall lists a bare L is a left turn at the end of a wall, not the L shape, which appears
// as kL and Template::L.
constexpr Turn L = Turn::Left;
constexpr Turn R = Turn::Right;

// The walls of an outline mirrored (y to -y): the same room entered clockwise.
std::vector<WallEntry> mirrored(std::vector<WallEntry> walls) {
    // The lengths stay as they are: with the first wall still along +x, swapping each turn
    // reflects the whole path in the x axis. The list is taken by value, so the caller's walls are
    // untouched.
    for (WallEntry& w : walls) w.turn = w.turn == L ? R : L;
    return walls;
}

// A row can leave out either source: empty walls skip the wall part and an empty shape skips the
// template part. The odd T has no walls and the Z no template. When both are present they are
// compared with the same corners, so the two readers must agree with each other.
TEST(Outline, WallsAndTemplatesGiveTheSameRooms) {
    struct Case {
        const char* name;
        std::vector<WallEntry> walls;
        std::optional<std::pair<Template, layout::TemplateSize>> shape;
        Outline corners;  // normalized
    };
    // A template's four sizes are read by shape. For the L and the U they are the whole width and
    // depth, then the cut's or notch's width and depth; for the T they are the bar's width and
    // depth, then the stem's. In the odd T, 6001 - 2000 leaves 4001 to share, 2000 on the left and
    // 2001 on the right.
    const Case cases[] = {
        {"rectangle", {{5000, L}, {4000, L}, {5000, L}, {4000, L}}, {{Template::Rectangle, {5000, 4000}}},
         {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}},
        {"L", {{6000, L}, {2500, L}, {2500, R}, {1500, L}, {3500, L}, {4000, L}}, {{Template::L, {6000, 4000, 2500, 1500}}},
         kL},
        {"T", {{2000, L}, {3000, R}, {2000, L}, {2000, L}, {6000, L}, {2000, L}, {2000, R}, {3000, L}},
         {{Template::T, {6000, 2000, 2000, 3000}}},
         {{2000, 0}, {4000, 0}, {4000, 3000}, {6000, 3000}, {6000, 5000}, {0, 5000}, {0, 3000}, {2000, 3000}}},
        {"U", {{6000, L}, {4000, L}, {2000, L}, {2000, R}, {2000, R}, {2000, L}, {2000, L}, {4000, L}},
         {{Template::U, {6000, 4000, 2000, 2000}}},
         {{0, 0}, {6000, 0}, {6000, 4000}, {4000, 4000}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}}},
        // A centred stem of an odd width: the odd millimetre goes to the right.
        {"T odd", {}, {{Template::T, {6001, 2000, 2000, 3000}}},
         {{2000, 0}, {4000, 0}, {4000, 3000}, {6001, 3000}, {6001, 5000}, {0, 5000}, {0, 3000}, {2000, 3000}}},
        {"Z", {{4000, L}, {2000, R}, {3000, L}, {2000, L}, {4000, L}, {2000, R}, {3000, L}, {2000, L}}, {},
         {{0, 0}, {4000, 0}, {4000, 2000}, {7000, 2000}, {7000, 4000}, {3000, 4000}, {3000, 2000}, {0, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.walls.empty()) {
            const layout::OutlineReading r = layout::outlineFromWalls(c.walls);
            ASSERT_FALSE(r.error.has_value());
            EXPECT_EQ(r.corners, c.corners);
            // Clockwise, the same room mirrored; normalized counterclockwise again.
            const layout::OutlineReading m = layout::outlineFromWalls(mirrored(c.walls));
            ASSERT_FALSE(m.error.has_value());
            // Only measures are compared here, because a mirrored L is a different set of corners
            // even in normal form. Area and number of walls survive the mirroring.
            EXPECT_EQ(layout::area(m.corners), layout::area(c.corners));
            EXPECT_EQ(layout::wallsOf(m.corners).size(), c.walls.size());
            // wallsOf of a normal form reads back the walls that give it.
            EXPECT_EQ(layout::outlineFromWalls(layout::wallsOf(r.corners)).corners, r.corners);
        }
        if (c.shape) {
            const layout::OutlineReading t = layout::outlineFromTemplate(c.shape->first, c.shape->second);
            ASSERT_FALSE(t.error.has_value());
            EXPECT_EQ(t.corners, c.corners);
        }
    }
}

TEST(Outline, ClosingMismatchUpTo20mmIsTakenUpByTheLastWallAlongEachAxis) {
    struct Case {
        int dx, dy;  // the error put into the L's walls 4 (along x) and 5 (along y)
    };
    // The error is where the path ends, seen from its start. With dx = 20 wall 4 is 3480 long, so
    // the path ends at x = 20 and the wall has to grow back to 3500. The pairs sit on both sides
    // of the limit, with 20 accepted and 21 refused in either direction.
    const Case cases[] = {{20, 0}, {-20, 0}, {0, 20}, {0, -20}, {20, -20}, {21, 0}, {0, -21}, {-21, 21}, {35, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        // Wall 4 runs -x, wall 5 runs -y: longer walls end further along -x and -y.
        const std::vector<WallEntry> walls = {{6000, L}, {2500, L}, {2500, R}, {1500, L}, {3500 - c.dx, L},
                                              {4000 - c.dy, L}};
        const layout::OutlineReading r = layout::outlineFromWalls(walls);
        // Each axis is judged on its own, not by the distance between the ends: 20 and -20
        // together are still accepted, while 35 and 10 are refused because of x alone.
        const bool taken = std::abs(c.dx) <= 20 && std::abs(c.dy) <= 20;
        if (taken) {
            ASSERT_FALSE(r.error.has_value());
            EXPECT_EQ(r.corners, kL);  // the first four walls as measured, the last two closed
        } else {
            ASSERT_TRUE(r.error.has_value());
            OutlineError e{OutlineProblem::Mismatch};
            // Both parts are reported as measured, even when one of them would have been accepted,
            // as the 10 in 35, 10.
            e.dx = c.dx;
            e.dy = c.dy;
            EXPECT_EQ(*r.error, e);
        }
    }
    // The wall that takes the error up is checked again: the last wall, typed 310 mm, closes at
    // 290 mm.
    EXPECT_EQ(layout::outlineFromWalls({{6000, L}, {4000, L}, {2500, L}, {3710, R}, {3500, L}, {310, L}}).error,
              wallError(OutlineProblem::WallTooShort, 5, 290));
}

// The rule behind CannotClose is that a closed outline which does not cross itself makes four more
// turns one way than the other.
TEST(Outline, RefusedWallsAndTemplates) {
    const std::vector<WallEntry> rect = {{5000, L}, {4000, L}, {5000, L}, {4000, L}};
    std::vector<WallEntry> bent = rect;
    // Three left turns and one right leave a surplus of two, so this path cannot close whatever
    // its lengths are.
    bent[2].turn = R;
    std::vector<WallEntry> twice = {};
    // Going round the rectangle twice does end at the start, but with eight left turns. Checking
    // the end point alone would accept it.
    for (int i = 0; i < 2; ++i) twice.insert(twice.end(), rect.begin(), rect.end());
    struct Case {
        const char* name;
        // The reading is made while the table is being built, so rows from walls and rows from
        // templates fit the same table. The loop below only compares.
        layout::OutlineReading reading;
        OutlineError error;
    };
    // Template errors name the walls that the template would produce. A T with a stem of 3000
    // under a bar of 2000 has (2000 - 3000) / 2 = -500 left on each side, reported as wall 2. The
    // tall T has walls of 150000 and 60000, each short enough, but their sum of 210000 is too
    // large. The huge U is close to the 2'147'483'647 that a 32-bit int can hold, and its length
    // must still come back unchanged.
    const Case cases[] = {
        {"no walls", layout::outlineFromWalls({}), {OutlineProblem::TooFewWalls}},
        {"three walls", layout::outlineFromWalls({{3000, L}, {3000, L}, {3000, L}}), {OutlineProblem::TooFewWalls}},
        {"short", layout::outlineFromWalls({{5000, L}, {299, L}, {5000, L}, {299, L}}),
         wallError(OutlineProblem::WallTooShort, 1, 299)},
        {"negative", layout::outlineFromWalls({{5000, L}, {4000, L}, {-5000, L}, {4000, L}}),
         wallError(OutlineProblem::WallTooShort, 2, -5000)},
        {"long", layout::outlineFromWalls({{200001, L}, {4000, L}, {200001, L}, {4000, L}}),
         wallError(OutlineProblem::WallTooLong, 0, 200001)},
        {"a right turn in a rectangle", layout::outlineFromWalls(bent), {OutlineProblem::CannotClose}},
        {"five walls", layout::outlineFromWalls({{3000, L}, {3000, L}, {3000, L}, {3000, L}, {3000, L}}),
         {OutlineProblem::CannotClose}},
        {"round twice", layout::outlineFromWalls(twice), {OutlineProblem::CannotClose}},
        // Closes, turns right, but the notch runs through the far wall.
        {"crossing", layout::outlineFromWalls({{6000, L}, {4000, L}, {2000, L}, {5000, R}, {2000, R}, {5000, L},
                                               {2000, L}, {4000, L}}),
         crossing(0, 3)},
        // 150 m along, 250 m across in two steps of walls under 200 m.
        {"too large", layout::outlineFromWalls({{1000, L}, {150000, L}, {1000, R}, {100000, L}, {1000, L},
                                                {150000, L}, {1000, R}, {100000, L}}),
         {OutlineProblem::TooLarge}},
        {"rectangle short", layout::outlineFromTemplate(Template::Rectangle, {5000, 250}),
         wallError(OutlineProblem::WallTooShort, 1, 250)},
        {"rectangle empty", layout::outlineFromTemplate(Template::Rectangle, {}),
         wallError(OutlineProblem::WallTooShort, 0, 0)},
        {"L cut as wide as the room", layout::outlineFromTemplate(Template::L, {6000, 4000, 6000, 1500}),
         wallError(OutlineProblem::WallTooShort, 4, 0)},
        {"L cut as deep as the room", layout::outlineFromTemplate(Template::L, {6000, 4000, 2500, 4000}),
         wallError(OutlineProblem::WallTooShort, 1, 0)},
        {"L no cut", layout::outlineFromTemplate(Template::L, {6000, 4000, 0, 0}),
         wallError(OutlineProblem::WallTooShort, 2, 0)},
        {"T stem wider than the bar", layout::outlineFromTemplate(Template::T, {2000, 2000, 3000, 3000}),
         wallError(OutlineProblem::WallTooShort, 2, -500)},
        {"T stem leaves 0.2 m", layout::outlineFromTemplate(Template::T, {2400, 2000, 2000, 3000}),
         wallError(OutlineProblem::WallTooShort, 2, 200)},
        {"T too tall", layout::outlineFromTemplate(Template::T, {6000, 150000, 2000, 60000}),
         {OutlineProblem::TooLarge}},
        {"U notch as deep as the room", layout::outlineFromTemplate(Template::U, {6000, 4000, 2000, 4000}),
         crossing(0, 3)},  // the notch's side stands on the bottom wall
        {"U notch as wide as the room", layout::outlineFromTemplate(Template::U, {6000, 4000, 6000, 2000}),
         wallError(OutlineProblem::WallTooShort, 2, 0)},
        {"U huge", layout::outlineFromTemplate(Template::U, {2'000'000'000, 4000, 2000, 2000}),
         wallError(OutlineProblem::WallTooLong, 0, 2'000'000'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.reading.corners.empty());
        ASSERT_TRUE(c.reading.error.has_value());
        EXPECT_EQ(*c.reading.error, c.error);
    }
}

// A staircase of n walls (n even): steps of 500 x 500 up to the right, then up, left and down
// to the start.
std::vector<WallEntry> staircase(int n) {
    std::vector<WallEntry> walls;
    // Each step uses two walls and the closing part four, so 64 walls make 30 steps. An odd n
    // would lose a wall to the division.
    const int steps = (n - 4) / 2;
    for (int i = 0; i < steps; ++i) {
        walls.push_back({500, L});
        walls.push_back({500, R});
    }
    // One last tread and riser, both ending in a left turn, make the top corner. The room is then
    // steps + 1 treads wide and as many risers high, so both long walls are 500 x 31 = 15500 for
    // 64 walls.
    walls.push_back({500, L});
    walls.push_back({500, L});
    walls.push_back({500 * (steps + 1), L});
    walls.push_back({500 * (steps + 1), L});
    return walls;
}

TEST(Outline, SixtyFourWallsAndNoMore) {
    const layout::OutlineReading r64 = layout::outlineFromWalls(staircase(64));
    ASSERT_FALSE(r64.error.has_value());
    EXPECT_EQ(r64.corners.size(), 64u);
    EXPECT_EQ(layout::checkOutline(r64.corners), std::nullopt);
    EXPECT_EQ(layout::outlineFromCorners(r64.corners).corners, r64.corners);

    // 66 is the next size that can close, since walls along x and y alternate and their number
    // must be even.
    const std::vector<WallEntry> w66 = staircase(66);
    EXPECT_EQ(layout::outlineFromWalls(w66).error, OutlineError{OutlineProblem::TooManyWalls});
    std::vector<WallEntry> w65 = w66;
    // With one wall removed the path is open and its count odd, yet the answer is still
    // TooManyWalls: the limit takes precedence over failing to close.
    w65.pop_back();
    EXPECT_EQ(layout::outlineFromWalls(w65).error, OutlineError{OutlineProblem::TooManyWalls});
    // The same count as corners: 66 corners, each a real turn.
    Outline c66;
    // Walks the walls by hand, because the reader refuses this list and gives no corners. A left
    // turn takes the direction x,y to -y,x, so 1,0 becomes 0,1, and a right turn takes 0,1 back to
    // 1,0.
    Point at{0, 0}, dir{1, 0};
    for (const WallEntry& w : w66) {
        c66.push_back(at);
        at = {at.x + dir.x * w.length, at.y + dir.y * w.length};
        dir = w.turn == L ? Point{-dir.y, dir.x} : Point{dir.y, -dir.x};
    }
    // Makes sure the walk is a closed outline, so that the refusal below can only be about the
    // number of corners.
    ASSERT_EQ(at, (Point{0, 0}));
    EXPECT_EQ(layout::outlineFromCorners(c66).error, OutlineError{OutlineProblem::TooManyWalls});
    Outline c65 = r64.corners;
    // The point lies between 0,0 and 500,0. It shows that the limit applies to the corners that
    // remain, not to the corners typed.
    c65.insert(c65.begin() + 1, {250, 0});  // a 65th corner in the middle of a wall: dropped
    EXPECT_EQ(layout::outlineFromCorners(c65).corners, r64.corners);
}

// readCorners only parses: it accepts two corners, repeats and shapes that are no outline, and
// leaves those to outlineFromCorners. Its messages count corners from 1, while the walls in an
// OutlineError count from 0.
TEST(Outline, ReadsAndWritesCorners) {
    struct Case {
        const char* text;
        std::vector<Point> corners;
        const char* error;
    };
    // Spaces, tabs, line breaks and semicolons all separate corners, and runs of them count as
    // one, but blanks around a comma do not split a corner. Rounding is to the nearest millimetre:
    // 0.0005 m becomes 1 and 0.0004 m becomes 0. One bad corner empties the whole result,
    // including the good corners before it.
    const Case cases[] = {
        {"0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4", {kL.begin(), kL.end()}, ""},
        {" 0,0;6,0;; 6,2.5\t3.5 , 2.5\n3.5,4 0,4 ; ", {kL.begin(), kL.end()}, ""},
        {"+1.2345,0.0005 1e1,0.0004", {{1235, 1}, {10000, 0}}, ""},  // to the nearest millimetre
        {"", {}, "no corners are given"},
        {" ; ", {}, "no corners are given"},
        {"0,0 6", {}, "corner 2: \"6\" has no y (a corner is x,y in metres)"},
        {"0,0 6,", {}, "corner 2: \"6,\" has no y (a corner is x,y in metres)"},
        {"0,0; ,6", {}, "corner 2: \",6\" has no x (a corner is x,y in metres)"},
        {"0,0 6,2,5", {}, "corner 2: \"6,2,5\" has more than x and y (the decimal separator is the point)"},
        {"0,0 6,0 6,abc", {}, "corner 3: \"abc\" is not a number"},
        {"0,0 6,0 6,2.5m", {}, "corner 3: \"2.5m\" is not a number"},
        {"0,0 6,0 0x10,1", {}, "corner 3: \"0x10\" is not a number"},
        {"0,0 -6,0", {}, "corner 2: -6 is negative"},
        {"0,0 6,inf", {}, "corner 2: \"inf\" is not a finite number"},
        {"0,0 nan,1", {}, "corner 2: \"nan\" is not a finite number"},
        {"0,0 1e999,1", {}, "corner 2: \"1e999\" is not a finite number"},
        {"0,0 1e7,1", {}, "corner 2: 1e7 m is far beyond any room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const layout::CornersReading r = layout::readCorners(c.text);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.corners, c.corners);
    }
    EXPECT_EQ(layout::cornersText(kL), "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4");
    // Metres are written with no trailing zeros, so 10 mm is 0.01 and 200000 mm is 200. Negative
    // values can be written but not read, so a round trip needs corners at or above 0, as in a
    // normal form.
    EXPECT_EQ(layout::cornersText({{1, 10}, {120, 200000}, {-2500, 1234}}), "0.001,0.01 0.12,200 -2.5,1.234");
    EXPECT_EQ(layout::readCorners(layout::cornersText(kL)).corners, std::vector<Point>(kL.begin(), kL.end()));
}

TEST(Outline, CornersTextLimits) {
    std::string text;
    // The 64 points lie on one line and are no room, which is enough here because the reader
    // judges only their number.
    for (int i = 0; i < 64; ++i) text += std::to_string(i) + ",0 ";
    EXPECT_EQ(layout::readCorners(text).corners.size(), 64u);
    EXPECT_EQ(layout::readCorners(text + "0,0").corners.size(), 65u);  // the first repeated to close
    // The point 1,0 repeats the second corner, not the first, so it does not count as closing and
    // is one corner too many.
    EXPECT_EQ(layout::readCorners(text + "1,0").error, "corner 65: an outline has at most 64 corners");
    // The text is 310 characters long, so 3786 spaces bring it to exactly 4096, the longest that
    // is accepted. One more space is refused even though it adds no corner.
    std::string padded = text + std::string(4096 - text.size(), ' ');
    EXPECT_EQ(layout::readCorners(padded).error, "");
    EXPECT_EQ(layout::readCorners(padded + " ").error, "the corners' text is over 4 KB");
}

// Rooms grown at random from 0.5-m cells: the outline traced round the cells (every cell side a
// wall of its own, so straight runs are merged) must be accepted with the cells' area and
// perimeter, contain exactly the cells' centres, and come back the same through its walls and
// its text; cells that meet only at a corner make an outline that touches itself, refused.
TEST(Outline, RoomsGrownFromCellsAgreeWithTheirCells) {
    // A single cell already makes walls of 500, which are long enough. At most 14 cells have at
    // most 30 free sides and span at most 7000, so neither the limit of 64 walls nor the size
    // limit can get in the way.
    constexpr int s = 500;
    // The fixed seed gives the same rooms on each run. Taking remainders of the raw numbers keeps
    // that true across standard libraries, whose distributions may differ.
    std::mt19937 rng(21);
    int traced = 0, pinched = 0;
    for (int iteration = 0; iteration < 1000; ++iteration) {
        std::set<std::pair<int, int>> cells{{0, 0}};
        const std::size_t target = 1 + rng() % 14;
        // A new cell is placed beside an existing one, so the room stays connected through its
        // sides. Hitting a cell already in the set adds nothing, and the loop just tries again.
        while (cells.size() < target) {
            auto it = cells.begin();
            std::advance(it, rng() % cells.size());
            const int d = static_cast<int>(rng() % 4);
            const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
            cells.insert({it->first + dx[d], it->second + dy[d]});
        }
        // The cells' sides with no cell beyond, each directed with the room on its left.
        std::multimap<std::pair<int, int>, std::pair<int, int>> sides;
        for (auto [x, y] : cells) {
            // The four sides run counterclockwise round the cell: bottom to the right, right side
            // up, top to the left, left side down. A side shared by two cells is skipped by both,
            // so only the border remains.
            if (!cells.count({x, y - 1})) sides.insert({{x, y}, {x + 1, y}});
            if (!cells.count({x + 1, y})) sides.insert({{x + 1, y}, {x + 1, y + 1}});
            if (!cells.count({x, y + 1})) sides.insert({{x + 1, y + 1}, {x, y + 1}});
            if (!cells.count({x - 1, y})) sides.insert({{x, y + 1}, {x, y}});
        }
        bool pinch = false;
        // Two sides starting at one point mean that cells meet there only by their corners. With
        // cells 0,0 and 1,1 but neither 1,0 nor 0,1, both the top of the first and the bottom of
        // the second start at 1,1.
        for (const auto& side : sides) pinch = pinch || sides.count(side.first) > 1;
        // The walk uses up this copy, while the full set of sides is still needed for the
        // perimeter.
        auto left = sides;
        std::vector<Point> corners;
        const auto start = left.begin()->first;
        // As many sides arrive at each point as leave it, so the walk can only run out of sides
        // back at its start. Whatever is then left belongs to another ring.
        for (auto at = start;;) {
            const auto next = left.find(at);
            if (next == left.end()) break;
            corners.push_back({at.first * s + 7000, at.second * s + 3000});
            at = next->second;
            left.erase(next);
        }
        if (!left.empty()) continue;  // a hole in the room: not one outline
        // About half of the rooms are entered clockwise, which must make no difference to the
        // checks below.
        if (rng() % 2) std::reverse(corners.begin(), corners.end());
        const layout::OutlineReading r = layout::outlineFromCorners(corners);
        if (pinch) {
            ++pinched;
            ASSERT_TRUE(r.error.has_value());
            EXPECT_EQ(r.error->problem, OutlineProblem::Crossing);
            continue;
        }
        ++traced;
        ASSERT_FALSE(r.error.has_value()) << layout::cornersText(corners);
        EXPECT_EQ(layout::area(r.corners), std::int64_t(cells.size()) * s * s);
        // Each free side is one cell long, so their number gives the perimeter even though the
        // reading merges straight runs into longer walls.
        EXPECT_EQ(layout::perimeter(r.corners), std::int64_t(sides.size()) * s);
        EXPECT_EQ(layout::outlineFromWalls(layout::wallsOf(r.corners)).corners, r.corners);
        EXPECT_EQ(layout::outlineFromCorners(layout::readCorners(layout::cornersText(r.corners)).corners).corners,
                  r.corners);
        int minX = cells.begin()->first, minY = cells.begin()->second;
        // The reading has moved the room to the origin, so the lowest cell column and row are
        // needed to match its coordinates with the cells again.
        for (auto [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
        const layout::Rect b = layout::bounds(r.corners);
        int wrong = 0;
        // The grid reaches one cell beyond the room on each side, so points just outside are tried
        // as well. A single cell has b.x1 / s = 1 and is checked with 3 x 3 centres, one of them
        // inside.
        for (int x = minX - 1; x <= minX + b.x1 / s; ++x) {
            for (int y = minY - 1; y <= minY + b.y1 / s; ++y) {
                // Cell centres lie 250 from the nearest possible wall, so the rule that walls
                // count as inside never decides the answer.
                const Point centre{(x - minX) * s + s / 2, (y - minY) * s + s / 2};
                wrong += layout::contains(r.corners, centre) != (cells.count({x, y}) == 1);
            }
        }
        EXPECT_EQ(wrong, 0) << layout::cornersText(r.corners);
    }
    // Guards against a test that passes without testing: skipped rooms with holes must stay few,
    // and at least one room must have gone through the refusal branch.
    EXPECT_GT(traced, 800);
    EXPECT_GT(pinched, 0);
}

}  // namespace
