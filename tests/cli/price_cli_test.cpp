// ceilcalc-cli with a price list, run as the real binary: the list given, the user's saved one,
// the reserve and the count to buy from.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/run.h"
#include "estimate/spreadsheet_prices.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

// Every test of this program runs with an empty configuration folder of its own, so that a
// saved price list of whoever runs them changes no output.
class EmptyConfiguration : public ::testing::Environment {
public:
    // mkdtemp fills in the X's in place, so the template has to be a writable array and not a
    // pointer to a literal. The variable is set in this process, whose children inherit it, and
    // the final 1 replaces a value already present in the caller's environment.
    void SetUp() override {
        char dir[] = "/tmp/ceilcalc-config-XXXXXX";
        if (mkdtemp(dir)) path_ = dir;
        setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    }
    // The error_code overload reports a failure instead of throwing, so a folder that cannot be
    // removed does not fail the run.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

private:
    std::string path_;
};
// The initialiser matters, not the variable: it registers the environment before main starts, so
// SetUp runs ahead of the first test. GoogleTest takes ownership of the object, so it must not be
// deleted here.
[[maybe_unused]] ::testing::Environment* const kEmptyConfiguration =
    ::testing::AddGlobalTestEnvironment(new EmptyConfiguration);

using Outcome = cli::testing::ToolRun;

// The binary; env: assignments put before it ("XDG_CONFIG_HOME=/x").
Outcome tool(const std::string& args, const std::string& env = {}) { return cli::testing::runTool(args, env); }

// A file of its own for each test, removed after it.
struct TempDir {
    fs::path path;
    TempDir() {
        char dir[] = "/tmp/ceilcalc-prices-XXXXXX";
        if (mkdtemp(dir)) path = dir;
    }
    // Uses the non-throwing overload, as an exception leaving a destructor would end the program.
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // The name may hold a subfolder, such as "ceilcalc/prices.csv", whose folders are made first.
    // Binary mode keeps \r\n and non-UTF-8 bytes as given. The stream is a temporary, closed at
    // the end of its statement, so the text is on disk before the path is returned. Writing the
    // same name again replaces the old text.
    std::string write(const std::string& name, const std::string& text) const {
        const fs::path file = path / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
};

// The README's example list (docs/prices.example.csv).
const std::string kExample =
    "key,unit,pack,reserve,price\r\n"
    "sheet,sheet,1,0,450.00\r\nmain-profile,bar,1,0,210.50\r\nguide-profile,bar,1,0,180.00\r\n"
    "extension,piece,1,0,12.00\r\nconnector,piece,1,0,9.50\r\nhanger,piece,1,0,14.00\r\n"
    "screw25,pack,1000,0,650.00\r\nscrew9,pack,1000,0,520.00\r\nanchor,pack,100,0,480.00\r\n"
    "dowel-nail,pack,100,0,390.00\r\n";

// A room of 20 square metres; the counts and totals expected below hold for these options only.
const std::string kRoom = "--length 5 --width 4 --distance near --material concrete";

// Takes the raw text after the first member of that name, up to the next comma or closing brace.
// Strings keep their quotes, so a caller compares with "\"norm\"", and a value with a comma inside
// would be cut short. The 4 is the two quotes, the colon and the space. For a member that repeats
// per material, pass the text from that material's key onwards.
std::string member(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\": ");
    if (at == std::string::npos) return "(none)";
    const std::size_t from = at + name.size() + 4;
    return json.substr(from, json.find_first_of(",}", from) - from);
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): the rouble sign is three
// bytes but one column.
std::size_t columns(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TEST(CliPrices, ThePurchaseAndTheTotalOfTheExampleList) {
    TempDir dir;
    const std::string list = dir.write("prices.csv", kExample);
    const Outcome r = tool(kRoom + " --layout --prices " + list);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Position of the blank line that ends the layout's summary; the text before it is compared
    // with a run without prices.
    const std::size_t at = r.out.find("\n\nК покупке по раскладке:\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    // The table and the layout's summary before it as without a list.
    EXPECT_EQ(r.out.substr(0, at), tool(kRoom + " --layout").out.substr(0, at));
    // One whole pack is charged even when fewer pieces are needed: 1 pack of 100 at 480.00.
    EXPECT_NE(r.out.find("\nДюбель металлический SMG 6/25          1 уп. × 100 = 100 шт.    480,00   480,00\n"),
              std::string::npos)
        << r.out;
    // The table groups thousands and sets off the currency with no-break spaces and uses a decimal
    // comma; the JSON below gives the same kind of amount as a quoted string with a point.
    EXPECT_TRUE(r.out.ends_with("\nИтого: 10\u00A0868,00\u00A0₽\n")) << r.out;

    // 10 x 10 m: the widest amounts still within 80 columns.
    const Outcome big = tool("--length 10 --width 10 --distance near --material concrete --layout --prices " + list);
    EXPECT_TRUE(big.out.ends_with("\nИтого: 47\u00A0776,00\u00A0₽\n")) << big.out;
    std::istringstream lines(big.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(columns(line), 80u) << line;

    // JSON: by the norm without the layout, with the same list.
    const Outcome json = tool(kRoom + " --format json --prices " + list);
    EXPECT_EQ(member(json.out, "buy_from"), "\"norm\"");
    // 359.00 more than the layout's 10868.00; 210.50 of it is one main-profile bar, 20 by the norm
    // against 19.
    EXPECT_EQ(member(json.out, "total_cost"), "\"11227.00\"");
    EXPECT_EQ(member(json.out, "unpriced"), "0");
}

TEST(CliPrices, ASpreadsheetsRussianListBuysAsTheExample) {
    TempDir dir;
    const std::string example = dir.write("example.csv", kExample);
    const std::string spreadsheet = dir.write("spreadsheet.csv", estimate::testing::spreadsheetPrices());
    const Outcome r = tool(kRoom + " --layout --prices " + spreadsheet);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.ends_with("\nИтого: 10\u00A0868,00\u00A0₽\n")) << r.out;
    // Equal output as a whole, so each line of the purchase agrees and not just the total.
    EXPECT_EQ(r.out, tool(kRoom + " --layout --prices " + example).out);
}

TEST(CliPrices, ABadListIsNamedWithItsLineAndNothingIsPrinted) {
    TempDir dir;
    const struct {
        std::string file, text, err;
    } cases[] = {
        {"p.csv", "key,unit,pack,reserve,price\nsheet,sheet,1,0,450\nsheet,sheet,1,0,460\n",
         "/p.csv:3: material \"sheet\" is listed twice\n"},
        {"q.csv", "key,unit,pack,reserve,price\nscrew25,pack,1000,0,650.005\n",
         "/q.csv:2: price \"650.005\" is not an amount in roubles with at most two decimals (123.45 or 123,45)\n"},
        // Code page 1251, named back in UTF-8.
        {"r.csv", "\xCC\xE0\xF2\xE5\xF0\xE8\xE0\xEB;\xC5\xE4\xE8\xED\xE8\xF6\xE0;\xD3\xEF\xE0\xEA\xEE\xE2\xEA\xE0;"
         "\xC7\xE0\xEF\xE0\xF1;\xD6\xE5\xED\xE0\r\n\xCF\xF0\xEE\xF4\xE8\xEB\xFC;\xF5\xEB\xFB\xF1\xF2;1;0;210,50\r\n",
         "/r.csv:2: material name \"Профиль\" fits more than one material: write it in full\n"},
        {"s.csv", "материал;единица;упаковка;запас;цена\nЛист;лист;1;0;450\nГвоздь;шт;1;0;1\n",
         "/s.csv:3: unknown material \"Гвоздь\" (one of sheet, main-profile, guide-profile, extension, connector, "
         "hanger, screw25, screw9, anchor, dowel-nail)\n"},
    };
    // A bad list gives status 1, where a bad option gives 2, and stdout stays empty: the estimate
    // is not printed even without prices.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.write(c.file, c.text);
        const Outcome r = tool(kRoom + " --prices " + path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ceilcalc-cli: " + dir.path.string() + c.err);
    }
    // The folder exists but the file was never written, so the message names the path without a
    // line number.
    const Outcome missing = tool(kRoom + " --prices " + (dir.path / "none.csv").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "ceilcalc-cli: cannot read the price list '" + (dir.path / "none.csv").string() + "'\n");
}

TEST(CliPrices, TheSavedListUnlessToldOtherwise) {
    TempDir config;
    const std::string saved = config.write("ceilcalc/prices.csv", kExample);
    // Set for the single run, in place of the empty folder that the other tests use.
    const std::string env = "XDG_CONFIG_HOME=" + config.path.string();
    EXPECT_EQ(member(tool(kRoom + " --format json", env).out, "total_cost"), "\"11227.00\"");
    // --no-prices leaves it out; --prices FILE takes the place of it.
    EXPECT_EQ(member(tool(kRoom + " --format json --no-prices", env).out, "unpriced"), "10");
    TempDir other;
    const std::string list = other.write("p.csv", "key,unit,pack,reserve,price\nsheet,sheet,1,0,1\n");
    // Only the sheet has a price here: 7 sheets at 1.00 make 7.00. Had the saved list filled the
    // gaps, the total would be higher.
    EXPECT_EQ(member(tool(kRoom + " --format json --prices " + list, env).out, "total_cost"), "\"7.00\"");
    // A bad saved list stops the run as a bad file does; --no-prices gets past it.
    config.write("ceilcalc/prices.csv", "key,unit,pack\n");
    // The saved file was just overwritten under the same path, so saved still names it in the
    // expected message.
    const Outcome bad = tool(kRoom, env);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "ceilcalc-cli: " + saved + ":1: the first line must be the header key,unit,pack,reserve,price\n");
    EXPECT_EQ(tool(kRoom + " --no-prices", env).status, 0);
}

TEST(CliPrices, ReserveAndBuyFrom) {
    // A reserve over 100 % is a usage error, as a bad value of any option is.
    const Outcome r = tool(kRoom + " --format json --reserve screw25=9,9 --reserve anchor=140");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The error names 140 and not 9,9, so a decimal comma is accepted in a reserve.
    EXPECT_TRUE(
        r.err.starts_with("ceilcalc-cli: reserve '140' is not a per cent from 0 to 100 with at most two "
                          "decimals\nUsage: "))
        << r.err;

    const Outcome reserved = tool(kRoom + " --format json --reserve hanger=50 --reserve hanger=10.5");
    EXPECT_EQ(reserved.status, 0);
    // The last one holds: 14 hangers by the norm, 10.5 % more is 15.47, so 16.
    const std::size_t hanger = reserved.out.find("\"key\": \"hanger\"");
    ASSERT_NE(hanger, std::string::npos);
    // Searched from the hanger's key on, since member would otherwise return the first material's
    // reserve. With the earlier 50 per cent in force the count would be 21.
    EXPECT_EQ(member(reserved.out.substr(hanger), "reserve"), "10.5");
    EXPECT_EQ(member(reserved.out.substr(hanger), "buy_units"), "16");

    // --buy-from layout shows the layout; --buy-from norm buys by the norm beside it.
    const Outcome layout = tool(kRoom + " --format json --buy-from layout");
    EXPECT_EQ(member(layout.out, "buy_from"), "\"layout\"");
    // The layout appears although --layout was not given.
    EXPECT_NE(layout.out.find("\"layout\": {"), std::string::npos);
    const Outcome norm = tool(kRoom + " --format json --layout --buy-from norm");
    EXPECT_EQ(member(norm.out, "buy_from"), "\"norm\"");
    const std::size_t mains = norm.out.find("\"key\": \"main-profile\"");
    EXPECT_EQ(member(norm.out.substr(mains), "buy_units"), "20");  // the layout's is 19
}

// Calls cli::run inside this process with string streams, unlike the tests above that start the
// binary. The pair "--prices" and "--prices=" separates a missing value from an empty one, and
// "--reserve=screw25=1.234" shows that only the first equals sign ends the option's name.
TEST(CliPrices, UsageErrors) {
    const struct {
        std::vector<std::string_view> args;
        std::string error;
    } cases[] = {
        {{"--reserve", "screw=5"}, "ceilcalc-cli: unknown material 'screw' in --reserve"},
        {{"--reserve", "screw25"}, "ceilcalc-cli: option '--reserve' needs KEY=PERCENT, got 'screw25'"},
        {{"--reserve", "screw25=-1"},
         "ceilcalc-cli: reserve '-1' is not a per cent from 0 to 100 with at most two decimals"},
        {{"--reserve=screw25=1.234"},
         "ceilcalc-cli: reserve '1.234' is not a per cent from 0 to 100 with at most two decimals"},
        {{"--buy-from", "shop"}, "ceilcalc-cli: unknown count to buy from 'shop' (norm or layout)"},
        {{"--prices"}, "ceilcalc-cli: option '--prices' needs a value"},
        {{"--prices="}, "ceilcalc-cli: option '--prices' needs a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::ostringstream out, err;
        // The valid option goes first so that the case's own come last: "--prices" then has
        // nothing after it to take as its value.
        std::vector<std::string_view> args = {"--length", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(cli::run(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        // Compares the first line only, as usage text may follow the error.
        EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.error);
    }
}
