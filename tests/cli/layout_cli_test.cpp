// ceilcalc-cli with the frame layout, run as the real binary.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/layout_options.h"

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

std::string slurp(FILE* f) {
    std::string text;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0) text.append(buffer.data(), n);
    return text;
}

CliRun cli(const std::string& args) {
    char errPath[] = "/tmp/ceilcalc-layout-err-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd >= 0) close(fd);
    CliRun r{-1, {}, {}};
    if (FILE* pipe = popen((std::string(CEILCALC_CLI_PATH) + " " + args + " 2>" + errPath).c_str(), "r")) {
        r.out = slurp(pipe);
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (FILE* f = fopen(errPath, "r")) {
        r.err = slurp(f);
        fclose(f);
    }
    std::remove(errPath);
    return r;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

std::size_t columns(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(CliLayout, JsonOfOneRoom) {
    // The 5 x 4 m room of the layout tests on the 600 cell, with 4000 mm bars and spring hangers.
    const CliRun r =
        cli("--distance far --material concrete --length 5 --width 4 --frame reinforced --bar 4000 "
            "--format json");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::size_t at = r.out.find(", \"layout\": ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(r.out.substr(0, at) + "}\n", cli("--distance far --material concrete --length 5 --width 4 "
                                               "--frame reinforced --format json")
                                               .out);
    EXPECT_EQ(r.out.substr(at),
              ", \"layout\": {\"length_mm\": 5000, \"width_mm\": 4000, \"settings\": {\"mains\": \"along-length\", "
              "\"bar\": 4000, \"hanger_spacing\": 1000, \"main_spacing\": 600, \"carrying_spacing\": 500, "
              "\"hangers\": \"spring\"}, \"counts\": {\"sheet\": 7, \"main-profile\": 17, \"guide-profile\": 5, "
              "\"extension\": 6, \"connector\": 54, \"hanger\": 30, \"screw25\": 521, \"screw9\": 516, "
              "\"anchor\": 30, \"dowel-nail\": 40}, \"main-profile\": {\"bars\": 17, \"bar_length_mm\": 4000, "
              "\"net_m\": 62.61, \"waste_percent\": 7.9}, \"guide-profile\": {\"bars\": 5, \"bar_length_mm\": 4000, "
              "\"net_m\": 18, \"waste_percent\": 10.0}, \"sheet\": {\"sheets\": 7, \"net_m2\": 20, "
              "\"waste_percent\": 4.8}}}\n");
}

TEST(CliLayout, RefusedRoomStillPrintsTheNorms) {
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        {"--length 250 --width 4", "ceilcalc-cli: the layout refuses the room: the length 250 m is over 200 m\n"},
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
    EXPECT_EQ(lines(r.out).size(), 11u);
}

TEST(CliLayout, CsvWithAndWithoutTheLayout) {
    const CliRun plain = cli("--length 5 --width 4 --format csv");
    EXPECT_EQ(plain.status, 0);
    const auto rows = lines(plain.out);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], "key,name,norm,unit,quantity");
    EXPECT_EQ(rows[1], "sheet,\"Лист гипсокартонный 1200x2500x12,5 мм.\",0.34,шт.на 1 кв.м,7");

    const CliRun layout = cli("--length 5 --width 4 --layout --format csv");
    EXPECT_EQ(layout.status, 0);
    const auto withLayout = lines(layout.out);
    ASSERT_EQ(withLayout.size(), 11u);
    EXPECT_EQ(withLayout[0], "key,name,norm,unit,quantity,layout,layout_net,layout_net_unit,layout_waste_percent");
    EXPECT_EQ(withLayout[2], "main-profile,Профиль ПП 60x27,1.0,шт.на 1 кв.м,20,19,49.26,пог.м,13.6");
    EXPECT_EQ(withLayout[7], "screw25,Саморез 25 мм. ,23,шт.на 1 кв.м,460,455,,,");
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
                             "--mains diagonal", "--format xml"}) {
        SCOPED_TRACE(args);
        const CliRun r = cli(std::string("--length 5 --width 4 ") + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
