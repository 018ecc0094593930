// The setting-out table and the cutting lists hold exactly the layout's parts, each once, and
// their CSV is RFC 4180.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "layout/layout.h"
#include "layout/list_tables.h"
#include "layout/lists.h"

namespace {

// Lays rooms through computeLayout and checks that what is derived from each layout, the cutting
// lists, setting-out data, piece marks and text tables, agrees with the layout's own vectors.
// Calls build on one another: pieceMarks takes the layout and its cut lists, and the cut tables
// take those marks as well, so the lists must come from the same layout as the marks. The
// setting-out table needs only the layout and its settingOut. The CSV test stands apart and writes
// a table by hand.
layout::Layout roomOf(int length, int width, layout::Frame frame, layout::MainsDirection mains) {
    layout::Input in;
    in.room = {length, width};
    in.frame = frame;
    in.distance = layout::Distance::Near;
    in.settings.mains = mains;
    return layout::computeLayout(in);
}

TEST(Lists, HoldEveryPieceOnceWithinItsBar) {
    for (auto mains : {layout::MainsDirection::AlongLength, layout::MainsDirection::AlongWidth}) {
        for (auto frame : {layout::Frame::Standard, layout::Frame::Reinforced}) {
            const layout::Layout l = roomOf(7350, 4120, frame, mains);
            const layout::CutLists lists = layout::cutLists(l);
            ASSERT_EQ(lists.mainProfile.size(), static_cast<std::size_t>(l.counts[layout::MainProfile]));
            ASSERT_EQ(lists.guideProfile.size(), static_cast<std::size_t>(l.counts[layout::GuideProfile]));
            ASSERT_EQ(lists.sheets.size(), static_cast<std::size_t>(l.counts[layout::Sheet]));
            // Main pieces, inserts and guides share this one set, so the use belongs in the key:
            // piece 0 of one use and piece 0 of another are two different pieces.
            std::set<std::pair<int, int>> seen;  // (kind, index)
            for (const auto* bars : {&lists.mainProfile, &lists.guideProfile}) {
                for (const layout::BarCut& bar : *bars) {
                    int used = 0;
                    for (const layout::BarPiece& p : bar.pieces) {
                        used += p.length;
                        EXPECT_TRUE(seen.insert({static_cast<int>(p.use), p.piece}).second);
                    }
                    // A bar may leave an offcut but never hold more than its length. Only piece
                    // lengths are summed, with nothing added for the cuts between them.
                    EXPECT_LE(used, l.input.settings.barLength);
                    EXPECT_FALSE(bar.pieces.empty());
                }
            }
            // Repeats are caught at the insertion above; a piece left out of the bars shows here,
            // because the set comes out smaller than the three vectors together.
            EXPECT_EQ(seen.size(), l.mainPieces.size() + l.inserts.size() + l.guides.size());
            std::size_t sheetPieces = 0;
            for (const layout::SheetCut& s : lists.sheets) {
                std::int64_t area = 0;
                for (const layout::SheetCutPiece& p : s.pieces) area += std::int64_t(p.width) * p.length;
                EXPECT_LE(area, std::int64_t(layout::kSheetWidth) * layout::kSheetLength);
                sheetPieces += s.pieces.size();
            }
            EXPECT_EQ(sheetPieces, l.sheetPieces.size());

            const layout::SettingOut so = layout::settingOut(l);
            ASSERT_EQ(so.mains.size(), l.mains.size());
            EXPECT_EQ(so.rows.size(), l.rows.size());
            std::size_t hangers = 0, joints = 0;
            for (const layout::MainSettingOut& m : so.mains) {
                hangers += m.hangers.size();
                joints += m.joints.size();
                // Equal neighbours would pass as sorted. The loop below is strict at both ends, so
                // a hanger standing exactly on from or to fails.
                EXPECT_TRUE(std::is_sorted(m.hangers.begin(), m.hangers.end()));
                for (int h : m.hangers) EXPECT_TRUE(h > m.from && h < m.to);
            }
            EXPECT_EQ(hangers, l.hangers.size());
            EXPECT_EQ(joints, l.joints.size());
        }
    }
}

TEST(ListTables, MarksAreUniqueAndTablesHaveARowPerPiece) {
    const layout::Layout l = roomOf(5000, 4000, layout::Frame::Standard, layout::MainsDirection::AlongLength);
    const layout::CutLists lists = layout::cutLists(l);
    const layout::PieceMarks marks = layout::pieceMarks(l, lists);
    std::set<std::string> all;
    for (const auto* v : {&marks.mainPieces, &marks.inserts, &marks.guides, &marks.sheetPieces}) {
        // The set spans all four kinds, so a mark used for a guide may not return on a sheet
        // piece. An empty mark fails before it is inserted.
        for (const std::string& m : *v) EXPECT_TRUE(!m.empty() && all.insert(m).second) << m;
    }
    // Main pieces and inserts are cut from the same profile, so they share one table.
    EXPECT_EQ(layout::mainProfileCutTable(l, lists, marks).rows.size(), l.mainPieces.size() + l.inserts.size());
    EXPECT_EQ(layout::guideProfileCutTable(l, lists, marks).rows.size(), l.guides.size());
    EXPECT_EQ(layout::sheetCutTable(l, lists, marks).rows.size(), l.sheetPieces.size());
    const layout::TextTable so = layout::settingOutTable(l, layout::settingOut(l));
    // Mains and rows go into one table with a line each; the first line belongs to a main.
    EXPECT_EQ(so.rows.size(), l.mains.size() + l.rows.size());
    EXPECT_EQ(so.header[1], "От стены А, мм");  // mains along the length: across from the wall y = 0
    EXPECT_EQ(so.rows.front().front(), "М1");
}

// An inverted L: its (0, 0) corner is not a corner of the room, so the lists name the walls on
// the lines y = 0 and x = 0 by the plan's numbers (wall 1 from the first corner).
TEST(ListTables, AnOutlinesListsMeasureFromItsNumberedWalls) {
    layout::Input input;
    // Wall n runs from corner n to the next. Wall 1, (2000, 0) to (5000, 0), lies on y = 0; wall
    // 4, (0, 4000) to (0, 2500), lies on x = 0.
    input.outline = {{2000, 0}, {5000, 0}, {5000, 4000}, {0, 4000}, {0, 2500}, {2000, 2500}};
    input.room = {5000, 4000};
    // Turning the mains swaps the two walls: mains along x are measured across from y = 0, mains
    // along y from x = 0.
    for (const auto& [mains, across, along] : {std::tuple{layout::MainsDirection::AlongLength, "1", "4"},
                                             std::tuple{layout::MainsDirection::AlongWidth, "4", "1"}}) {
        input.settings.mains = mains;
        const layout::Layout l = layout::computeLayout(input);
        const layout::TextTable so = layout::settingOutTable(l, layout::settingOut(l));
        EXPECT_EQ(so.header[1], std::string("От стены ") + across + ", мм");
        EXPECT_EQ(so.header[2], std::string("От стены ") + along + ", мм");
    }
}

TEST(ListTables, CsvQuotesWhatNeedsIt) {
    // The comma in b,c and the line break in the last cell of the first row force quotes, and the
    // quote in x"y is doubled inside its own. Every record ends in CRLF, the last one included.
    const layout::TextTable t{"", {"a", "b,c"}, {{"x\"y", "1\r\n2"}, {"", "plain"}}};
    EXPECT_EQ(layout::csv(t), "a,\"b,c\"\r\n\"x\"\"y\",\"1\r\n2\"\r\n,plain\r\n");
}

}  // namespace
