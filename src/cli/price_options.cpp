/*
 * Records the price options and settles the one price list a run buys by. During parsing
 * applyPriceSetting only stores what was asked for; no file is opened until loadPrices runs. That
 * picks a path, starts from the default list, replaces it by the file's list when there is a path,
 * and lays the stored reserves on top last, so they win over the file. A failed load returns
 * nothing after one line on err, and run then stops with status 1.
 */
#include "cli/price_options.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "estimate/catalogue.h"

namespace cli {

namespace {

// A little over the largest price file, so that readPriceList names a larger one as such.
constexpr std::size_t kReadLimit = (1 << 20) + 1;

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::array<char, 65536> buffer{};
    // Tests gcount and not the stream, because the last short block sets the fail state yet still
    // holds bytes. The limit is checked between blocks: 16 blocks make 1048576 bytes, one under
    // it, so a 17th is read and the text can reach 1114112 bytes.
    while (text.size() < kReadLimit && in.read(buffer.data(), buffer.size()).gcount() > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Tells a real read error from the end of the file, which sets only the eof and fail bits.
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

bool isPriceSetting(std::string_view name) { return name == "--prices" || name == "--reserve" || name == "--buy-from"; }

std::string applyPriceSetting(PriceOptions& options, std::string_view name, const std::string& value) {
    if (name == "--prices") {
        if (value.empty()) return "option '--prices' needs a file";
        options.path = value;
    } else if (name == "--buy-from") {
        if (value == "norm") options.buyFrom = estimate::BuyFrom::Norm;
        else if (value == "layout") options.buyFrom = estimate::BuyFrom::Layout;
        else return "unknown count to buy from '" + value + "' (norm or layout)";
    } else {  // --reserve
        const auto eq = value.find('=');
        if (eq == std::string::npos) return "option '--reserve' needs KEY=PERCENT, got '" + value + "'";
        const std::string key = value.substr(0, eq), percent = value.substr(eq + 1);
        // The catalogue's size, one past the last index, stands for "not found".
        std::size_t index = estimate::kCatalogue.size();
        for (std::size_t i = 0; i < estimate::kCatalogue.size(); ++i) {
            if (estimate::kCatalogue[i].key == key) index = i;
        }
        if (index == estimate::kCatalogue.size()) return "unknown material '" + key + "' in --reserve";
        // Read as the price file reads it: at most two decimals, a point or a comma.
        const std::optional<estimate::Money> hundredths = estimate::parseMoney(percent);
        // parseMoney counts in hundredths, so its kopecks serve as hundredths of a per cent:
        // "12,5" gives 1250, and 100 % is 10000.
        if (!hundredths || hundredths->kopecks > 10000)
            return "reserve '" + percent + "' is not a per cent from 0 to 100 with at most two decimals";
        options.reserves[index] = static_cast<int>(hundredths->kopecks);
    }
    return {};
}

std::string priceUsage() {
    return "  --prices FILE.csv       buy by this price list (key,unit,pack,reserve,price);\n"
           "                          without it the saved list of the window is used\n"
           "                          where there is one ($XDG_CONFIG_HOME/ceilcalc/\n"
           "                          prices.csv); a bad list is named with its line on\n"
           "                          stderr and nothing is printed (exit status 1)\n"
           "  --no-prices             not the saved list: the default sale units and packs,\n"
           "                          no reserve, no prices\n"
           "  --reserve KEY=PERCENT   a reserve of 0..100 % on a material (KEY as --norm\n"
           "                          names it) over the list's own\n"
           "  --buy-from norm|layout  buy by the norm's counts or the layout's (layout\n"
           "                          implies --layout; the default: the layout's where\n"
           "                          the output shows it, else the norm's)\n";
}

std::optional<estimate::PriceList> loadPrices(const PriceOptions& options, std::ostream& err) {
    std::string path = options.path;
    // --no-prices only rules out the saved list; a file named with --prices is still read.
    if (path.empty() && !options.noSaved) {
        path = estimate::userPriceListPath();
        std::error_code missing;
        // Only the saved list may be absent without a word. A missing --prices file keeps its path
        // and fails in readFile below.
        if (!path.empty() && !std::filesystem::exists(path, missing)) path.clear();
    }
    estimate::PriceList list = estimate::defaultPriceList();
    if (!path.empty()) {
        const std::optional<std::string> text = readFile(path);
        if (!text) {
            err << "ceilcalc-cli: cannot read the price list '" << path << "'\n";
            return std::nullopt;
        }
        auto read = estimate::readPriceList(*text);
        if (const auto* error = std::get_if<estimate::PriceError>(&read)) {
            err << "ceilcalc-cli: " << estimate::priceErrorLine(*error, path) << "\n";
            return std::nullopt;
        }
        list = std::get<estimate::PriceList>(read);
    }
    // Entries and reserves are matched by index, so both must keep the catalogue's order. An unset
    // reserve leaves the list's own, while a given 0 replaces it.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (options.reserves[i]) list.entries[i].reserveHundredths = *options.reserves[i];
    }
    return list;
}

}  // namespace cli
