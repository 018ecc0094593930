// Properties every layout keeps, over random rooms of 0.3 to 50 m (fixed seed).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "layout/layout.h"
#include "rules_check.h"

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: x from 0 to
// 1200 and from 1200 to 2400 passes. Both corners must be ordered, x0 below x1 and y0 below y1.
bool overlap(const layout::Rect& p, const layout::Rect& q) {
    return p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
}

class RandomRooms : public ::testing::Test {
protected:
    std::vector<layout::Layout> layouts() {
        // The engine is local and seeded on each call, so every test sees the same 150 layouts
        // whichever test runs alone or first. The draws share one sequence: adding, removing or
        // reordering one changes the rooms after it.
        std::mt19937 random(20261216);
        std::uniform_int_distribution<int> side(layout::kMinSide, 50000), coin(0, 1), spacing(300, 1200), far(0, 2);
        std::vector<layout::Layout> all;
        for (int i = 0; i < 150; ++i) {
            layout::Input input;
            input.room = {side(random), side(random)};
            if (i % 3 == 0) input.room.width = std::min(input.room.width, 3000);  // narrow rooms too
            input.frame = coin(random) ? layout::Frame::Standard : layout::Frame::Reinforced;
            // The number drawn is cast straight to the enum, so the range of far has to follow the
            // enum's values.
            input.distance = static_cast<layout::Distance>(far(random));
            // Only the two explicit directions are drawn; Auto is not covered here.
            input.settings.mains =
                coin(random) ? layout::MainsDirection::AlongLength : layout::MainsDirection::AlongWidth;
            input.settings.barLength = coin(random) ? 3000 : 4000;
            // 0 asks for the cell's default. The layout's own input then holds the spacing really
            // used, which is why the tests read it from there.
            input.settings.hangerSpacing = coin(random) ? 0 : spacing(random);
            // computeLayout throws for input it refuses and nothing here catches it, so the ranges
            // drawn above must stay within what it accepts.
            all.push_back(layout::computeLayout(input));
        }
        return all;
    }
};

// Positions along the mains (u) and across them (v).
struct Local {
    // Lets one check serve both directions. With the mains along the width, the point (500, 1200)
    // has u = 1200 and v = 500.
    bool alongLength;
    int u(layout::Point p) const { return alongLength ? p.x : p.y; }
    int v(layout::Point p) const { return alongLength ? p.y : p.x; }
    int u0(const layout::Rect& r) const { return alongLength ? r.x0 : r.y0; }
    int u1(const layout::Rect& r) const { return alongLength ? r.x1 : r.y1; }
    int v0(const layout::Rect& r) const { return alongLength ? r.y0 : r.x0; }
    int v1(const layout::Rect& r) const { return alongLength ? r.y1 : r.x1; }
};

Local local(const layout::Layout& l) { return {l.input.settings.mains == layout::MainsDirection::AlongLength}; }

TEST_F(RandomRooms, HangersNeverFurtherApartThanTheSetting) {
    for (const layout::Layout& l : layouts()) {
        const Local f = local(l);
        const int a = l.input.settings.hangerSpacing;
        std::map<int, std::vector<int>> byMain;
        for (const auto& h : l.hangers) byMain[h.main].push_back(f.u(h.at));
        // Each main needs at least one hanger. This also stops the test before an index goes wrong
        // below; in a room without mains both sizes are 0 and the loop does nothing.
        ASSERT_EQ(byMain.size(), l.mains.size());
        for (auto& [main, at] : byMain) {
            const layout::Segment& m = l.mains[static_cast<std::size_t>(main)];
            std::sort(at.begin(), at.end());
            // Half the spacing, rounded up for odd values: 900 allows 450 from the main's end to
            // its first hanger, 325 allows 163.
            EXPECT_LE(at.front() - f.u(m.a), (a + 1) / 2);
            EXPECT_LE(f.u(m.b) - at.back(), (a + 1) / 2);
            for (std::size_t i = 1; i < at.size(); ++i) EXPECT_LE(at[i] - at[i - 1], a);
        }
    }
}

TEST_F(RandomRooms, SheetJointsRestOnTheFrame) {
    for (const layout::Layout& l : layouts()) {
        const Local f = local(l);
        const int U = f.alongLength ? l.input.room.length : l.input.room.width;
        const int V = f.alongLength ? l.input.room.width : l.input.room.length;
        std::set<int> rows, mains;
        for (const auto& r : l.rows) rows.insert(f.u(r.a));
        for (const auto& m : l.mains) mains.insert(f.v(m.a));
        auto onMain = [&](int v) {
            // The first main at or above v - 30 decides: if it lies beyond v + 30, no main is in
            // the window. A main at 1200 accepts edges from 1170 to 1230.
            auto it = mains.lower_bound(v - 30);
            return it != mains.end() && *it <= v + 30;
        };
        std::map<int, std::set<int>> endsByBand;
        for (const auto& p : l.sheetPieces) {
            for (int u : {f.u0(p.at), f.u1(p.at)}) {
                // Ends at the two walls are not joints between sheets, so they need no row and
                // stay out of the stagger check.
                if (u != 0 && u != U) {
                    EXPECT_TRUE(rows.count(u)) << "end joint at " << u << " off the carrying rows";
                    // Bands are keyed by their near edge, so the map runs across the room in
                    // order. The two pieces meeting at a joint add the same u, which the set keeps
                    // once.
                    endsByBand[f.v0(p.at)].insert(u);
                }
            }
            for (int v : {f.v0(p.at), f.v1(p.at)}) {
                // A wall, a main's 60 mm face, or the far wall guide's flange.
                EXPECT_TRUE(v == 0 || v == V || onMain(v) || V - v <= 27) << "long edge at " << v;
            }
            EXPECT_LE(p.length, layout::kSheetLength);
            EXPECT_LE(p.width, layout::kSheetWidth);
        }
        // Neighbouring bands never share an end joint.
        for (auto it = endsByBand.begin(); it != endsByBand.end(); ++it) {
            auto next = std::next(it);
            if (next == endsByBand.end()) break;
            for (int u : it->second) EXPECT_FALSE(next->second.count(u)) << "joints meet at " << u;
        }
    }
}

TEST_F(RandomRooms, SheetPiecesCoverTheRoomOnceAndFitTheirSheets) {
    for (const layout::Layout& l : layouts()) {
        // 64 bits, because a 50 x 50 m room is 2,500,000,000 square mm, more than a 32-bit int
        // holds. The products below are widened before multiplying for the same reason.
        std::int64_t area = 0;
        std::map<int, std::vector<layout::Rect>> bySheet;
        for (const auto& p : l.sheetPieces) {
            area += p.at.area();
            EXPECT_GE(p.at.x0, 0);
            EXPECT_GE(p.at.y0, 0);
            EXPECT_LE(p.at.x1, l.input.room.length);
            EXPECT_LE(p.at.y1, l.input.room.width);
            EXPECT_EQ(p.at.area(), std::int64_t(p.length) * p.width);
            bySheet[p.sheet].push_back({p.inSheet.x, p.inSheet.y, p.inSheet.x + p.length, p.inSheet.y + p.width});
        }
        // The sum alone would let an overlap hide a gap of equal size, hence the separate overlap
        // check on the pieces at the end.
        EXPECT_EQ(area, std::int64_t(l.input.room.length) * l.input.room.width);
        // Sheet numbers in use must match the count, so no sheet is counted without a piece cut
        // from it.
        EXPECT_EQ(static_cast<int>(bySheet.size()), l.sheets.sheets);
        for (const auto& [sheet, cuts] : bySheet) {
            for (std::size_t i = 0; i < cuts.size(); ++i) {
                EXPECT_TRUE(cuts[i].x0 >= 0 && cuts[i].y0 >= 0 && cuts[i].x1 <= layout::kSheetLength &&
                            cuts[i].y1 <= layout::kSheetWidth);
                for (std::size_t j = i + 1; j < cuts.size(); ++j) EXPECT_FALSE(overlap(cuts[i], cuts[j]));
            }
        }
        // Pieces of one band never overlap: each starts where the one before ended.
        for (std::size_t i = 1; i < l.sheetPieces.size(); ++i) {
            EXPECT_FALSE(overlap(l.sheetPieces[i - 1].at, l.sheetPieces[i].at));
        }
    }
}

TEST_F(RandomRooms, PiecesFitTheirBars) {
    for (const layout::Layout& l : layouts()) {
        // Rebuilds each bar's load from the pieces and compares it with what the packing reported.
        // A failed ASSERT leaves only this lambda; the test goes on with the next check.
        auto check = [](const layout::BarUse& use, const std::vector<std::pair<int, int>>& pieces) {
            std::vector<int> used(static_cast<std::size_t>(use.bars), 0);
            std::int64_t net = 0;
            for (auto [length, bar] : pieces) {
                // The bar number is checked before it indexes used.
                ASSERT_GE(bar, 0);
                ASSERT_LT(bar, use.bars);
                used[static_cast<std::size_t>(bar)] += length;
                net += length;
            }
            EXPECT_EQ(used, use.used);
            for (int u : used) EXPECT_LE(u, use.barLength);
            EXPECT_EQ(net, use.net);
        };
        // Main pieces and inserts are cut from the same profile and share one bar numbering, so
        // their loads must be added together; the guides have bars of their own.
        std::vector<std::pair<int, int>> profile, guide;
        for (const auto& p : l.mainPieces) profile.push_back({p.at.length(), p.bar});
        for (const auto& p : l.inserts) profile.push_back({p.at.length(), p.bar});
        for (const auto& p : l.guides) guide.push_back({p.at.length(), p.bar});
        check(l.mainProfile, profile);
        check(l.guideProfile, guide);
        EXPECT_EQ(l.guideProfile.net, 2 * std::int64_t(l.input.room.length + l.input.room.width));
    }
}

TEST_F(RandomRooms, MainsAreWholeAndTheirJointsStaggered) {
    for (const layout::Layout& l : layouts()) {
        const Local f = local(l);
        // How far along u each main has been laid. Every piece must start where the previous one
        // of its main ended, and the last must end at the main's far end.
        std::vector<int> reach(l.mains.size());
        for (std::size_t m = 0; m < l.mains.size(); ++m) reach[m] = f.u(l.mains[m].a);
        for (const auto& p : l.mainPieces) {
            const auto m = static_cast<std::size_t>(p.main);
            EXPECT_EQ(f.u(p.at.a), reach[m]);  // in order, no gap
            EXPECT_LE(p.at.length(), l.input.settings.barLength);
            reach[m] = f.u(p.at.b);
        }
        for (std::size_t m = 0; m < l.mains.size(); ++m) EXPECT_EQ(reach[m], f.u(l.mains[m].b));
        // A main in k pieces has k - 1 joints: 7 pieces in 3 mains make 4.
        EXPECT_EQ(l.joints.size(), l.mainPieces.size() - l.mains.size());
        std::map<int, std::set<int>> jointsByMain;
        for (const auto& j : l.joints) jointsByMain[j.main].insert(f.u(j.at));
        for (const auto& [main, at] : jointsByMain) {
            // Looking only at main + 1 compares each neighbouring pair once. Mains in one piece
            // have no entry and are passed over.
            const auto next = jointsByMain.find(main + 1);
            if (next == jointsByMain.end()) continue;
            for (int u : at) EXPECT_FALSE(next->second.count(u)) << "joints line up at " << u;
        }
        EXPECT_EQ(l.connectors.size(), l.rows.size() * l.mains.size());
        const auto& n = l.counts;
        // For 27 connectors, 21 hangers and 4 extensions: 216 + 42 + 16 = 274 with direct hangers,
        // 232 with spring ones, which take no such screw.
        EXPECT_EQ(n[layout::Screw9], 8 * n[layout::ConnectorPiece] + (l.springHangers ? 0 : 2) * n[layout::HangerPiece] +
                                         4 * n[layout::Extension]);
        EXPECT_EQ(n[layout::Anchor], n[layout::HangerPiece] * (l.springHangers ? 1 : 2));
    }
}

TEST_F(RandomRooms, TheCrewsRulesHoldForAnySettings) {
    // Any cell, direction, bar, hanger spacing and drop; the end gaps are checked above.
    for (const layout::Layout& l : layouts()) {
        SCOPED_TRACE(std::to_string(l.input.room.length) + " x " + std::to_string(l.input.room.width) + " a " +
                     std::to_string(l.input.settings.hangerSpacing) + " bar " + std::to_string(l.input.settings.barLength) +
                     (l.input.frame == layout::Frame::Standard ? " 1200" : " 600") +
                     (l.input.settings.mains == layout::MainsDirection::AlongLength ? " along" : " across"));
        // An empty string means no rule was broken; otherwise the failure prints the text
        // returned. The last argument is false only for spacings drawn from 300 to 324, as both
        // defaults, 900 and 1000, are above the limit.
        EXPECT_EQ(layout_check::brokenRule(l, false, l.input.settings.hangerSpacing >= 325), "");
    }
}

}  // namespace
