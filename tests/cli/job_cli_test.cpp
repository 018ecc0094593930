// ceilcalc-cli's rooms of any outline and its projects: the options that cannot go together, the
// job's output, a room written as a project and read back, and the refusals' lines and statuses.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/options.h"
#include "cli/run.h"
#include "estimate/json_reader.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kL = "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4";

struct ToolResult {
    int status;
    std::string out, err;
};

ToolResult run(const std::vector<std::string_view>& args) {
    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    return {status, out.str(), err.str()};
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("ceilcalc-job-cli-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

TEST(CliJob, OptionsThatCannotGoTogetherAreUsageErrors) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--outline", kL, "--length", "5"}, "option '--length' cannot go with '--outline'"},
        {{"--width", "4", "--outline", kL}, "option '--width' cannot go with '--outline'"},
        {{"--project", "a.ceilcalc.json", "--frame", "standard"}, "option '--frame' cannot go with '--project'"},
        {{"--distance", "near", "--project", "a.ceilcalc.json"}, "option '--distance' cannot go with '--project'"},
        {{"--project", "a.ceilcalc.json", "--mains", "along-width"}, "option '--mains' cannot go with '--project'"},
        {{"--project", "a.ceilcalc.json", "--name", "Кухня"}, "option '--name' cannot go with '--project'"},
        {{"--project", "a.ceilcalc.json", "--save-project", "b.ceilcalc.json"},
         "option '--save-project' cannot go with '--project'"},
        {{"--length", "5", "--width", "4", "--name", "Кухня"}, "option '--name' names the room of '--outline'"},
        {{"--outline"}, "option '--outline' needs a value"},
        {{"--outline", ""}, "option '--outline' needs the corners"},
    };
    for (const auto& [args, message] : cases) {
        const ToolResult r = run(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_EQ(firstLine(r.err).rfind("ceilcalc-cli: " + message, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The output options go with a project (the file is then what is missing).
    TempDir dir;
    const ToolResult r = run({"--project", dir.file("none.ceilcalc.json"), "--format", "json", "--layout",
                              "--no-prices", "--buy-from", "norm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(firstLine(r.err).rfind("ceilcalc-cli: " + dir.file("none.ceilcalc.json") + ": ", 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty());
}

// An L-shaped room: the job of one room, its area and perimeter the outline's, its counts the
// same as the rectangle of the same area and perimeter (the calculation's arithmetic).
TEST(CliJob, AnOutlineIsAJobOfOneRoom) {
    const ToolResult r = run({"--outline", kL, "--distance", "near", "--material", "concrete", "--name", "Гостиная",
                              "--layout", "--format", "json", "--no-prices"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const estimate::jsontree::Parsed parsed = estimate::jsontree::parse(r.out);
    ASSERT_TRUE(parsed.value);
    const auto& rooms = parsed.value->find("rooms")->items;
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].find("name")->text, "Гостиная");
    EXPECT_EQ(rooms[0].find("area")->text, "20.25");
    EXPECT_EQ(rooms[0].find("perimeter")->text, "20");
    EXPECT_EQ(rooms[0].find("layout")->find("length_mm")->text, "6000");
    EXPECT_EQ(rooms[0].find("layout")->find("width_mm")->text, "4000");
    EXPECT_EQ(parsed.value->find("total")->items.size(), 10u);

    // A 4.5 x 4.5 m room less a 0.5 x 0.5 m corner: 20 m², 18 m, as 5 x 4 m.
    const ToolResult l = run({"--outline", "0,0 4.5,0 4.5,4 4,4 4,4.5 0,4.5", "--distance", "near", "--no-prices"});
    const ToolResult rect = run({"--length", "5", "--width", "4", "--distance", "near", "--no-prices"});
    ASSERT_EQ(l.status, 0);
    const std::string table = rect.out.substr(0, rect.out.find("\n\n"));
    EXPECT_NE(l.out.find(table), std::string::npos) << l.out;

    // No distance: the same warning as for a rectangle, status 0.
    const ToolResult warned = run({"--outline", kL, "--no-prices"});
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err, "ceilcalc-cli: warning: " + std::string(cli::kNoDistanceWarning) + "\n");
}

TEST(CliJob, ARefusedOutlineIsNamedAndNothingIsPrinted) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0,0 6,0 6,4 0,4.1", "ceilcalc-cli: the outline is refused: wall 3 runs neither along x nor along y"},
        {"0,0 6,0 6,4", "ceilcalc-cli: the outline is refused: the outline has fewer than 4 walls"},
        {"0,0 6,0 6,0.2 0,0.2", "ceilcalc-cli: the outline is refused: wall 2 is 0.2 m long"},
        {"0,0 6;0 6,4 0,4", "ceilcalc-cli: the outline is refused: "},
    };
    for (const auto& [corners, line] : cases) {
        const ToolResult r = run({"--outline", corners, "--distance", "near", "--no-prices"});
        EXPECT_EQ(r.status, 1) << corners;
        EXPECT_EQ(r.err.rfind(line, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << corners;
    }
}

// --save-project writes the room the options give; --project reads it back to the same output.
TEST(CliJob, ASavedRoomReadsBackToTheSameJob) {
    TempDir dir;
    const std::string l = dir.file("l.ceilcalc.json"), rect = dir.file("r.ceilcalc.json");
    const ToolResult saved = run({"--outline", kL, "--distance", "near", "--material", "wood", "--frame", "reinforced",
                                  "--norm", "sheet=0,4", "--bar", "4000", "--name", "Гостиная", "--save-project", l,
                                  "--format", "csv", "--no-prices"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const ToolResult read = run({"--project", l, "--format", "csv", "--layout", "--no-prices"});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, saved.out);
    EXPECT_NE(read.out.find("Гостиная,sheet,\"Лист гипсокартонный 1200x2500x12,5 мм.\",0.4,"), std::string::npos);

    // A rectangle saved: its texts as its fields hold them; printed as today, then read as a job
    // of one room named "Помещение 1".
    const ToolResult plain =
        run({"--length", "4,2", "--width", "3.6", "--distance", "far", "--save-project", rect, "--no-prices"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, run({"--length", "4,2", "--width", "3.6", "--distance", "far", "--no-prices"}).out);
    std::ifstream in(rect);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"4.2\""), std::string::npos) << text;
    const ToolResult job = run({"--project", rect, "--no-prices"});
    ASSERT_EQ(job.status, 0) << job.err;
    EXPECT_EQ(job.out.rfind("== Помещение 1: площадь 15.12 кв.м., периметр 15.6 пог.м. ==\n", 0), 0u) << job.out;

    // A room the program would refuse to open is not saved; the result is printed all the same.
    const std::string small = dir.file("small.ceilcalc.json");
    const ToolResult refused =
        run({"--length", "5", "--width", "0,2", "--distance", "near", "--save-project", small, "--no-prices"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("ceilcalc-cli: not writing " + small + ": the width 0.2 m is under 0.3 m"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(refused.out.empty());
    EXPECT_FALSE(fs::exists(small));

    // A file that cannot be written is named, with status 1.
    const ToolResult failed = run({"--length", "5", "--width", "4", "--distance", "near", "--save-project",
                                   dir.file("no/such/dir/x.ceilcalc.json"), "--no-prices"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("ceilcalc-cli: cannot write " + dir.file("no/such/dir/x.ceilcalc.json") + ": "),
              std::string::npos)
        << failed.err;
}

// A project of three rooms: each room, then the totals; a room without a distance warned by
// name. A room the file cannot hold (a wall under 0.3 m) refuses the whole file: nothing printed.
TEST(CliJob, AProjectIsComputedWhole) {
    TempDir dir;
    const std::string settings =
        R"("frame": "standard", "base": "concrete", "layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0})";
    auto write = [&](const std::string& path, const std::string& wall) {
        std::ofstream(path)
            << R"({"format": "ceilcalc-project", "version": 1, "name": "Квартира", "rooms": [
  {"name": "Гостиная", "shape": "walls", "walls": [{"length": "6", "turn": "left"}, {"length": ")" +
                   wall +
                   R"(", "turn": "left"}, {"length": "2.5", "turn": "right"}, {"length": "1.5", "turn": "left"},
     {"length": "3.5", "turn": "left"}, {"length": "4", "turn": "left"}], "distance": "near", )" +
                   settings + R"(},
  {"name": "Кухня", "shape": "rectangle", "length": "3", "width": "2,5", "distance": "near", )" +
                   settings + R"(},
  {"name": "Коридор", "shape": "corners", "corners": "0,0 1.2,0 1.2,4 0,4", "distance": "none", )" +
                   settings + R"(}
]})";
    };
    const std::string flat = dir.file("flat.ceilcalc.json"), bad = dir.file("bad.ceilcalc.json");
    write(flat, "2.5");
    const ToolResult r = run({"--project", flat, "--no-prices", "--layout"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "ceilcalc-cli: warning: room \"Коридор\": " + std::string(cli::kNoDistanceWarning) + "\n");
    EXPECT_EQ(r.out.rfind("Объект: Квартира, ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("== Гостиная: площадь 20.25 кв.м., периметр 20 пог.м. =="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("== Итого по объекту: помещений 3, площадь 32.55 кв.м., периметр 41.4 пог.м. =="),
              std::string::npos)
        << r.out;

    // Without the job's writer (the Qt-free core), a job of several rooms is not drawn.
    const ToolResult undrawn = run({"--project", flat, "--no-prices", "--plan", dir.file("p.svg")});
    EXPECT_EQ(undrawn.status, 1);
    EXPECT_NE(
        undrawn.err.find("ceilcalc-cli: --plan and --estimate of a job of several rooms are not drawn by this build"),
        std::string::npos)
        << undrawn.err;
#ifdef CEILCALC_CLI_HAS_PLAN
    // The tool itself draws the job: a plan of every room and the job's estimate.
    const cli::testing::ToolRun drawn = cli::testing::runTool("--project " + flat + " --no-prices --plan " +
                                                              dir.file("p.svg") + " --estimate " + dir.file("e.pdf"));
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_GT(fs::file_size(dir.file("p.svg")), 1000u);
    EXPECT_GT(fs::file_size(dir.file("e.pdf")), 1000u);
#endif

    write(bad, "0.2");
    const ToolResult refused = run({"--project", bad, "--no-prices"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("ceilcalc-cli: " + bad + ": ", 0), 0u) << refused.err;
    EXPECT_TRUE(refused.out.empty());
}

}  // namespace
