// The layout on rooms of any right-angled outline: a rectangle given as an outline is laid
// exactly as the rectangle, and every outline keeps the rectangle's invariants.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "layout/outline.h"

namespace {

using layout::Frame;
using layout::MainsDirection;
using layout::Outline;
using layout::Point;

// Lays rooms of many right-angled outlines and checks the result against the outline itself. One
// test compares a rectangle given as a room with the same rectangle given as corners; the rest
// start from corners through this helper, which leaves the room size unset. The fixture takes the
// hand-drawn and random shapes, normalizes them, lays each in several settings and passes corners
// and layout to a check. Small geometry helpers decide whether a sheet or profile lies inside the
// walls. The last tests pin down single rooms, refused outlines and the automatic choice of
// direction.
layout::Input outlineInput(const Outline& corners, Frame frame, MainsDirection mains, int bar = 3000) {
    layout::Input input;
    input.outline = corners;
    input.frame = frame;
    input.settings.mains = mains;
    input.settings.barLength = bar;
    return input;
}

// ---- a rectangle given as its outline -----------------------------------------------------------

TEST(OutlineLayout, RectangleGivenAsOutlineIsLaidAsTheRectangle) {
    // The sizes run from 300 mm strips to a large hall, with a square and both long and wide rooms
    // between. Two frames, three directions and two bars make 12 comparisons for each.
    const std::vector<layout::Room> rooms = {{300, 300},   {300, 5000},   {5000, 300},  {2500, 2500},
                                             {5000, 4000}, {3000, 10000}, {7300, 5150}, {30000, 20000}};
    for (const layout::Room& room : rooms)
        for (Frame frame : {Frame::Standard, Frame::Reinforced})
            for (MainsDirection mains : {MainsDirection::AlongLength, MainsDirection::AlongWidth, MainsDirection::Auto})
                for (int bar : {3000, 4000}) {
                    layout::Input rect;
                    rect.room = room;
                    rect.frame = frame;
                    rect.settings.mains = mains;
                    rect.settings.barLength = bar;
                    // Spring hangers and a drop, so the rods are compared too.
                    rect.distance = layout::Distance::Far;
                    rect.settings.drop = 700;
                    layout::Input asOutline = rect;
                    // The size is cleared so that it can only come from the corners; the room
                    // checks below expect it back, with length along x and width along y.
                    asOutline.room = {};
                    asOutline.outline = layout::rectangleOutline(room);
                    const layout::Layout r = layout::computeLayout(rect), o = layout::computeLayout(asOutline);
                    SCOPED_TRACE(std::to_string(room.length) + "x" + std::to_string(room.width) +
                                 " c=" + std::to_string(r.mainSpacing) + " mains " + std::to_string(int(mains)) +
                                 " bar " + std::to_string(bar));
                    EXPECT_EQ(o.counts, r.counts);
                    // When Auto is asked for, the layout's own settings hold the direction it
                    // took, so both forms must have chosen alike.
                    EXPECT_EQ(o.input.settings.mains, r.input.settings.mains);
                    EXPECT_EQ(o.input.room.length, room.length);
                    EXPECT_EQ(o.input.room.width, room.width);
                    EXPECT_EQ(o.mainProfile.bars, r.mainProfile.bars);
                    EXPECT_EQ(o.mainProfile.net, r.mainProfile.net);
                    EXPECT_DOUBLE_EQ(o.mainProfile.wastePercent, r.mainProfile.wastePercent);
                    EXPECT_EQ(o.guideProfile.bars, r.guideProfile.bars);
                    EXPECT_DOUBLE_EQ(o.guideProfile.wastePercent, r.guideProfile.wastePercent);
                    EXPECT_EQ(o.sheets.sheets, r.sheets.sheets);
                    EXPECT_EQ(o.sheets.net, r.sheets.net);
                    EXPECT_DOUBLE_EQ(o.sheets.wastePercent, r.sheets.wastePercent);
                    EXPECT_EQ(o.rods.length, r.rods.length);
                    EXPECT_EQ(o.rods.count, r.rods.count);
                    EXPECT_EQ(o.screws25, r.screws25);
                    // Not only the counts: the frame and the sheets lie in the same places. (The
                    // guides go round the outline, so the last two walls start at the other end.)
                    EXPECT_EQ(o.mains, r.mains);
                    EXPECT_EQ(o.rows, r.rows);
                    EXPECT_EQ(o.mainPieces, r.mainPieces);
                    EXPECT_EQ(o.inserts, r.inserts);
                    EXPECT_EQ(o.connectors, r.connectors);
                    EXPECT_EQ(o.hangers, r.hangers);
                    EXPECT_EQ(o.joints, r.joints);
                    EXPECT_EQ(o.sheetPieces, r.sheetPieces);
                }
}

// ---- the invariants on other outlines ------------------------------------------------------------

Outline staircase(int steps, int tread, int rise) {
    // Up the steps along the bottom-right, then straight back: 2·steps + 2 walls.
    Outline c{{0, 0}};
    // Each step adds the end of its tread and then the top of its riser. With steps = 2, tread =
    // 650 and rise = 700 the corners are (0, 0), (650, 0), (650, 700), (1300, 700), (1300, 1400)
    // and (0, 1400). The wall back to the first corner is implied, as in every outline here.
    int x = 0, y = 0;
    for (int i = 0; i < steps; ++i) {
        x += tread;
        c.push_back({x, y});
        y += rise;
        c.push_back({x, y});
    }
    c.push_back({0, y});
    return c;
}

struct Shape {
    std::string name;
    Outline corners;
};

// Columns of random widths and heights side by side on one floor (fixed seed): pits, steps and
// towers, with walls anywhere against the grid.
std::vector<Shape> histograms() {
    // One generator feeds all the draws in turn, so adding or reordering a draw changes every
    // later room. The standard fixes the engine's numbers but not how the distributions map them,
    // so another standard library may give other rooms.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> columns(2, 6), width(300, 5000), height(300, 9000);
    std::vector<Shape> out;
    for (int k = 0; k < 16; ++k) {
        // Column i spans x[i] to x[i + 1] at height h[i], so x holds one entry more than h.
        std::vector<int> x{0}, h;
        for (int i = columns(random); i > 0; --i) {
            x.push_back(x.back() + width(random));
            // Neighbouring tops differ by the wall between two columns. Heights are drawn again
            // until that wall is at least 300 mm, since shorter walls are refused.
            int next = height(random);
            while (!h.empty() && std::abs(next - h.back()) < 300) next = height(random);
            h.push_back(next);
        }
        Outline c{{0, 0}, {x.back(), 0}};
        // The floor runs left to right, so the tops come back right to left. Widths 1000 and 2000
        // with heights 500 and 900 give (0, 0), (3000, 0), (3000, 900), (1000, 900), (1000, 500),
        // (0, 500). The index is unsigned, so it is tested before it is lowered and the loop ends
        // after column 0.
        for (std::size_t i = h.size(); i-- > 0;) {
            c.push_back({x[i + 1], h[i]});
            c.push_back({x[i], h[i]});
        }
        const layout::OutlineReading r = layout::outlineFromCorners(c);
        // A refused outline is dropped here without a failure; SheetsCoverTheRoomExactlyOnce
        // counts the rooms so that a loss is noticed.
        if (!r.error) out.push_back({"columns " + std::to_string(k), r.corners});
    }
    return out;
}

std::vector<Shape> shapes() {
    std::vector<Shape> all = {
        // 6 x 4 m with 2.5 x 1.5 m cut out of a corner.
        {"L 6x4", {{0, 0}, {6000, 0}, {6000, 2500}, {3500, 2500}, {3500, 4000}, {0, 4000}}},
        // 20 x 15 m with 8 x 6 m cut out of a corner.
        {"L 20x15", {{0, 0}, {20000, 0}, {20000, 9000}, {12000, 9000}, {12000, 15000}, {0, 15000}}},
        // Its inner corner on a main line, a band edge and a row line.
        {"L on the grid", {{0, 0}, {6000, 0}, {6000, 2400}, {3500, 2400}, {3500, 4800}, {0, 4800}}},
        {"T", {{2000, 0}, {4350, 0}, {4350, 3100}, {7000, 3100}, {7000, 5000}, {0, 5000}, {0, 3100}, {2000, 3100}}},
        {"U", {{0, 0}, {9000, 0}, {9000, 7000}, {6200, 7000}, {6200, 2300}, {2700, 2300}, {2700, 7000}, {0, 7000}}},
        {"U open along y",
         {{0, 0}, {8000, 0}, {8000, 2000}, {1900, 2000}, {1900, 5100}, {8000, 5100}, {8000, 7300}, {0, 7300}}},
        {"Z", {{0, 0}, {5000, 0}, {5000, 2600}, {9100, 2600}, {9100, 6000}, {3700, 6000}, {3700, 3450}, {0, 3450}}},
        {"stepped", {{0, 0}, {3333, 0}, {3333, 777}, {6100, 777}, {6100, 2950}, {8200, 2950}, {8200, 5400}, {0, 5400}}},
        {"narrow bend", {{0, 0}, {1100, 0}, {1100, 4000}, {5000, 4000}, {5000, 4900}, {0, 4900}}},
        {"staircase 64 walls", staircase(31, 650, 700)},
    };
    for (Shape& s : histograms()) all.push_back(std::move(s));
    return all;
}

// Whether no wall of the outline passes through the open inside of the rectangle.
bool noWallThrough(const Outline& c, const layout::Rect& r) {
    // The remainder joins the last corner to the first, so the closing wall is tested too.
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Point a = c[i], b = c[(i + 1) % c.size()];
        if (a.y == b.y) {
            // All comparisons are strict, so a wall along an edge of the rectangle does not count.
            // For a rectangle 0..1200 by 0..2500, a wall on y = 2500 is allowed, while one on y =
            // 2400 from x = 1000 to 2000 cuts it.
            if (r.y0 < a.y && a.y < r.y1 && std::max(a.x, b.x) > r.x0 && std::min(a.x, b.x) < r.x1) return false;
        } else if (r.x0 < a.x && a.x < r.x1 && std::max(a.y, b.y) > r.y0 && std::min(a.y, b.y) < r.y1) {
            return false;
        }
    }
    return true;
}

// A rectangle inside a right-angled outline: its corners and centre in it, no wall through it.
bool rectInside(const Outline& c, const layout::Rect& r) {
    // Corners may lie on walls, as sheets reach right up to them. The centre is needed for a
    // rectangle that fills a notch: in the shape U, 2700..6200 by 2300..7000 has all its corners
    // on the outline and no wall through it, and only its centre, (4450, 4650), is outside.
    for (Point p : {Point{r.x0, r.y0}, Point{r.x1, r.y0}, Point{r.x0, r.y1}, Point{r.x1, r.y1},
                    Point{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}})
        if (!layout::contains(c, p)) return false;
    return noWallThrough(c, r);
}

// A segment inside: its ends and middle in the outline, no wall across it.
bool lineInside(const Outline& c, const layout::Segment& s) {
    // The middle plays the part of the centre above: a segment bridging a notch from wall to wall
    // has both ends on the outline and crosses nothing.
    for (Point p : {s.a, s.b, Point{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2}})
        if (!layout::contains(c, p)) return false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Point a = c[i], b = c[(i + 1) % c.size()];
        // A wall across the segment's open inside.
        if (s.a.y == s.b.y && a.x == b.x && s.a.x < a.x && a.x < s.b.x && std::min(a.y, b.y) < s.a.y &&
            s.a.y < std::max(a.y, b.y))
            return false;
        // Both crossing tests expect the segment to run from the lower coordinate to the higher;
        // the other way round the range is empty and no crossing is found. Touching the end of a
        // wall, or running along one, is not a crossing.
        if (s.a.x == s.b.x && a.y == b.y && s.a.y < a.y && a.y < s.b.y && std::min(a.x, b.x) < s.a.x &&
            s.a.x < std::max(a.x, b.x))
            return false;
    }
    return true;
}

// Runs one check over the whole set of shapes, so that each invariant is written once. The check
// is called as check(corners, layout), with the normalized corners, and its failures carry the
// shape and settings through the trace.
class OutlineInvariants : public ::testing::Test {
protected:
    // Every shape in both directions and both cells, with both bars and a close hanger spacing.
    template <typename Check>
    void forEachLayout(Check check) {
        for (const Shape& shape : shapes()) {
            // The checks compare coordinates directly with the layout's, so they must get the
            // corners in the normalized position and not as drawn.
            const Outline corners = layout::normalized(shape.corners);
            // A fatal failure returns from this function only, which skips the remaining shapes;
            // the test body that called it goes on.
            ASSERT_FALSE(layout::checkOutline(corners)) << shape.name;
            for (Frame frame : {Frame::Standard, Frame::Reinforced})
                for (MainsDirection mains : {MainsDirection::AlongLength, MainsDirection::AlongWidth})
                    for (int bar : {3000, 4000}) {
                        layout::Input input = outlineInput(corners, frame, mains, bar);
                        // The closer spacing is tied to the longer bar and not given a loop of its
                        // own, which keeps it to eight layouts a shape.
                        if (bar == 4000) input.settings.hangerSpacing = 600;
                        SCOPED_TRACE(shape.name + (frame == Frame::Standard ? " 1200" : " 600") +
                                     (mains == MainsDirection::AlongLength ? " along x" : " along y") + " bar " +
                                     std::to_string(bar));
                        check(corners, layout::computeLayout(input));
                    }
        }
    }
};

TEST_F(OutlineInvariants, SheetsCoverTheRoomExactlyOnce) {
    ASSERT_EQ(histograms().size(), 16u);  // every random shape is a room
    forEachLayout([](const Outline& corners, const layout::Layout& l) {
        std::int64_t sum = 0;
        for (const auto& p : l.sheetPieces) {
            sum += p.at.area();
            EXPECT_TRUE(rectInside(corners, p.at)) << p.at.x0 << "," << p.at.y0 << " " << p.at.x1 << "," << p.at.y1;
            EXPECT_LE(p.length, layout::kSheetLength);
            EXPECT_LE(p.width, layout::kSheetWidth);
        }
        // Three facts together give exact cover: every piece lies inside, the areas add up to the
        // room's, and no two pieces overlap. The sum alone would miss a gap balanced by an
        // overlap. For L 6x4 it is 24 m² less 3.75 m², or 20 250 000 mm².
        EXPECT_EQ(sum, layout::area(corners));
        EXPECT_EQ(l.sheets.net, layout::area(corners));
        std::vector<layout::Rect> rects;
        for (const auto& p : l.sheetPieces) rects.push_back(p.at);
        // Sorting by the left edge lets the inner loop stop at the first piece that starts at or
        // beyond the right edge of piece i, since all later ones start there or further on.
        std::sort(rects.begin(), rects.end(), [](const auto& p, const auto& q) { return p.x0 < q.x0; });
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size() && rects[j].x0 < rects[i].x1; ++j) {
                const auto &p = rects[i], &q = rects[j];
                // The loop has already settled the overlap in x, so y decides. Strict signs let
                // pieces share an edge: 0..1200 and 1200..2400 do not overlap.
                EXPECT_FALSE(p.y0 < q.y1 && q.y0 < p.y1) << "overlap at " << q.x0 << "," << q.y0;
            }
    });
}

TEST_F(OutlineInvariants, SheetEndJointsLieOnARowAcrossThem) {
    forEachLayout([](const Outline&, const layout::Layout& l) {
        const bool alongX = l.input.settings.mains == MainsDirection::AlongLength;
        // u runs along the mains and v across them, so the rest of the test reads the same in both
        // directions.
        auto u = [&](Point p) { return alongX ? p.x : p.y; };
        auto v = [&](Point p) { return alongX ? p.y : p.x; };
        for (const auto& p : l.sheetPieces)
            for (const auto& q : l.sheetPieces) {
                // pEnd is the corner of p at its far end along the mains and its low side across
                // them; pFar has the same u at the high side. Together they span the end edge of
                // p.
                const Point pEnd = alongX ? Point{p.at.x1, p.at.y0} : Point{p.at.x0, p.at.y1};
                const Point pFar = {p.at.x1, p.at.y1};
                const Point qStart = {q.at.x0, q.at.y0};
                // A pair counts as a joint only if q starts where p ends and both have the same
                // two sides across the mains. Pieces of different widths that meet are passed
                // over.
                if (u(pEnd) != u(qStart) || v(qStart) != v(Point{p.at.x0, p.at.y0}) ||
                    v(pFar) != v(Point{q.at.x1, q.at.y1}))
                    continue;
                // p and q meet end to end in one sub-band: a row under the whole joint.
                const bool onRow = std::any_of(l.rows.begin(), l.rows.end(), [&](const layout::Segment& r) {
                    // The row must cover the whole joint by itself: for a joint at u = 2500 across
                    // 1200..2400, it lies at 2500, starts at 1200 or before and ends at 2400 or
                    // after. The test counts on a row's a being its lower end.
                    return u(r.a) == u(pEnd) && v(r.a) <= v(qStart) && v(pFar) <= v(r.b);
                });
                EXPECT_TRUE(onRow) << "joint at " << u(pEnd) << " across " << v(qStart) << ".." << v(pFar);
            }
    });
}

TEST_F(OutlineInvariants, ProfilesInsideTheRoomAndFitTheirBars) {
    forEachLayout([](const Outline& corners, const layout::Layout& l) {
        const int bar = l.input.settings.barLength;
        for (const auto& p : l.mainPieces) {
            EXPECT_TRUE(lineInside(corners, p.at));
            EXPECT_LE(p.at.length(), bar);
            EXPECT_GT(p.at.length(), 0);
        }
        for (const auto& p : l.inserts) {
            EXPECT_TRUE(lineInside(corners, p.at));
            EXPECT_LE(p.at.length(), bar);
            EXPECT_GE(p.at.length(), 150);
        }
        // Main pieces and inserts can share a bar, so both are added to the same totals before any
        // is compared with the bar length. Each piece's bar is an index into this vector and must
        // stay below the number of bars bought.
        std::vector<int> used(static_cast<std::size_t>(l.mainProfile.bars));
        for (const auto& p : l.mainPieces) used[static_cast<std::size_t>(p.bar)] += p.at.length();
        for (const auto& p : l.inserts) used[static_cast<std::size_t>(p.bar)] += p.at.length();
        for (int u : used) EXPECT_LE(u, bar);
        // Every connector where its row and its main cross.
        for (const auto& c : l.connectors) {
            const auto& r = l.rows[static_cast<std::size_t>(c.row)];
            const auto& m = l.mains[static_cast<std::size_t>(c.main)];
            // Rows and mains run parallel to an axis, so the box between their ends is the line
            // itself: for a main from (5, 1200) to (8995, 1200) it leaves only y = 1200. Passing
            // both tests puts the connector on both lines.
            EXPECT_TRUE(r.a.x <= c.at.x && c.at.x <= r.b.x && r.a.y <= c.at.y && c.at.y <= r.b.y);
            EXPECT_TRUE(m.a.x <= c.at.x && c.at.x <= m.b.x && m.a.y <= c.at.y && c.at.y <= m.b.y);
        }
        // The guides go round the walls once.
        std::int64_t guides = 0;
        for (const auto& g : l.guides) guides += g.at.length();
        // Only the total is compared. For L 6x4 the walls are 6000 + 2500 + 2500 + 1500 + 3500 +
        // 4000 = 20 000 mm, the same as round the full rectangle.
        EXPECT_EQ(guides, layout::perimeter(corners));
        EXPECT_EQ(l.counts[layout::Sheet], l.sheets.sheets);
    });
}

TEST_F(OutlineInvariants, HangersAlongEveryMain) {
    forEachLayout([](const Outline&, const layout::Layout& l) {
        const bool alongX = l.input.settings.mains == MainsDirection::AlongLength;
        auto u = [&](Point p) { return alongX ? p.x : p.y; };
        const int a = l.input.settings.hangerSpacing;
        std::map<int, std::vector<int>> byMain;
        for (const auto& h : l.hangers) byMain[h.main].push_back(u(h.at));
        // A main without hangers gets no entry in the map, so the sizes would differ. It also
        // means that each list below has at least one hanger, which front and back need.
        ASSERT_EQ(byMain.size(), l.mains.size());
        for (auto& [main, at] : byMain) {
            const layout::Segment& m = l.mains[static_cast<std::size_t>(main)];
            // The gaps are taken between neighbours, so the positions must be in order along the
            // main first.
            std::sort(at.begin(), at.end());
            EXPECT_GE(at.front(), u(m.a));
            EXPECT_LE(at.back(), u(m.b));
            // The end stretches keep to the same limit as the gaps: with a spacing of 600 the
            // first hanger stands at most 600 from the start of its main and the last at most 600
            // from its end.
            EXPECT_LE(at.front() - u(m.a), a);
            EXPECT_LE(u(m.b) - at.back(), a);
            for (std::size_t i = 1; i < at.size(); ++i) EXPECT_LE(at[i] - at[i - 1], a);
        }
    });
}

// ---- particular rooms -------------------------------------------------------------------------------

TEST(OutlineLayout, MainLeavingAndReenteringTheRoomIsTwoMains) {
    // U open at the top: the notch 2700..6200 wide, 4500 deep; mains along x at 1200, 2400, ...
    const Outline u = {{0, 0},       {9000, 0},    {9000, 7000}, {6200, 7000},
                       {6200, 2500}, {2700, 2500}, {2700, 7000}, {0, 7000}};
    const layout::Layout l = layout::computeLayout(outlineInput(u, Frame::Standard, MainsDirection::AlongLength));
    std::map<int, std::vector<layout::Segment>> byLine;
    // Parts of one main line share their y, so a line broken by the notch shows as two segments
    // under one key, in the order in which the layout lists them.
    for (const auto& m : l.mains) byLine[m.a.y].push_back(m);
    // Reading a missing key with [] would add an empty list, so the lines are looked up first.
    ASSERT_TRUE(byLine.contains(1200) && byLine.contains(3600));
    // This line passes under the notch and meets only the outer walls, so it stays whole, from 0 +
    // 5 to 9000 - 5.
    EXPECT_EQ(byLine[1200], (std::vector<layout::Segment>{{{5, 1200}, {8995, 1200}}}));
    // Across the arms: each 5 mm off its walls.
    EXPECT_EQ(byLine[3600], (std::vector<layout::Segment>{{{5, 3600}, {2695, 3600}}, {{6205, 3600}, {8995, 3600}}}));
    // 2400 runs 100 under the notch's floor: cut away under it, so it ends at the notch's corners.
    EXPECT_EQ(byLine[2400], (std::vector<layout::Segment>{{{5, 2400}, {2700, 2400}}, {{6200, 2400}, {8995, 2400}}}));
}

TEST(OutlineLayout, CornersEitherWayRoundAndAnywhereGiveOneLayout) {
    const Outline l = {{0, 0}, {6000, 0}, {6000, 2500}, {3500, 2500}, {3500, 4000}, {0, 4000}};
    Outline turned(l.rbegin(), l.rend());
    // Besides running the other way round, the copy is moved by 1000 and -700, so some of its
    // coordinates are negative.
    for (Point& p : turned) p = {p.x + 1000, p.y - 700};
    for (MainsDirection mains : {MainsDirection::AlongLength, MainsDirection::AlongWidth, MainsDirection::Auto}) {
        const layout::Layout a = layout::computeLayout(outlineInput(l, Frame::Standard, mains));
        const layout::Layout b = layout::computeLayout(outlineInput(turned, Frame::Standard, mains));
        EXPECT_EQ(b.counts, a.counts);
        // The layout's input carries the outline after normalizing; the reversed and shifted
        // corners must come out as the very same list, starting corner included.
        EXPECT_EQ(b.input.outline, a.input.outline);
        EXPECT_EQ(b.input.room.length, 6000);
        EXPECT_EQ(b.input.room.width, 4000);
        EXPECT_EQ(b.sheetPieces, a.sheetPieces);
    }
}

TEST(OutlineLayout, RefusedOutlinesAreNotLaid) {
    // In the third outline the wall on x = 2000, from y = 3000 down to -1000, cuts the first wall
    // at (2000, 0).
    const std::vector<Outline> refused = {
        {{0, 0}, {5000, 0}, {5000, 4000}},                                           // three walls
        {{0, 0}, {5000, 0}, {5000, 200}, {0, 200}},                                  // walls under 0.3 m
        {{0, 0}, {4000, 0}, {4000, 3000}, {2000, 3000}, {2000, -1000}, {0, -1000}},  // walls crossing
    };
    for (const Outline& o : refused) {
        // checkOutline returns something that tests true when it refuses. The corners go in as
        // written, and computeLayout must refuse the same ones by throwing.
        ASSERT_TRUE(layout::checkOutline(o));
        EXPECT_THROW(layout::computeLayout(outlineInput(o, Frame::Standard, MainsDirection::Auto)),
                     std::invalid_argument);
    }
}

TEST(OutlineLayout, AutoKeepsTheDirectionWithFewerSheets) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const Outline c = layout::normalized(shape.corners);
        const layout::Layout x = layout::computeLayout(outlineInput(c, Frame::Reinforced, MainsDirection::AlongLength));
        const layout::Layout y = layout::computeLayout(outlineInput(c, Frame::Reinforced, MainsDirection::AlongWidth));
        const layout::Layout a = layout::computeLayout(outlineInput(c, Frame::Reinforced, MainsDirection::Auto));
        // The settings in the result name the direction taken, so this flag is what still tells
        // that the choice was automatic.
        EXPECT_TRUE(a.autoMains);
        // The counts must be those of the direction the layout says it took, which ties the
        // reported direction to the parts.
        EXPECT_EQ(a.counts, a.input.settings.mains == MainsDirection::AlongLength ? x.counts : y.counts);
        // Only the number of sheets is held to the smaller one. When both directions need the same
        // number, either choice passes.
        EXPECT_EQ(a.sheets.sheets, std::min(x.sheets.sheets, y.sheets.sheets));
    }
}

}  // namespace
