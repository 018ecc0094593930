/*
 * Tests the command-line tool by two routes: cli::run called in this process with string streams,
 * and the built binary run through the shell. Both give an Outcome of exit status, stdout and
 * stderr, so the checks read the same either way. The expected statuses are 0 for a result, with
 * or without a warning, 1 for an input that was refused or is not above zero, with the result
 * still printed, and 2 for a usage error, with stdout empty. Tests with several inputs keep them
 * in a table of argument lists and expected values and loop over it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

#include "cli/run.h"
#include "tool_run.h"

namespace {

using Outcome = cli::testing::ToolRun;

// The arguments are views and own no text, so whatever they point at must outlive the call; the
// tests pass string literals. Both streams are read after run returns, so the strings hold
// everything it wrote.
Outcome runInProcess(const std::vector<std::string_view>& args) {
    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    return {status, out.str(), err.str()};
}

// The same with the result as JSON, for tests that read one value of it.
Outcome runJsonInProcess(std::vector<std::string_view> args) {
    // The vector is a copy taken by value, so appending here leaves the caller's table row
    // unchanged: --length 5 is run as --length 5 --format json.
    args.insert(args.end(), {"--format", "json"});
    return runInProcess(args);
}

// Runs the built binary through the shell.
Outcome runBinary(const std::string& args) { return cli::testing::runTool(args); }

// Counts newline characters, so a last line without one would not be counted.
std::size_t lineCount(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

// Pins the whole JSON text, including key order, spacing and the final newline. The quantities
// follow from 5 x 4 m, area 20 and perimeter 18, each norm's product rounded up: sheets 0.34 * 20
// = 6.8 give 7, guide profiles 0.34 * 18 = 6.12 give 7, dowel-nails 2.1 * 18 = 37.8 give 38.
// Screws are bought in whole packs, so 460 pieces become one pack of 1000.
TEST(CliBinary, JsonOfTheFirstExample) {
    // Each row ends with what to buy: without --layout by the norm's count, in the default sale
    // units and packs, unpriced.
    const Outcome o = runBinary("--distance near --length 5 --width 4 --format json");
    EXPECT_EQ(o.status, 0);
    // A distance is given, so the warning about a missing one must not appear.
    EXPECT_EQ(o.err, "");
    // clang-format off
    EXPECT_EQ(o.out,
              "{\"area\": \"20\", \"perimeter\": \"18\", \"anchor_name\": \"-\", \"hanger_name\": \"Подвес прямой\", "
              "\"rows\": ["
              "{\"key\": \"sheet\", \"name\": \"Лист гипсокартонный 1200x2500x12,5 мм.\", \"norm\": \"0.34\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"7\", \"sale_unit\": \"sheet\", \"pack\": 1, \"reserve\": 0, \"buy_units\": 7, \"buy_pieces\": 7}, "
              "{\"key\": \"main-profile\", \"name\": \"Профиль ПП 60x27\", \"norm\": \"1.0\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"20\", \"sale_unit\": \"bar\", \"pack\": 1, \"reserve\": 0, \"buy_units\": 20, \"buy_pieces\": 20, \"buy_bar_mm\": 3000}, "
              "{\"key\": \"guide-profile\", \"name\": \"Профиль ПН 28x27\", \"norm\": \"0.34\", \"unit\": \"шт.на 1 пог.м\", \"quantity\": \"7\", \"sale_unit\": \"bar\", \"pack\": 1, \"reserve\": 0, \"buy_units\": 7, \"buy_pieces\": 7, \"buy_bar_mm\": 3000}, "
              "{\"key\": \"extension\", \"name\": \"Удлинитель профилей ПП 60x27\", \"norm\": \"0.2\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"4\", \"sale_unit\": \"piece\", \"pack\": 1, \"reserve\": 0, \"buy_units\": 4, \"buy_pieces\": 4}, "
              "{\"key\": \"connector\", \"name\": \"Соединитель профилей одноуровневый\", \"norm\": \"1.7\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"34\", \"sale_unit\": \"piece\", \"pack\": 1, \"reserve\": 0, \"buy_units\": 34, \"buy_pieces\": 34}, "
              "{\"key\": \"hanger\", \"name\": \"Подвес прямой\", \"norm\": \"0.7\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"14\", \"sale_unit\": \"piece\", \"pack\": 1, \"reserve\": 0, \"buy_units\": 14, \"buy_pieces\": 14}, "
              "{\"key\": \"screw25\", \"name\": \"Саморез 25 мм.\", \"norm\": \"23\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"460\", \"sale_unit\": \"pack\", \"pack\": 1000, \"reserve\": 0, \"buy_units\": 1, \"buy_pieces\": 1000}, "
              "{\"key\": \"screw9\", \"name\": \"Саморез 9 мм.\", \"norm\": \"17\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"340\", \"sale_unit\": \"pack\", \"pack\": 1000, \"reserve\": 0, \"buy_units\": 1, \"buy_pieces\": 1000}, "
              "{\"key\": \"anchor\", \"name\": \"-\", \"norm\": \"1.4\", \"unit\": \"шт.на 1 кв.м\", \"quantity\": \"28\", \"sale_unit\": \"pack\", \"pack\": 100, \"reserve\": 0, \"buy_units\": 1, \"buy_pieces\": 100}, "
              "{\"key\": \"dowel-nail\", \"name\": \"Дюбель-гвоздь забивной RDK 6/40\", \"norm\": \"2.1\", \"unit\": \"шт.на 1 пог.м\", \"quantity\": \"38\", \"sale_unit\": \"pack\", \"pack\": 100, \"reserve\": 0, \"buy_units\": 1, \"buy_pieces\": 100}"
              "], \"buy_from\": \"norm\", \"total_cost\": \"0.00\", \"unpriced\": 10}\n");
    // clang-format on
}

TEST(CliBinary, TableAndUsageErrorAndRejectedText) {
    const Outcome table = runBinary("--length 4.2 --width 3.6 --distance near --material wood");
    EXPECT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("Площадь : 15.12 кв.м.\n"), std::string::npos);
    // 2 * (4.2 + 3.6) = 15.6, printed with no trailing zero.
    EXPECT_NE(table.out.find("Периметр : 15.6 пог.м.\n"), std::string::npos);
    // Wood names the anchor row, and the near distance gives it the norm 1.4: 15.12 * 1.4 =
    // 21.168, rounded up to 22. The run of spaces in the searched text also pins the column where
    // the quantity stands.
    EXPECT_NE(table.out.find("Саморез 55 мм.                         22"), std::string::npos) << table.out;

    // One unknown option stops the run before any output, although --length 5 before it is valid.
    // The first stderr line names the option and the usage text comes after it.
    const Outcome usage = runBinary("--length 5 --colour red");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')), "ceilcalc-cli: unknown option '--colour'");
    EXPECT_NE(usage.err.find("Usage: ceilcalc-cli"), std::string::npos);

    // A refused text is an error a script sees: named first on stderr, the result still printed.
    const Outcome rejected = runBinary("--length 2 --length 2x5 --width 4 --distance near --format json");
    // The second --length is refused and the field keeps 2, so the result is that of 2 x 4 m: area
    // 8, perimeter 12. The status is 1, not 2, because the option itself is known and the
    // calculation went ahead.
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.err, "ceilcalc-cli: the length field did not accept \"2x5\" and kept \"2\"\n");
    EXPECT_TRUE(rejected.out.starts_with("{\"area\": \"8\", \"perimeter\": \"12\",")) << rejected.out;

    // With no arguments the usage text starts stderr directly, with no error line before it, and
    // the status is still that of a usage error.
    const Outcome bare = runBinary("");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_TRUE(bare.err.starts_with("Usage: ceilcalc-cli")) << bare.err;
}

// A size not above zero fails (the result is still printed as calculated); a room without a
// distance is only warned about. Each says so in one line on stderr.
TEST(CliOptions, ASizeNotAboveZeroFailsAndAMissingDistanceWarns) {
    // The closing newline is part of the text, so a row can append the warning to other stderr
    // lines and compare the whole.
    const std::string warning =
        "ceilcalc-cli: warning: no distance to the base ceiling chosen (--distance): the anchors are not counted "
        "and the hanger type is not named\n";
    // The err text is compared in full, so an empty one means that nothing may be written to
    // stderr.
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string err;
        std::string area;
    };
    // The messages quote the size as typed, -0 and -1E1, not as a number. A product that comes out
    // as minus zero, such as 5 * -0, must print as 0 without a sign. In the row with two bad sizes
    // each gets its own line, length first, and the distance warning follows them.
    const Case cases[] = {
        {{"--length", "5", "--width", "4", "--material", "concrete"}, 0, warning, "20"},
        {{"--length", "5", "--width", "4", "--distance", "near"}, 0, "", "20"},
        {{"--length", "5"}, 0, "", "0"},  // no width: no room to warn about
        {{"--length", "-5", "--width", "4", "--distance", "near"}, 1, "ceilcalc-cli: the length -5 is not above zero\n",
         "-20"},
        {{"--length", "5", "--width", "-0", "--distance", "far"}, 1, "ceilcalc-cli: the width -0 is not above zero\n",
         "0"},
        {{"--length", "0", "--width", "-1E1"},
         1,
         "ceilcalc-cli: the length 0 is not above zero\nceilcalc-cli: the width -1E1 is not above zero\n" + warning,
         "0"},
        {{"--length", "1E1", "--width", "4", "--distance", "near"}, 0, "", "40"},  // the field reads 1E1 as 10
    };
    for (const Case& c : cases) {
        const Outcome o = runJsonInProcess(c.args);
        // The rows have no names, so the stderr text is attached to a failure to show which one it
        // was.
        SCOPED_TRACE(o.err);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err, c.err);
        // The closing quote belongs to the prefix; without it an expected 20 would also accept
        // 200.
        EXPECT_TRUE(o.out.starts_with("{\"area\": \"" + c.area + "\"")) << o.out;
    }
    // The digits stay: no anchors by the reset norm, the hanger unnamed.
    const Outcome table = runBinary("--length 5 --width 4 --material concrete");
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.err, warning);
    // The space after the 0 ends the number, so a quantity that merely begins with 0 does not
    // match.
    EXPECT_NE(table.out.find("Дюбель металлический SMG 6/25          0 "), std::string::npos) << table.out;
}

// A text is taken whole or refused whole. Blanks around it are dropped, the no-break space
// included, and a comma is read as the decimal point, but a line break inside it refuses the text
// and gives status 1.
TEST(CliOptions, TextsAreTakenAsAPasteWithTheCommaAsThePoint) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string area, sheetNorm;
    };
    // The no-break space is a separate literal because a hex escape takes in every hex digit after
    // it: joined to the next literal, \xA0 would swallow the 3 of 3,6. In the refused row the
    // length stays empty, so the area is 0 although the width is 1.
    const Case cases[] = {
        {{"--length", "4,2", "--width", "3.6"}, 0, "15.12", "0.34"},
        {{"--length", " 4.2\n", "--width",
          "\xC2\xA0"
          "3,6\t"},
         0,
         "15.12",
         "0.34"},                                                                    // no-break space
        {{"--length", "4.2\n3", "--width", "1"}, 1, "0", "0.34"},                    // refused: stays empty
        {{"--length", "1", "--width", "1", "--norm", "sheet=abc"}, 1, "1", "0.34"},  // never read: kept
        {{"--length", "1", "--width", "1", "--norm", "sheet=0,5"}, 0, "1", "0.5"},
    };
    for (const Case& c : cases) {
        const Outcome o = runJsonInProcess(c.args);
        SCOPED_TRACE(o.err);
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(o.out.starts_with("{\"area\": \"" + c.area + "\"")) << o.out;
        // Key, name and norm are searched as one run of text, which ties the norm to the sheet
        // row; the guide profile has 0.34 as well and would satisfy a search for the norm alone.
        EXPECT_NE(o.out.find("\"key\": \"sheet\", \"name\": \"Лист гипсокартонный 1200x2500x12,5 мм.\", \"norm\": \"" +
                             c.sheetNorm + "\""),
                  std::string::npos)
            << o.out;
    }
}

TEST(CliOptions, TheTableAndTheHelpFitEightyColumns) {
    // Measures the longest line in characters, not bytes. UTF-8 continuation bytes have the form
    // 10xxxxxx and are skipped, so the four Cyrillic letters of "Лист" take eight bytes but count
    // as four columns.
    const auto widest = [](const std::string& text) {
        std::size_t widest = 0, column = 0;
        for (unsigned char c : text) {
            if (c == '\n') column = 0;
            else if ((c & 0xC0) != 0x80) widest = std::max(widest, ++column);
        }
        return widest;
    };
    EXPECT_LE(widest(runInProcess({"--help"}).out), 80u);
    // Measures stdout alone; the missing distance also puts a warning on stderr, which is longer
    // than 80 columns and is not held to the limit.
    EXPECT_LE(widest(runInProcess({"--length", "4.2", "--width", "3.6", "--material", "concrete"}).out), 80u);
}

TEST(CliOptions, UsageErrors) {
    struct Case {
        std::vector<std::string_view> args;
        std::string firstLine;
    };
    // The rows cover a value missing at the end, an unknown word after a space and after an equals
    // sign, a norm without its equals sign, a norm field that does not exist, and a word without
    // dashes, which is reported as an unknown option.
    const Case cases[] = {
        {{"--frame"}, "ceilcalc-cli: option '--frame' needs a value"},
        {{"--frame", "big"}, "ceilcalc-cli: unknown frame 'big' (standard or reinforced)"},
        {{"--material", "steel"}, "ceilcalc-cli: unknown material 'steel' (none, concrete or wood)"},
        {{"--distance=close"}, "ceilcalc-cli: unknown distance 'close' (none, near or far)"},
        {{"--norm", "sheet"}, "ceilcalc-cli: option '--norm' needs FIELD=TEXT, got 'sheet'"},
        {{"--norm", "glue=1"}, "ceilcalc-cli: unknown norm field 'glue'"},
        {{"--format", "xml"}, "ceilcalc-cli: unknown format 'xml' (table, json or csv)"},
        {{"length", "5"}, "ceilcalc-cli: unknown option 'length'"},
    };
    for (const Case& c : cases) {
        const Outcome o = runInProcess(c.args);
        EXPECT_EQ(o.status, 2) << c.firstLine;
        EXPECT_EQ(o.out, "");
        // Compares up to the first newline, so the text after the error line can change without
        // touching this table.
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.firstLine);
    }
}

TEST(CliOptions, ActionsApplyInOrder) {
    struct Case {
        std::vector<std::string_view> args;
        std::string expectedPrefix;
        int status;
    };
    // The second row's figures are plain arithmetic on the negative length: -5 * 4 = -20 and 2 *
    // (-5 + 4) = -2.
    const Case cases[] = {
        // A frame click after a typed norm reloads the set.
        {{"--norm", "screw9=5", "--frame", "standard", "--length", "1", "--width", "1", "--format", "json"},
         "{\"area\": \"1\"",
         0},
        // The far distance halves the base norm, also of a frame clicked after it. The negative
        // length is calculated as given, and the status says it is an input to correct.
        {{"--distance", "far", "--frame=reinforced", "--length=-5", "--width", "4", "--format=json"},
         "{\"area\": \"-20\", \"perimeter\": \"-2\", \"anchor_name\": \"-\", \"hanger_name\": \"Подвес пружинный с "
         "тягой\"",
         1},
    };
    for (const Case& c : cases) {
        const Outcome o = runInProcess(c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out.substr(0, c.expectedPrefix.size()), c.expectedPrefix);
    }
    // The reinforced frame's base anchor norm is 2.8, and the far distance chosen before it still
    // applies: 2.8 / 2 = 1.4.
    const Outcome kept14 = runInProcess({"--distance", "far", "--frame", "reinforced", "--format", "json"});
    EXPECT_NE(kept14.out.find("\"name\": \"-\", \"norm\": \"1.4\""), std::string::npos) << kept14.out;
    // With no distance chosen, the same frame click leaves the anchor norm at 0.00.
    const Outcome reset = runInProcess({"--frame", "reinforced", "--format", "json"});
    EXPECT_NE(reset.out.find("\"name\": \"-\", \"norm\": \"0.00\""), std::string::npos) << reset.out;
    // No frame option follows the typed norm here, so nothing reloads the set and the 5 stays.
    const Outcome kept = runInProcess({"--norm", "screw9=5", "--format", "json"});
    EXPECT_NE(kept.out.find("\"norm\": \"5\""), std::string::npos);
}

TEST(CliOptions, AListOptionIsAPickEvenOfTheItemShown) {
    struct Case {
        std::vector<std::string_view> args;
        std::string expected;  // a part of the JSON output
    };
    // No sizes are given, so the names can come from the picks alone. The last row picks wood
    // twice and must end as one pick would.
    const Case cases[] = {
        // The empty items are shown at start-up; picking them names the anchor, the hanger.
        {{"--material", "none", "--format", "json"}, "\"anchor_name\": \"Дюбель металлический SMG 6/25\""},
        {{"--distance", "none", "--format", "json"}, "\"hanger_name\": \"Подвес прямой\""},
        {{"--material", "wood", "--material", "wood", "--format", "json"}, "\"anchor_name\": \"Саморез 55 мм.\""},
    };
    for (const Case& c : cases) {
        const Outcome o = runInProcess(c.args);
        EXPECT_EQ(o.status, 0);
        EXPECT_NE(o.out.find(c.expected), std::string::npos) << o.out;
    }
    // The distance picked again after a frame click computes the anchor norm for the new frame
    // (2.8 / 1); no row keeps the frame's "0.00".
    const Outcome repicked =
        runInProcess({"--distance", "near", "--frame", "reinforced", "--distance", "near", "--format", "json"});
    EXPECT_EQ(repicked.out.find("\"norm\": \"0.00\""), std::string::npos) << repicked.out;
    EXPECT_NE(repicked.out.find("\"norm\": \"2.8\""), std::string::npos) << repicked.out;
}

TEST(CliOptions, HelpAndVersion) {
    const Outcome help = runInProcess({"--help"});
    EXPECT_EQ(help.status, 0);
    // Asked for, the usage text goes to stdout with status 0; a run without arguments puts it on
    // stderr with status 2.
    EXPECT_EQ(help.out.substr(0, 26), "Usage: ceilcalc-cli [optio");
    EXPECT_GT(lineCount(help.out), 10u);
    const Outcome version = runInProcess({"--version"});
    EXPECT_EQ(version.status, 0);
    // Stops after the name and the space, so a new version number does not break the test.
    EXPECT_EQ(version.out.substr(0, 13), "ceilcalc-cli ");
}
