// Rooms computed by hand. Names: U is the room along the mains, V across them; c the main
// spacing, b the carrying spacing (500), a the largest hanger gap, Lm = U - 10 a main's length.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/bar_packing.h"
#include "layout/layout.h"
#include "rules_check.h"

namespace {

using layout::Frame;
using layout::MainsDirection;

constexpr std::int64_t kAny = -1;  // not worked out by hand for that room

struct Counts {
    std::int64_t sheet, mainProfile, guideProfile, extension, connector, hanger, screw25, screw9, anchor, dowelNail;
};

struct Case {
    const char* name;
    layout::Room room;
    Frame frame;
    MainsDirection mains;
    std::vector<int> mainsAt;  // the mains' offsets across the room
    int rows, inserts;
    Counts counts;
};

std::vector<int> mainOffsets(const layout::Layout& l) {
    std::vector<int> at;
    const bool alongLength = l.input.settings.mains == MainsDirection::AlongLength;
    for (const layout::Segment& m : l.mains) at.push_back(alongLength ? m.a.y : m.a.x);
    return at;
}

// clang-format off
const std::vector<Case> kRooms = {
    // 5 x 4 m, 1200 cell. Bands 1200, 1200, 1200, 400 (no sliver: the grid stays at the start
    // wall); mains at 1200, 2400, 3600, Lm = 4990 from 5 to 4995. Rows at 500..4500: 9; the far
    // wall 500 from the last (b, no row added); connectors 27; inserts 1165, 1140, 1140, 365: 36.
    // Joints clear of the rows by 150: the first main's farthest within a bar of 5 is 2850 (3000
    // is a row): 2845 + 2145. The second keeps 900 from 2850, so 1850; 4995 - 1850 > 3000, so one
    // more, the farthest that leaves a 300 end piece and clears the row at 4500: 4695
    // (1845 + 2845 + 300). The third as the first: 4 joints.
    // Hangers (a = 900): the first main's joint takes one 100 before it at 2750 (2950 is 50 from a
    // row); from the virtual end 450 before the main's end to 2750, three (353, 1152, 1951 -> 1900
    // clear of 2000); from 2750 to 450 past the far end, two would need one at 4545..4548, inside
    // the row at 4500's 100 mm, so three: 7. The second: 1750 and 4795 beside its joints and five
    // more: 7. 21 hangers, direct (nothing chosen): 42 anchors.
    // ПП: 2845 x3, 2145 x2, 1845, 300 and the inserts, first-fit decreasing: 19 bars.
    // ПН: 3000 + 2000 twice, 3000 + 1000 twice: 6 bars. Dowels a piece: 50 from each end and at
    // most 500 apart: 3000: 7, 2000: 5, 1000: 3: 2 * 12 + 2 * 10 = 44.
    // Sheets as before: 7; screws 25 as before: 455. Screws 9: 8*27 + 2*21 + 4*4 = 274.
    {"5x4 standard", {5000, 4000}, Frame::Standard, MainsDirection::AlongLength, {1200, 2400, 3600}, 9, 36,
     {7, 19, 6, 4, 27, 21, 455, 274, 42, 44}},
    // 5 x 4 m, 600 cell: mains at 600..3600 (6), joints as above, alternating: 3 + 3*2 = 9.
    // Connectors 54; inserts 565, 540 x5, 365 a row: 63. Hangers (a = 1000): mains with one joint
    // 316, 1127, 1900, 2750, 3665, 4600 (6), mains with two as the standard cell's second (7): 39.
    // ПП 23 bars. Screws 25 as before: 521. Screws 9: 8*54 + 2*39 + 4*9 = 546.
    {"5x4 reinforced", {5000, 4000}, Frame::Reinforced, MainsDirection::AlongLength,
     {600, 1200, 1800, 2400, 3000, 3600}, 9, 63, {7, 23, 6, 9, 54, 39, 521, 546, 78, 44}},
    // 10 x 10 m, 1200 cell: mains 1200..9600 (8); joints 2850, 5850, 8850 and 1850, 4850, 7850
    // (each a bar's reach back to the window before a row, 1000 from the neighbours'): 24. Rows
    // 500..9500: 19; connectors 152; inserts 171. Hangers 13 and 14 a main: 108. ПН: each wall
    // 3000 x3 + 1000: 14 bars; dowels 4 * (3*7 + 3) = 96. Sheets and screws 25 as before.
    // Screws 9: 8*152 + 2*108 + 4*24 = 1528.
    {"10x10 standard", {10000, 10000}, Frame::Standard, MainsDirection::AlongLength,
     {1200, 2400, 3600, 4800, 6000, 7200, 8400, 9600}, 19, 171, {34, 104, 14, 24, 152, 108, 2380, 1528, 216, 96}},
    // 10 x 10 m, 600 cell: 16 mains, 48 joints, connectors 304, inserts 323; hangers 11 a main:
    // 176. Screws 9: 8*304 + 2*176 + 4*48 = 2976.
    {"10x10 reinforced", {10000, 10000}, Frame::Reinforced, MainsDirection::AlongLength,
     {600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400, 6000, 6600, 7200, 7800, 8400, 9000, 9600}, 19, 323,
     {34, 118, 14, 48, 304, 176, 2716, 2976, 352, 96}},
    // 5.05 x 1.85 m, 600 cell: the row at 5000 is 50 from the far wall and dropped; the wall then
    // stands 550 from the row at 4500, over b, so a row halfway at 4775: 10 rows. Mains 600, 1200
    // (1800 would leave a 15 mm insert); inserts 565, 540, 615: 30. Joints 2850 | 1850 and 4350
    // (4695 would be 80 from the row at 4775): 3. Hangers 6 + 7: 13. ПП 10 bars.
    // ПН: 3000+2050 twice, 1850 twice: 6; dowels 2*(7+5) + 2*5 = 34. Sheets: 5.
    {"far wall 50 mm past a row", {5050, 1850}, Frame::Reinforced, MainsDirection::AlongLength, {600, 1200}, 10, 30,
     {5, 10, 6, 3, 20, 13, kAny, 8 * 20 + 2 * 13 + 4 * 3, 26, 34}},
    // 2.4 x 2 m: a main (Lm = 2390) shorter than a bar: one piece, no joint. Rows 500..2000: 4;
    // inserts 1165 and 765: 8. Hangers: three evenly from 5 - 450 to 2395 + 450, clear of the
    // rows: 377, 1200, 2100. ПП 5 bars, ПН 4. Dowels 2*6 + 2*5 = 22. Sheets 2, screws 25: 84.
    {"shorter than a bar", {2400, 2000}, Frame::Standard, MainsDirection::AlongLength, {1200}, 4, 8,
     {2, 5, 4, 0, 4, 3, 84, 8 * 4 + 2 * 3, 6, 22}},
    // 4 x 0.9 m: one band narrower than c, no main: inserts span wall to wall (890, within a),
    // 7 rows, 3 bars; no connector, hanger or joint. Sheets 2. ПН 4 bars; dowels 2*(7+3) + 2*3 = 26.
    {"narrower than a band", {4000, 900}, Frame::Standard, MainsDirection::AlongLength, {}, 7, 7,
     {2, 3, 4, 0, 0, 0, kAny, 0, 0, 26}},
    // 4 x 1 m: rows wall to wall would span 990, over a = 900: one main along the middle, at 500.
    // Lm = 3990: 2845 + 1145, one joint; rows 500..3500: 7, inserts 465 twice a row: 14, 7
    // connectors. ПП: the two main pieces and 14 inserts (2845 + 1145 + 14 * 465 = 10500): 4 bars.
    {"wall to wall over a", {4000, 1000}, Frame::Standard, MainsDirection::AlongLength, {500}, 7, 14,
     {2, 4, 4, 1, 7, kAny, kAny, kAny, kAny, 26}},
    // 5 x 4 m with the mains along the width: U = 4000, V = 5000. From the start wall the bands
    // would leave a 200 strip, so the grid moves by the smallest shift that leaves none: 300
    // (bands 300, 1200 x3, 1100). Mains at 300, 1500, 2700, 3900; Lm = 3990: 2845 + 1145 and
    // 1845 + 2145: 4 joints. Rows 500..3500: 7; inserts 265, 1140 x3, 1065: 35. Hangers 5 + 6,
    // twice: 22. ПП 20 bars. Sheets: the 300 and 1100 bands cut from their own sheets: 9.
    {"mains along the width", {5000, 4000}, Frame::Standard, MainsDirection::AlongWidth,
     {300, 1500, 2700, 3900}, 7, 35, {9, 20, 6, 4, 28, 22, kAny, 8 * 28 + 2 * 22 + 4 * 4, 44, 44}},
};
// clang-format on

TEST(LayoutRooms, CountsAndPlacesComputedByHand) {
    for (const Case& c : kRooms) {
        SCOPED_TRACE(c.name);
        layout::Input input;
        input.room = c.room;
        input.frame = c.frame;
        input.settings.mains = c.mains;
        const layout::Layout l = layout::computeLayout(input);
        EXPECT_EQ(mainOffsets(l), c.mainsAt);
        EXPECT_EQ(l.rows.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(l.inserts.size(), static_cast<std::size_t>(c.inserts));
        const std::array<std::int64_t, 10> want = {
            c.counts.sheet,  c.counts.mainProfile, c.counts.guideProfile, c.counts.extension, c.counts.connector,
            c.counts.hanger, c.counts.screw25,     c.counts.screw9,       c.counts.anchor,    c.counts.dowelNail};
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (want[i] == kAny) continue;
            EXPECT_EQ(l.counts[i], want[i]) << "material " << i;
        }
    }
}

TEST(LayoutRooms, PiecesOfTheFirstRoom) {
    layout::Input input;
    input.room = {5000, 4000};
    input.settings.mains = MainsDirection::AlongLength;
    const layout::Layout l = layout::computeLayout(input);
    // Joints 150 before a row, the second main's 900 from its neighbours', a 300 end piece.
    std::vector<int> lengths;
    for (const auto& p : l.mainPieces) lengths.push_back(p.at.length());
    EXPECT_EQ(lengths, (std::vector<int>{2845, 2145, 1845, 2845, 300, 2845, 2145}));
    EXPECT_EQ(l.joints[0].at, (layout::Point{2850, 1200}));
    EXPECT_EQ(l.joints[1].at, (layout::Point{1850, 2400}));
    EXPECT_EQ(l.joints[2].at, (layout::Point{4695, 2400}));
    // The first main's hangers: the joint's at 2750, the rest even and clear of the rows.
    std::vector<int> first;
    for (const auto& h : l.hangers)
        if (h.main == 0) first.push_back(h.at.x);
    EXPECT_EQ(first, (std::vector<int>{353, 1152, 1900, 2750, 3400, 4100, 4771}));
    // The first row's inserts run face to face.
    EXPECT_EQ(l.inserts[0].at, (layout::Segment{{500, 5}, {500, 1170}}));
    EXPECT_EQ(l.inserts[3].at, (layout::Segment{{500, 3630}, {500, 3995}}));
    EXPECT_EQ(l.connectors[0].at, (layout::Point{500, 1200}));
    // The odd band starts with 1500; its 1000 offcut closes the band at the far wall.
    EXPECT_EQ(l.sheetPieces[2].at, (layout::Rect{0, 1200, 1500, 2400}));
    EXPECT_EQ(l.sheetPieces[4].at, (layout::Rect{4000, 1200, 5000, 2400}));
    EXPECT_EQ(l.sheetPieces[4].sheet, l.sheetPieces[2].sheet);
    EXPECT_EQ(l.sheetPieces[4].inSheet, (layout::Point{1500, 0}));
    EXPECT_EQ(l.guideProfile.net, 18000);
    // The 4 m wall at x = 0 in 3000 + 1000: dowels 50 from each end, at most 500 apart.
    std::vector<int> wall;
    for (const auto& d : l.dowels)
        if (d.x == 0) wall.push_back(d.y);
    EXPECT_EQ(wall, (std::vector<int>{50, 533, 1016, 1500, 1983, 2466, 2950, 3050, 3500, 3950}));
}

TEST(LayoutRooms, EndJointNearTheFarWallMovesBackOneRow) {
    // 5050 along the mains: a joint at 5000 would leave a 50 mm piece, so it moves back a row.
    layout::Input input;
    input.room = {5050, 1850};
    input.frame = Frame::Reinforced;
    input.settings.mains = MainsDirection::AlongLength;
    const layout::Layout l = layout::computeLayout(input);
    std::vector<int> ends;
    for (const auto& p : l.sheetPieces)
        if (p.at.y0 == 0) ends.push_back(p.at.x1);
    EXPECT_EQ(ends, (std::vector<int>{2500, 4500, 5050}));
}

TEST(LayoutRooms, BandGridShiftsSoThatNoStripIsASliver) {
    // A room 3 m along the mains, the width across them; the bands' edges and the mains with them.
    struct Across {
        int width;
        layout::Frame frame;
        std::vector<int> mains;
    };
    // clang-format off
    const std::vector<Across> cases = {
        {2400, Frame::Standard, {1200}},               // two whole bands: no shift
        {2428, Frame::Standard, {300, 1500}},          // 28 mm would be left: bands 300, 1200, 928
        {2450, Frame::Standard, {300, 1500}},          // 50 mm: the same shift
        {2700, Frame::Standard, {1200, 2400}},         // a 300 strip at the far wall is allowed
        {1250, Frame::Standard, {300}},                // two bands, 300 and 950
        {900, Frame::Standard, {}},                    // one band, no main: inserts wall to wall
        {1000, Frame::Standard, {500}},                // wall to wall would span 990, over a: a main
        {2450, Frame::Reinforced, {550, 1150, 1750}},  // 300 would take four mains: 550, 1200, 700
        {760, Frame::Reinforced, {300}},               // 600 would leave a 125 insert, none a 760 span
        {1000, Frame::Reinforced, {600}},
    };
    // clang-format on
    for (const Across& e : cases) {
        SCOPED_TRACE(e.width);
        layout::Input input;
        input.room = {3000, e.width};
        input.frame = e.frame;
        input.settings.mains = MainsDirection::AlongLength;
        const layout::Layout l = layout::computeLayout(input);
        EXPECT_EQ(mainOffsets(l), e.mains);
        for (const auto& p : l.sheetPieces) EXPECT_GE(p.width, 300);
        for (const auto& i : l.inserts) EXPECT_GE(i.at.length(), 150);
    }
}

TEST(LayoutRooms, NarrowRoomsRowsSpanWallToWallOnlyWithinTheHangerSpacing) {
    // A room 4 m along the mains and at most a band across: the grid has no main, so a row would
    // rest on the two guides only (span = across - 10). Within a it does; over a one main, hung
    // as any main, goes along the middle; the 600 cell's grid lays its own mains from 785 mm.
    struct Narrow {
        int across;
        Frame frame;
        int a;  // 0: the cell's default (900 / 1000)
        std::vector<int> mains;
        int span;  // wallToWallSpan: 0 where the grid has mains of its own
    };
    // clang-format off
    const std::vector<Narrow> cases = {
        {600, Frame::Standard, 0, {}, 590},     {900, Frame::Standard, 0, {}, 890},
        {910, Frame::Standard, 0, {}, 900},     {911, Frame::Standard, 0, {455}, 901},
        {1000, Frame::Standard, 0, {500}, 990}, {1200, Frame::Standard, 0, {600}, 1190},
        {1200, Frame::Standard, 1200, {}, 1190},  // the longest gap set to the system's 1200
        {1200, Frame::Standard, 600, {600}, 1190},
        {1500, Frame::Standard, 0, {1200}, 0},  // two bands: a main under their edge
        {600, Frame::Reinforced, 0, {}, 590},   {700, Frame::Reinforced, 0, {}, 690},
        {700, Frame::Reinforced, 600, {350}, 690},
        {760, Frame::Reinforced, 0, {300}, 0},  {1000, Frame::Reinforced, 0, {600}, 0},
        {1500, Frame::Reinforced, 0, {600, 1200}, 0},
        {360, Frame::Standard, 300, {}, 350},   // no place for a main 185 from both walls
        {370, Frame::Standard, 300, {185}, 360},
    };
    // clang-format on
    for (const Narrow& e : cases)
        for (MainsDirection mains : {MainsDirection::AlongLength, MainsDirection::AlongWidth}) {
            const bool alongLength = mains == MainsDirection::AlongLength;
            SCOPED_TRACE(std::to_string(e.across) + (e.frame == Frame::Standard ? " 1200" : " 600") + " a " +
                         std::to_string(e.a) + (alongLength ? " along" : " across"));
            layout::Input input;
            input.room = alongLength ? layout::Room{4000, e.across} : layout::Room{e.across, 4000};
            input.frame = e.frame;
            input.settings.mains = mains;
            input.settings.hangerSpacing = e.a;
            const layout::Layout l = layout::computeLayout(input);
            const int a = l.input.settings.hangerSpacing;
            EXPECT_EQ(mainOffsets(l), e.mains);
            EXPECT_EQ(l.wallToWallSpan, e.span);
            // Hangers and their anchors where there is a main, none where the rows span wall to wall.
            EXPECT_EQ(l.hangers.empty(), l.mains.empty());
            EXPECT_EQ(l.counts[layout::Anchor] == 0, l.mains.empty());
            for (const auto& i : l.inserts) {
                if (l.mains.empty()) EXPECT_EQ(i.at.length(), e.span);
                else EXPECT_LE(i.at.length(), layout::mainSpacing(e.frame) + 100 - 35);  // the cell's insert, rule 2
            }
            EXPECT_EQ(layout_check::brokenRule(l, a >= 325, a >= 325), "");
        }
}

TEST(LayoutRooms, SettingsChangeTheLayout) {
    layout::Input input;
    input.room = {10000, 4000};
    input.distance = layout::Distance::Far;
    input.settings.mains = MainsDirection::AlongLength;
    input.settings.barLength = 4000;
    input.settings.hangerSpacing = 1200;
    layout::Layout l = layout::computeLayout(input);
    // Lm = 9990 in 4000 bars: joints 3850, 7850 | 2850, 6850 | 3850, 7850: 2 each, 3 mains.
    EXPECT_EQ(l.counts[layout::Extension], 6);
    EXPECT_EQ(l.counts[layout::Anchor], l.counts[layout::HangerPiece]);  // spring: one anchor each
    // Clip hangers take no 9-mm screw.
    EXPECT_EQ(l.counts[layout::Screw9], 8 * l.counts[layout::ConnectorPiece] + 4 * l.counts[layout::Extension]);
    EXPECT_TRUE(l.springHangers);
    EXPECT_EQ(l.rods.length, 0);  // no drop given
    // The drop picks the shortest rod that reaches it, one per spring hanger.
    for (auto [drop, rod] : {std::pair{120, 500}, {500, 500}, {501, 750}, {1000, 1000}, {1500, 1500}}) {
        input.settings.drop = drop;
        l = layout::computeLayout(input);
        EXPECT_EQ(l.rods.length, rod) << drop;
        EXPECT_EQ(l.rods.count, l.counts[layout::HangerPiece]);
    }
    input.distance = layout::Distance::Near;  // direct hangers: no rods
    EXPECT_EQ(layout::computeLayout(input).rods.count, 0);
    input.settings.drop = 1501;
    EXPECT_THROW(layout::computeLayout(input), std::invalid_argument);
    input.settings.drop = -1;
    EXPECT_THROW(layout::computeLayout(input), std::invalid_argument);
    input.settings.drop = 0;
    input.settings.hangerSpacing = 0;
    input.frame = Frame::Reinforced;
    EXPECT_EQ(layout::computeLayout(input).input.settings.hangerSpacing, 1000);
    input.settings.barLength = 3500;
    EXPECT_THROW(layout::computeLayout(input), std::invalid_argument);
    input.settings.barLength = 3000;
    input.settings.hangerSpacing = 250;
    EXPECT_THROW(layout::computeLayout(input), std::invalid_argument);
    input.settings.hangerSpacing = 900;
    input.room = {200, 4000};
    EXPECT_THROW(layout::computeLayout(input), std::invalid_argument);
}

TEST(LayoutRooms, AutoTakesTheDirectionWithFewerBars) {
    struct Room {
        layout::Room room;
        Frame frame;
        MainsDirection chosen;
    };
    // clang-format off
    const Room rooms[] = {
        {{5000, 4000}, Frame::Standard, MainsDirection::AlongLength},    // 19 + 6 bars against 20 + 6
        {{12000, 8400}, Frame::Standard, MainsDirection::AlongWidth},    // 105 + 14 against 106 + 14
        {{8400, 12000}, Frame::Standard, MainsDirection::AlongLength},   // the same room turned
        {{10000, 10000}, Frame::Reinforced, MainsDirection::AlongLength}, // a square: a tie
    };
    // clang-format on
    for (const Room& r : rooms) {
        layout::Input input;
        input.room = r.room;
        input.frame = r.frame;
        const layout::Layout l = layout::computeLayout(input);
        EXPECT_EQ(l.input.settings.mains, r.chosen);
        EXPECT_TRUE(l.autoMains);
        input.settings.mains = r.chosen;
        const layout::Layout forced = layout::computeLayout(input);
        EXPECT_FALSE(forced.autoMains);
        EXPECT_EQ(forced.counts, l.counts);
        input.settings.mains = r.chosen == MainsDirection::AlongLength ? MainsDirection::AlongWidth
                                                                       : MainsDirection::AlongLength;
        const layout::Layout other = layout::computeLayout(input);
        const auto key = [](const layout::Layout& x) {
            return std::tuple(x.counts[layout::MainProfile] + x.counts[layout::GuideProfile],
                              x.counts[layout::Extension], x.counts[layout::HangerPiece]);
        };
        EXPECT_LE(key(l), key(other));
    }
}

TEST(LayoutRooms, RefillingALayoutGivesAFreshOne) {
    // The big room has rods and more of every part; nothing of it may stay behind.
    layout::Input big, small;
    big.room = {10000, 10000};
    big.frame = Frame::Reinforced;
    big.distance = layout::Distance::Far;
    big.settings.drop = 600;
    small.room = {5000, 4000};
    small.distance = layout::Distance::Far;
    layout::Layout l = layout::computeLayout(big);
    ASSERT_GT(l.rods.count, 0);
    layout::computeLayout(small, l);
    const layout::Layout fresh = layout::computeLayout(small);
    EXPECT_EQ(l.counts, fresh.counts);
    EXPECT_TRUE(l.lists() == fresh.lists());  // every part list, part by part
    EXPECT_EQ(l.mainProfile.used, fresh.mainProfile.used);
    EXPECT_EQ(l.guideProfile.used, fresh.guideProfile.used);
    EXPECT_EQ(l.rods.count, 0);
    EXPECT_EQ(l.screws25, fresh.screws25);
    EXPECT_EQ(l.sheets.sheets, fresh.sheets.sheets);
    EXPECT_EQ(l.input.settings.hangerSpacing, 900);
    layout::computeLayout(l.input, l);  // its own input
    EXPECT_EQ(l.counts, fresh.counts);
    EXPECT_TRUE(l.lists() == fresh.lists());
}

// The counter a test reads around a run or a press: one per layout, whichever overload and
// however many directions Auto lays; none for a room that is refused.
TEST(LayoutRooms, EachLayoutCountsOneComputation) {
    struct Case {
        const char* name;
        layout::Room room;
        MainsDirection mains;
        std::uint64_t computed;
    };
    const Case cases[] = {
        {"Auto, two directions laid", {5000, 4000}, MainsDirection::Auto, 1},
        {"Auto, a square laid once", {4000, 4000}, MainsDirection::Auto, 1},
        {"a given direction", {5000, 4000}, MainsDirection::AlongWidth, 1},
        {"a refused room", {200, 4000}, MainsDirection::Auto, 0},
    };
    layout::Layout l;
    for (const Case& c : cases) {
        layout::Input input;
        input.room = c.room;
        input.settings.mains = c.mains;
        for (bool into : {false, true}) {
            const std::uint64_t before = layout::computations();
            try {
                if (into) layout::computeLayout(input, l);
                else layout::computeLayout(input);
            } catch (const std::invalid_argument&) {
            }
            EXPECT_EQ(layout::computations() - before, c.computed) << c.name << (into ? ", into a layout" : "");
        }
    }
}

TEST(BarPacking, FirstFitDecreasing) {
    std::vector<int> bar;
    // 2000 -> 0; 1500 -> 1; 1000 -> 0 (full); 1000 -> 1; 500 -> 1 (full).
    const layout::BarUse use = layout::packBars(3000, {1000, 2000, 500, 1500, 1000}, bar);
    EXPECT_EQ(bar, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(use.bars, 2);
    EXPECT_EQ(use.used, (std::vector<int>{3000, 3000}));
    EXPECT_DOUBLE_EQ(use.wastePercent, 0.0);
    // 1001 equal pieces of 540, five to a bar.
    const layout::BarUse many = layout::packBars(3000, std::vector<int>(1001, 540), bar);
    EXPECT_EQ(many.bars, 201);
    EXPECT_EQ(bar.back(), 200);
    EXPECT_EQ(layout::packBars(3000, {}, bar).bars, 0);
    EXPECT_THROW(layout::packBars(3000, {3001}, bar), std::invalid_argument);
}

}  // namespace
