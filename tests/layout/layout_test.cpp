// Rooms computed by hand. Names: U is the room along the mains, V across them; c the main
// spacing, b the carrying spacing (500), a the largest hanger gap, Lm = U - 10 a main's length.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "layout/bar_packing.h"
#include "layout/layout.h"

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
    // 5 x 4 m, 1200 cell. Mains at 1200, 2400, 3600 (400 from the far wall), Lm = 4990.
    // Pieces: 3000+1990 | 1500+3000+490 | 3000+1990: 4 joints. Rows at 500..4500: 9; connectors 27.
    // Inserts per row: 5..1170 = 1165, 1140, 1140, 3630..3995 = 365: 36.
    // Hangers: ceil(4990/900) = 6 a main, 18; direct (nothing chosen): 36 anchors.
    // ПП, first-fit decreasing into 3000: 3000 x3 (bars 0-2); 1990, 1990 (3, 4); 1500 (5);
    // 1165 x9: bar 5 (rest 335), then two a bar in 6-9; 1140 x18: two a bar in 10-18; 490 into
    // bar 3; 365 x9 into bars 3, 4, 4, 6, 7, 8, 9, 10, 11: 19 bars, net 49 260.
    // ПН: 3000+2000 twice, 3000+1000 twice: 3000 x4, 2000+1000 x2: 6 bars. Dowels 2*11 + 2*9 = 40.
    // Sheets: bands 0, 1200, 2400 full, 3600..4000 (400). Even bands 2500+2500, odd 1500+2500+1000
    // (the 1000 is the 1500's offcut); the 400 band 1500, 2500, 1000 from one sheet cut lengthwise
    // (400 strip, then the 800 strip, then the 400 x 1000 offcut): 2 + 2 + 2 + 1 = 7 sheets.
    // Screws 25 per piece (mains under it x (breakpoints + inner) + rows x (...) - crossings):
    // band 0: 56 + 56; band 1: 41 + 74 + 28; band 2: 67 + 67; band 3: 19 + 34 + 13 = 455.
    // Screws 9: 8*27 + 2*18 + 4*4 = 268.
    {"5x4 standard", {5000, 4000}, Frame::Standard, MainsDirection::AlongLength, {1200, 2400, 3600}, 9, 36,
     {7, 19, 6, 4, 27, 18, 455, 268, 36, 40}},
    // 5 x 4 m, 600 cell: mains at 600..3600 (6), pieces as above alternating: 3 + 3*2 = 9 joints.
    // Connectors 9*6 = 54; inserts 565, 540 x5, 365 a row: 63. Hangers ceil(4990/1000) = 5: 30.
    // ПП: 3000 x6 (0-5); 1990 x3 (6-8); 1500 x3: two in bar 9, one in 10; 565 x9: bars 6, 7, 8,
    // 10, 10, then four in 11; 540 x45: one in 11, five a bar in 12-19, four in 20; 490 x3: 20,
    // 21, 21; 365 x9: 6, 7, 8, 10, then five in 21: 22 bars.
    // Screws 25: band 0: 67 + 67; band 1: 48 + 84 + 33; band 2: 78 + 78; band 3: 19 + 34 + 13 = 521.
    // Screws 9: 8*54 + 2*30 + 4*9 = 528.
    {"5x4 reinforced", {5000, 4000}, Frame::Reinforced, MainsDirection::AlongLength,
     {600, 1200, 1800, 2400, 3000, 3600}, 9, 63, {7, 22, 6, 9, 54, 30, 521, 528, 60, 40}},
    // 10 x 10 m, 1200 cell: mains 1200..9600 (8), Lm = 9990: 3000 x3 + 990 or 1500 + 3000 x2 + 2490,
    // 3 joints each: 24. Rows 500..9500: 19; connectors 152; inserts 1165, 1140 x7, 365: 171.
    // Hangers ceil(9990/900) = 12 a main: 96. ПН: each wall 3000 x3 + 1000: 12 + 2 bars = 14.
    // Dowels 4 * 21 = 84. Sheets: 8 full bands of 4 sheets (odd bands: 1500, 2500 x3 and the
    // 1000 offcut) and a 400 band of four 2500 pieces, three from one sheet: 32 + 2 = 34.
    // Screws 9: 8*152 + 2*96 + 4*24 = 1504.
    // ПП: 3000 x20 (bars 0-19); 2490 x4 (20-23, rest 510); 1500 x4 (24, 25); 1165 x19: two a bar in
    // 26-34, one in 35; 1140 x133: one in 35, two a bar in 36-101 (rest 720); 990 x4: three in 102,
    // one in 103; 365 x19 into 20-23, 26-34, 35 and 36-40: 104 bars.
    // Screws 25 a piece, M mains and R rows under it, 7 inner screws across a full band, 2 across
    // the 400 band, 10 along a 2500 piece: 2 mains: R=5: 32+45-10 = 67, R=6: 74; 1 main: 56, 64;
    // the 400 band: 31, 34. Band 0: 56+64+64+56 = 240; odd bands 1, 3, 5, 7 (1500, 2500 x3, 1000):
    // 41+74*3+28 = 291; even bands 2, 4, 6: 67+74+74+67 = 282; band 8: 31+34+34+31 = 130:
    // 240 + 4*291 + 3*282 + 130 = 2380.
    {"10x10 standard", {10000, 10000}, Frame::Standard, MainsDirection::AlongLength,
     {1200, 2400, 3600, 4800, 6000, 7200, 8400, 9600}, 19, 171, {34, 104, 14, 24, 152, 96, 2380, 1504, 192, 84}},
    // 10 x 10 m, 600 cell: 16 mains, 48 joints, connectors 304, inserts 565, 540 x15, 365: 323.
    // Hangers ceil(9990/1000) = 10: 160. Screws 9: 8*304 + 2*160 + 4*48 = 2944.
    // ПП: 3000 x40 (0-39); 2490 x8 (40-47, rest 510); 1500 x8 (48-51); 990 x8: 3, 3, 2 in 52-54;
    // 565 x19: 54, five in 55-57 each, three in 58; 540 x285: two in 58, five in 59-114, three in
    // 115; 365 x19: 40-47, 54, three in 115, seven in 116: 117 bars.
    // Screws 25: band 0 (2 mains, 6 inner across): 67+74+74+67 = 282; bands 1-7 (3 mains): odd
    // 48+84*3+33 = 333, even 78+84+84+78 = 324; band 8: 130: 282 + 4*333 + 3*324 + 130 = 2716.
    {"10x10 reinforced", {10000, 10000}, Frame::Reinforced, MainsDirection::AlongLength,
     {600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400, 6000, 6600, 7200, 7800, 8400, 9000, 9600}, 19, 323,
     {34, 117, 14, 48, 304, 160, 2716, 2944, 320, 84}},
    // 5.05 x 1.85 m, 600 cell: the row at 5000 and the main at 1800 are 50 mm from the far walls and
    // dropped. Mains 600, 1200; rows 500..4500: 9; inserts 565, 540, 1230..1845 = 615: 27.
    // Lm = 5040: 3000+2040 | 1500+3000+540: 3 joints; hangers ceil(5040/1000) = 6: 12.
    // ПП: 3000 x2 (0, 1); 2040 (2); 1500 (3); 615 x9: 2, two in 3, four in 4, two in 5; 565 x9:
    // three in 5, five in 6, one in 7; 540 x10: 4, four in 7, five in 8: 9 bars.
    // ПН: 3000+2050 twice, 1850 twice, no two share a bar: 6. Dowels 2*12 + 2*5 = 34.
    // Sheets: band 0 2500 (sheet 0), 2000 (1, keeps 1200x500), 550 (2, keeps 1200x1950); the 650
    // band: 1500 from sheet 2's offcut, 2500 (3), 1050 (4; the 1200x500 offcut is too short): 5.
    {"far wall 50 mm past a row", {5050, 1850}, Frame::Reinforced, MainsDirection::AlongLength, {600, 1200}, 9, 27,
     {5, 9, 6, 3, 18, 12, kAny, 8 * 18 + 2 * 12 + 4 * 3, 24, 34}},
    // 2.4 x 2 m: a main (Lm = 2390) shorter than a bar: one piece, no joint. Rows 500..2000: 4;
    // inserts 1165 and 1230..1995 = 765: 8. Hangers ceil(2390/900) = 3. ПП: 2390 (bar 0), 1165 x4 two
    // a bar (1, 2), 765 x4: three in bar 3, one in bar 4: 5 bars. ПН: 2400, 2400, 2000, 2000: 4 bars.
    // Dowels 2*6 + 2*5 = 22. Sheets: 2400 x 1200 and 2400 x 800, one each: 2.
    // Screws 25: band 0: 1*(6+10) + 4*(2+7) - 4 = 48; band 1: 1*(6+10) + 4*(2+4) - 4 = 36: 84.
    {"shorter than a bar", {2400, 2000}, Frame::Standard, MainsDirection::AlongLength, {1200}, 4, 8,
     {2, 5, 4, 0, 4, 3, 84, 8 * 4 + 2 * 3, 6, 22}},
    // 4 x 1 m: narrower than a band and than c + 100, so no main: inserts span wall to wall (990),
    // 7 rows, three inserts a bar: 3 bars; no connector, hanger or joint. Sheets: a 2500 piece and a
    // 1500 piece, each from a new sheet (the 200 strips are too narrow to keep): 2.
    // Screws 25: only rows: 5*(2+5) + 3*(2+5) = 56. ПН: 3000 x2, 1000 x4 three a bar: 2 + 2 = 4 bars.
    // Dowels 2*9 + 2*3 = 24.
    {"narrower than a band", {4000, 1000}, Frame::Standard, MainsDirection::AlongLength, {}, 7, 7,
     {2, 3, 4, 0, 0, 0, 56, 0, 0, 24}},
    // 5 x 4 m with the mains along the width: U = 4000, V = 5000. Mains at x = 1200..4800 (200 from
    // the far wall): 4, Lm = 3990: 3000+990 | 1500+2490: 4 joints. Rows y = 500..3500: 7;
    // connectors 28; inserts 1165, 1140 x3, 4830..4995 = 165: 35. Hangers ceil(3990/900) = 5: 20.
    // ПП: 3000 x2; 2490 x2 (rest 510); 1500 x2 (one bar); 1165 x7: two a bar in 5-7, one in 8;
    // 1140 x21: one in 8, two a bar in 9-18; 990 x2 (19); 165 x7: three in 2, three in 3, one in 5:
    // 20 bars. Sheets: full bands 2500+1500 / 1500+2500, two sheets each (the 1000 offcuts wait);
    // the 200 band: 2500 (sheet 8, keeps the 1000 strip), 1500 from that strip: 9.
    {"mains along the width", {5000, 4000}, Frame::Standard, MainsDirection::AlongWidth,
     {1200, 2400, 3600, 4800}, 7, 35, {9, 20, 6, 4, 28, 20, kAny, 8 * 28 + 2 * 20 + 4 * 4, 40, 40}},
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
            EXPECT_EQ(l.counts[i], want[i]) << layout::kMaterialKeys[i];
        }
    }
}

TEST(LayoutRooms, PiecesOfTheFirstRoom) {
    layout::Input input;
    input.room = {5000, 4000};
    const layout::Layout l = layout::computeLayout(input);
    // Mains alternate a whole and a half bar at the start wall.
    std::vector<int> lengths;
    for (const auto& p : l.mainPieces) lengths.push_back(p.at.length());
    EXPECT_EQ(lengths, (std::vector<int>{3000, 1990, 1500, 3000, 490, 3000, 1990}));
    EXPECT_EQ(l.joints[0].at, (layout::Point{3005, 1200}));
    EXPECT_EQ(l.joints[1].at, (layout::Point{1505, 2400}));
    // Hangers at 5 + (i + 1/2) * 4990/6.
    EXPECT_EQ(l.hangers[0].at, (layout::Point{5 + 415, 1200}));
    EXPECT_EQ(l.hangers[5].at, (layout::Point{5 + 4574, 1200}));
    // The first row's inserts run face to face.
    EXPECT_EQ(l.inserts[0].at, (layout::Segment{{500, 5}, {500, 1170}}));
    EXPECT_EQ(l.inserts[3].at, (layout::Segment{{500, 3630}, {500, 3995}}));
    EXPECT_EQ(l.connectors[0].at, (layout::Point{500, 1200}));
    // The odd band starts with 1500; its 1000 offcut closes the band at the far wall.
    EXPECT_EQ(l.sheetPieces[2].at, (layout::Rect{0, 1200, 1500, 2400}));
    EXPECT_EQ(l.sheetPieces[4].at, (layout::Rect{4000, 1200, 5000, 2400}));
    EXPECT_EQ(l.sheetPieces[4].sheet, l.sheetPieces[2].sheet);
    EXPECT_EQ(l.sheetPieces[4].inSheet, (layout::Point{1500, 0}));
    EXPECT_DOUBLE_EQ(l.mainProfile.wastePercent, (57000.0 - 49260.0) / 57000.0 * 100.0);
    EXPECT_EQ(l.guideProfile.net, 18000);
}

TEST(LayoutRooms, EndJointNearTheFarWallMovesBackOneRow) {
    // 5050 along the mains: the joint at 5000 has no row under it, so it moves to 4500.
    layout::Input input;
    input.room = {5050, 1850};
    input.frame = Frame::Reinforced;
    const layout::Layout l = layout::computeLayout(input);
    std::vector<int> ends;
    for (const auto& p : l.sheetPieces)
        if (p.at.y0 == 0) ends.push_back(p.at.x1);
    EXPECT_EQ(ends, (std::vector<int>{2500, 4500, 5050}));
}

TEST(LayoutRooms, MainUnderABandEdgeNearTheFarWall) {
    // With the 1200 cell every main at 2400 carries the edge of the second band of sheets.
    struct Edge {
        int width;
        std::vector<int> mains;
        int insertsPerRow;
    };
    // clang-format off
    const std::vector<Edge> cases = {
        {2450, {1200, 2400}, 2},     // 50 from the wall: kept for the sheets' edge, no insert beyond it
        {2430, {1200, 2395}, 2},     // 30: moved to 35 from the wall, its face still under the edge
        {2420, {1200}, 2},           // 20: the edge rests on the guide's flange
        {2500, {1200, 2400}, 3},     // 100: an ordinary row, and a 65 mm insert beyond it
    };
    // clang-format on
    for (const Edge& e : cases) {
        SCOPED_TRACE(e.width);
        layout::Input input;
        input.room = {3000, e.width};
        const layout::Layout l = layout::computeLayout(input);
        EXPECT_EQ(mainOffsets(l), e.mains);
        EXPECT_EQ(l.inserts.size(), l.rows.size() * static_cast<std::size_t>(e.insertsPerRow));
    }
}

TEST(LayoutRooms, SettingsChangeTheLayout) {
    layout::Input input;
    input.room = {10000, 4000};
    input.distance = layout::Distance::Far;
    input.settings.barLength = 4000;
    input.settings.hangerSpacing = 1200;
    const layout::Layout l = layout::computeLayout(input);
    // Lm = 9990 in 4000 bars: 4000+4000+1990 | 2000+4000+3990: 2 joints each, 3 mains.
    EXPECT_EQ(l.counts[layout::Extension], 6);
    EXPECT_EQ(l.counts[layout::HangerPiece], 3 * 9);  // ceil(9990/1200) = 9
    EXPECT_EQ(l.counts[layout::Anchor], 27);          // spring hangers: one anchor each
    EXPECT_TRUE(l.springHangers);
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

TEST(LayoutRooms, RefillingALayoutGivesAFreshOne) {
    layout::Input big, small;
    big.room = {10000, 10000};
    big.frame = Frame::Reinforced;
    small.room = {5000, 4000};
    small.distance = layout::Distance::Far;
    layout::Layout l = layout::computeLayout(big);
    layout::computeLayout(small, l);
    const layout::Layout fresh = layout::computeLayout(small);
    EXPECT_EQ(l.counts, fresh.counts);
    EXPECT_EQ(l.inserts.size(), fresh.inserts.size());
    EXPECT_EQ(l.sheetPieces.size(), fresh.sheetPieces.size());
    EXPECT_EQ(l.mainProfile.used, fresh.mainProfile.used);
    EXPECT_EQ(l.input.settings.hangerSpacing, 900);
    layout::computeLayout(l.input, l);  // its own input
    EXPECT_EQ(l.counts, fresh.counts);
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
