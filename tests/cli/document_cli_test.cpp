// ceilcalc-cli --plan and --estimate: the option checks in process, the files from the real
// binary without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/options.h"
#include "cli/run.h"
#include "estimate/estimate.h"

namespace {

namespace fs = std::filesystem;

TEST(CliDocuments, OneRunComputesTheLayoutOnceForTheOutputAndTheFiles) {
    // The files get the very estimate the output was written from: no second reading, no second
    // layout. (The real writer draws with Qt; this one only looks.)
    struct Case {
        std::vector<std::string_view> args;
        std::uint64_t layouts;
        bool handed;
    };
    // A layout is computed when --layout or a file option asks for one: the second row has --plan
    // alone and still counts 1, the fourth has neither and counts 0. In the last row the 0.1 m
    // length is too short for a layout, yet the writer is still called because an estimate file is
    // named.
    const Case cases[] = {
        {{"--length", "5", "--width", "4", "--layout", "--plan", "x.svg", "--estimate", "y.pdf"}, 1, true},
        {{"--length", "5", "--width", "4", "--format", "json", "--plan", "x.png"}, 1, true},
        {{"--length", "5", "--width", "4", "--layout", "--format", "csv"}, 1, false},
        {{"--length", "5", "--width", "4", "--format", "csv"}, 0, false},
        {{"--length", "0.1", "--width", "4", "--layout", "--estimate", "y.pdf"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args.back()));
        // After the run this pointer is compared with null and nothing more; the estimate itself
        // is read inside the callback, while it is sure to exist.
        const estimate::Estimate* handed = nullptr;
        std::ostringstream out, err;
        // The counter runs on across calls, so each row checks the difference from this reading
        // and layouts of earlier rows do not matter.
        const std::uint64_t before = estimate::layoutComputations();
        cli::run(
            c.args, out, err,
            [&](const estimate::Estimate& e, const calculator::CalculatorForm&, const cli::Options&, std::ostream&) {
                handed = &e;
                // The expected count doubles as the expected presence of a layout: 1 means the
                // estimate must carry one, 0 that it must not.
                EXPECT_EQ(e.layout.has_value(), c.layouts == 1);
                return 0;
            });
        EXPECT_EQ(estimate::layoutComputations() - before, c.layouts);
        EXPECT_EQ(handed != nullptr, c.handed);
    }
}

TEST(CliDocuments, FileNamesAreCheckedByExtension) {
    struct Case {
        std::vector<std::string_view> args;
        std::string plan, estimate, error;
    };
    // The extension is matched without regard to case, so b.SVG passes, but a name that is nothing
    // except an extension, such as .png, is refused. Only the arguments are parsed here, so no
    // file is written.
    const Case cases[] = {
        {{"--plan", "a.pdf"}, "a.pdf", "", ""},
        {{"--plan=dir/b.SVG"}, "dir/b.SVG", "", ""},
        {{"--plan", "c.png", "--estimate", "e.pdf"}, "c.png", "e.pdf", ""},
        {{"--plan", "c.jpg"}, "", "", "the plan file 'c.jpg' must end in .pdf, .svg or .png"},
        {{"--plan", ".png"}, "", "", "the plan file '.png' must end in .pdf, .svg or .png"},
        {{"--estimate", "e.svg"}, "", "", "the estimate file 'e.svg' must end in .pdf"},
        {{"--estimate"}, "", "", "option '--estimate' needs a value"},
    };
    for (const Case& c : cases) {
        const cli::ParseResult r = cli::parseArguments(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0];
        // A refused row has no options to read, and its error has already been compared.
        if (!r.options) continue;
        EXPECT_EQ(r.options->planPath, c.plan);
        EXPECT_EQ(r.options->estimatePath, c.estimate);
    }
}

#ifdef CEILCALC_CLI_HAS_PLAN

// Gives each test its own directory, emptied before and removed after. Every run overwrites the
// same two files there, so out() and err() speak of the latest run, and a text needed later must
// be copied first.
class CliDocumentFiles : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps apart the same test run at once from two build folders.
        dir = fs::path(::testing::TempDir()) /
              ("ceilcalc-cli-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reads bytes unchanged, as the PDF and PNG checks need. A file that is not there reads as an
    // empty string, so it shows up as a failed comparison.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the tool with a display named but absent; returns the exit status.
    int run(const std::string& args) {
        // With Wayland unset, Qt told to use xcb and no X server expected at that display number,
        // a tool that needed a display would fail here. The arguments go to the shell unquoted, so
        // a space in a path would split it.
        const std::string command = "env -u WAYLAND_DISPLAY DISPLAY=:4077 QT_QPA_PLATFORM=xcb " +
                                    std::string(CEILCALC_CLI_PATH) + " " + args + " >" + (dir / "out").string() +
                                    " 2>" + (dir / "err").string();
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. The -1 stands for a shell that did
        // not exit normally and equals none of the statuses the tests expect.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string out() const { return read(dir / "out"); }
    std::string err() const { return read(dir / "err"); }
};

TEST_F(CliDocumentFiles, WritesThePlanAndTheEstimateWithoutADisplay) {
    const std::string room = "--length 5 --width 4 --distance near";
    ASSERT_EQ(run(room), 0);
    // Copied now because the next run overwrites the file it came from.
    const std::string plain = out();
    ASSERT_EQ(run(room + " --plan " + (dir / "p.svg").string() + " --estimate " + (dir / "e.pdf").string()), 0)
        << err();
    EXPECT_EQ(out(), plain);  // the files change nothing on stdout
    EXPECT_EQ(err(), "");
    EXPECT_EQ(read(dir / "e.pdf").substr(0, 5), "%PDF-");
    EXPECT_NE(read(dir / "p.svg").find("<svg"), std::string::npos);
    for (const char* name : {"p.png", "p.pdf"}) {
        ASSERT_EQ(run(room + " --plan " + (dir / name).string()), 0) << err();
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
    }
    // The PNG signature has one byte before these letters, hence the offset of 1.
    EXPECT_EQ(read(dir / "p.png").substr(1, 3), "PNG");
    // The skip stands after the checks that need no extra tool, so those run on every machine.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(std::system(("pdftotext " + (dir / "e.pdf").string()).c_str()), 0);
    // Given no output name, pdftotext writes e.txt beside e.pdf.
    const std::string text = read(dir / "e.txt");
    EXPECT_NE(text.find("Смета материалов: потолок П113"), std::string::npos) << text;
    EXPECT_NE(text.find("Подвес прямой"), std::string::npos);
}

// At 0.2 m the length is under the 0.3 m a layout needs, so the plan is dropped and the status is
// 1, but the estimate is written and stdout still has the norm result, 0.2 * 4 = 0.8.
TEST_F(CliDocumentFiles, ARefusedRoomHasNoPlanButAnEstimateThatSaysWhy) {
    EXPECT_EQ(
        run("--length 0.2 --width 4 --distance near --plan " + (dir / "p.png").string() + " --estimate " + (dir / "e.pdf").string()),
        1);
    EXPECT_EQ(err(), "ceilcalc-cli: no plan: Длина потолка меньше 0.3 м.\n");
    EXPECT_FALSE(fs::exists(dir / "p.png"));
    EXPECT_TRUE(fs::exists(dir / "e.pdf"));
    EXPECT_NE(out().find("Площадь : 0.8 кв.м."), std::string::npos);  // the norm result still comes
}

TEST_F(CliDocumentFiles, ASizeNotAboveZeroGetsNeitherPlanNorEstimate) {
    const fs::path plan = dir / "p.png", estimate = dir / "e.pdf";
    EXPECT_EQ(run("--length -5 --width 4 --distance near --plan " + plan.string() + " --estimate " + estimate.string()),
              1);
    // The size is reported once for itself and once for each file not written, plan before
    // estimate. The whole text is compared, so no other line may appear.
    EXPECT_EQ(err(), "ceilcalc-cli: the length -5 is not above zero\n"
                     "ceilcalc-cli: not writing " + plan.string() + ": the length -5 is not above zero\n"
                     "ceilcalc-cli: not writing " + estimate.string() + ": the length -5 is not above zero\n");
    EXPECT_FALSE(fs::exists(plan));
    EXPECT_FALSE(fs::exists(estimate));
    EXPECT_NE(out().find("Площадь : -20 кв.м."), std::string::npos);  // the result as calculated
}

TEST_F(CliDocumentFiles, AnUnwritableFileIsNamedAndLeavesNothing) {
    const fs::path target = dir / "missing" / "e.pdf";
    EXPECT_EQ(run("--length 5 --width 4 --distance near --estimate " + target.string()), 1);
    EXPECT_EQ(err(), "ceilcalc-cli: cannot write " + target.string() + ": No such file or directory\n");
    // Looks for the directory, not the file: the tool must not create a missing parent.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

#endif

}  // namespace
