// ceilcalc-cli with the frame layout, run as the real binary.

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/layout_options.h"
#include "tool_run.h"

namespace {

using CliRun = cli::testing::ToolRun;

CliRun cli(const std::string& args) { return cli::testing::runTool(args); }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

// A JSON estimate without the purchase's members, to compare the rest.
std::string withoutPurchase(const std::string& json) {
    static const std::regex members(", \"sale_unit\": [^}]*|, \"buy_from\": .*\"unpriced\": [0-9]+");
    return std::regex_replace(json, members, "");
}

// The table's output before the purchase that follows it.
std::string beforePurchase(const std::string& table) { return table.substr(0, table.find("\n\nК покупке")) + "\n"; }

std::size_t columns(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(CliLayout, JsonOfOneRoom) {
    // The 5 x 4 m room of the layout tests on the 600 cell, mains given along the length, 4000 mm
    // bars, spring hangers 700 mm below the base: rods of 750 mm, one a hanger; clip hangers take
    // no 9-mm screw (8*54 + 4*6 = 456).
    const CliRun r =
        cli("--distance far --material concrete --length 5 --width 4 --frame reinforced --bar 4000 "
            "--mains along-length --drop 700 --format json");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::size_t at = r.out.find(", \"layout\": ");
    ASSERT_NE(at, std::string::npos);
    // The norm's part as without the layout; only the purchase, made from the layout's counts
    // with it, differs.
    EXPECT_EQ(withoutPurchase(r.out.substr(0, at) + "}\n"),
              withoutPurchase(cli("--distance far --material concrete --length 5 --width 4 "
                                  "--frame reinforced --format json")
                                  .out));
    EXPECT_NE(r.out.find("\"buy_from\": \"layout\""), std::string::npos);
    const std::size_t lists = r.out.find(", \"setting_out\": ");
    ASSERT_NE(lists, std::string::npos);
    EXPECT_EQ(r.out.substr(at, lists - at),
              ", \"layout\": {\"length_mm\": 5000, \"width_mm\": 4000, \"settings\": {\"mains\": \"along-length\", "
              "\"mains_chosen\": \"given\", \"bar\": 4000, \"hanger_spacing\": 1000, \"main_spacing\": 600, "
              "\"carrying_spacing\": 500, \"hangers\": \"spring\", \"drop\": 700, \"wall_to_wall_span\": 0, "
              "\"span_note\": \"\"}, \"counts\": {\"sheet\": 7, "
              "\"main-profile\": 17, \"guide-profile\": 5, \"extension\": 6, \"connector\": 54, \"hanger\": 36, "
              "\"screw25\": 521, \"screw9\": 456, \"anchor\": 36, \"dowel-nail\": 42}, \"main-profile\": {\"bars\": 17, "
              "\"bar_length_mm\": 4000, \"net_m\": 62.61, \"waste_percent\": 7.9}, \"guide-profile\": {\"bars\": 5, "
              "\"bar_length_mm\": 4000, \"net_m\": 18, \"waste_percent\": 10.0}, \"sheet\": {\"sheets\": 7, "
              "\"net_m2\": 20, \"waste_percent\": 4.8}, \"rods\": {\"length_mm\": 750, \"count\": 36}");
}

TEST(CliLayout, SettingOutAndCutListOfASmallRoom) {
    // 3 x 2.4 m, 1200 cell: one main at 1200 (two whole bands), from 5 to 2995 without a joint;
    // four hangers evenly from 450 before its start to 450 past its end, each clear of the rows
    // at 500..2500. The ПП bars: the main, then the 1165 inserts two a bar; the ПН: 3000, 3000,
    // 2400, 2400; the sheets: a whole 2500, then 500 + 1500 from one, 1500 from the next.
    const CliRun r = cli("--length 3 --width 2.4 --distance near --layout --format json");
    EXPECT_EQ(r.status, 0);
    const std::size_t at = r.out.find(", \"setting_out\": ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(r.out.find("\"mains\": \"along-length\", \"mains_chosen\": \"auto\""), std::string::npos);
    EXPECT_EQ(r.out.substr(at),
              ", \"setting_out\": {\"mains\": [{\"at\": 1200, \"from\": 5, \"to\": 2995, "
              "\"hangers\": [333, 1111, 1889, 2667], \"joints\": []}], \"rows\": [500, 1000, 1500, 2000, 2500]}, "
              "\"cut_list\": {\"main-profile\": [{\"bar\": 1, \"pieces\": [2990]}, {\"bar\": 2, \"pieces\": [1165, 1165]}, "
              "{\"bar\": 3, \"pieces\": [1165, 1165]}, {\"bar\": 4, \"pieces\": [1165, 1165]}, "
              "{\"bar\": 5, \"pieces\": [1165, 1165]}, {\"bar\": 6, \"pieces\": [1165, 1165]}], "
              "\"guide-profile\": [{\"bar\": 1, \"pieces\": [3000]}, {\"bar\": 2, \"pieces\": [3000]}, "
              "{\"bar\": 3, \"pieces\": [2400]}, {\"bar\": 4, \"pieces\": [2400]}], "
              "\"sheet\": [{\"sheet\": 1, \"pieces\": [{\"width\": 1200, \"length\": 2500}]}, "
              "{\"sheet\": 2, \"pieces\": [{\"width\": 1200, \"length\": 500}, {\"width\": 1200, \"length\": 1500}]}, "
              "{\"sheet\": 3, \"pieces\": [{\"width\": 1200, \"length\": 1500}]}]}}}\n");
}

TEST(CliLayout, SummaryNamesTheChosenDirectionAndTheRods) {
    const auto all = lines(beforePurchase(cli("--length 5 --width 4 --frame reinforced --distance far --drop 600").out));
    ASSERT_GE(all.size(), 4u);
    // Along the length: 7 sheets against 10 along the width, which would save one bar.
    EXPECT_EQ(all[all.size() - 6], "Раскладка: профили ПП вдоль длины (выбрано автоматически) через 600 мм,");
    EXPECT_EQ(all.back(), "Тяги подвесов: 39 шт. по 750 мм");
    // Given, not chosen; direct hangers buy no rods.
    const auto given =
        lines(beforePurchase(cli("--length 5 --width 4 --mains along-length --distance near --drop 600").out));
    EXPECT_EQ(given[given.size() - 5], "Раскладка: профили ПП вдоль длины через 1200 мм,");
    EXPECT_TRUE(given.back().starts_with("Листы: ")) << given.back();
}

TEST(CliLayout, ANarrowRoomSaysWhyItHasHangersOrNone) {
    // The corridor, 1.2 x 4 m, mains along its 4 m: rows from guide to guide would span
    // 1190 mm, over the 900 mm between hangers, so a main runs along its middle, hung; with
    // 1200 mm between hangers, or 0.9 m wide, the rows span wall to wall and nothing is hung. The
    // reason under the table (within 80 columns) and in the JSON. Auto now lays the corridor's
    // mains across it (fewer bars than the middle main and its joint): hung, nothing to explain.
    struct Case {
        const char* args;
        std::string said;
        bool hung;
    };
    for (const Case& c : std::vector<Case>{
             {"--length 1.2 --width 4", "", true},
             {"--length 1.2 --width 4 --mains along-width", "Основной профиль по середине: ряд ПП от стены до стены был бы длиннее "
                                        "шага подвесов (1190 мм больше 900 мм).", true},
             {"--length 1.2 --width 4 --hanger-spacing 1200", "Без основного профиля: ряды ПП от стены до стены в "
                 "направляющих, пролёт 1190 мм не больше шага подвесов 1200 мм, подвесы не нужны.", false},
             {"--length 4 --width 0.9", "Без основного профиля: ряды ПП от стены до стены в направляющих, пролёт "
                 "890 мм не больше шага подвесов 900 мм, подвесы не нужны.", false}}) {
        SCOPED_TRACE(c.args);
        const std::string args = std::string(c.args) + " --material concrete --distance near --layout";
        const CliRun table = cli(args);
        EXPECT_EQ(table.status, 0);
        std::string summary;
        for (const std::string& line : lines(beforePurchase(table.out))) {
            EXPECT_LE(columns(line), 80u) << line;
            if (!summary.empty() || (!c.said.empty() && line.starts_with(c.said.substr(0, 20)))) {
                if (line.starts_with("Профиль ПП 60x27:")) break;
                summary += (summary.empty() ? "" : " ") + line;
            }
        }
        EXPECT_EQ(summary, c.said);
        const CliRun json = cli(args + " --format json");
        EXPECT_NE(json.out.find("\"span_note\": \"" + c.said + "\""), std::string::npos);
        EXPECT_EQ(json.out.find("\"hanger\": 0, \"screw25\"") == std::string::npos, c.hung);
        EXPECT_EQ(json.out.find("\"anchor\": 0,") == std::string::npos, c.hung);
    }
}

TEST(CliLayout, RefusedRoomStillPrintsTheNorms) {
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        // Over the layout's limit: millimetres typed as metres, most likely, said first.
        {"--length 250 --width 4",
         "ceilcalc-cli: warning: the length 250 m is over 200 m: sizes are in metres, not millimetres; no layout and "
         "no purchase for it\nceilcalc-cli: the layout refuses the room: the length 250 m is over 200 m\n"},
        {"--length 5 --width 0.25", "ceilcalc-cli: the layout refuses the room: the width 0.25 m is under 0.3 m\n"},
        {"--length 5", "ceilcalc-cli: the layout refuses the room: the width is empty\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // With a distance, so the refusal is the only line on stderr.
        const std::string args = std::string(c.args) + " --distance near";
        const CliRun r = cli(args + " --layout");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, cli(args).out);
    }
}

TEST(CliLayout, RefusedNormTextStillFailsWithALayout) {
    const CliRun r = cli("--length 5 --width 4 --distance near --norm sheet=x --layout --format csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.err).size(), 1u);
    EXPECT_EQ(lines(r.out).size(), 12u);  // the header, ten materials, the total
}

TEST(CliLayout, CsvWithAndWithoutTheLayout) {
    // One CSV format for the tool and the window (estimate::csv): the same header with and
    // without --layout, the layout's columns empty without it; RFC 4180 line ends.
    // The purchase's columns follow, bought by the count the file shows; a total line ends it.
    const std::string header =
        "key,name,norm,unit,quantity,layout,layout_net,layout_net_unit,layout_waste_percent,"
        "difference,difference_unit,norm_bar_mm,layout_bar_mm,"
        "sale_unit,pack,reserve,buy_units,buy_pieces,buy_bar_mm,price,cost\r";
    const CliRun plain = cli("--length 5 --width 4 --format csv");
    EXPECT_EQ(plain.status, 0);
    const auto rows = lines(plain.out);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], header);
    EXPECT_EQ(rows[1], "sheet,\"Лист гипсокартонный 1200x2500x12,5 мм.\",0.34,шт.на 1 кв.м,7,,,,,,,,,sheet,1,0,7,7,,,\r");

    const CliRun layout = cli("--length 5 --width 4 --layout --format csv");
    EXPECT_EQ(layout.status, 0);
    const auto withLayout = lines(layout.out);
    ASSERT_EQ(withLayout.size(), 12u);
    EXPECT_EQ(withLayout[0], header);
    EXPECT_EQ(withLayout[2], "main-profile,Профиль ПП 60x27,1.0,шт.на 1 кв.м,20,19,49.26,пог.м,13.6,-1,шт,3000,3000,"
                             "bar,1,0,19,19,3000,,\r");
    EXPECT_EQ(withLayout[7], "screw25,Саморез 25 мм.,23,шт.на 1 кв.м,460,455,,,,-5,шт,,,pack,1000,0,1,1000,,,\r");
}

TEST(CliLayout, TableAndHelpFitEightyColumns) {
    for (const char* args : {"--length 10 --width 10 --layout --material concrete --distance far",
                             "--length 199.999 --width 199.999 --frame reinforced --layout"}) {
        SCOPED_TRACE(args);
        const auto all = lines(cli(args).out);
        ASSERT_FALSE(all.empty());
        EXPECT_TRUE(all[0].ends_with("  По раскладке")) << all[0];
        for (const std::string& line : all) EXPECT_LE(columns(line), 80u) << line;
    }
    for (const std::string& line : lines(cli::layoutUsage())) EXPECT_LE(columns(line), 80u) << line;
}

TEST(CliLayout, BadSettingsAreUsageErrors) {
    for (const char* args : {"--bar 3500", "--hanger-spacing 250", "--hanger-spacing 1201", "--hanger-spacing 9e2",
                             "--mains diagonal", "--format xml", "--drop 1501", "--drop -5", "--drop 0.5"}) {
        SCOPED_TRACE(args);
        const CliRun r = cli(std::string("--length 5 --width 4 ") + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
