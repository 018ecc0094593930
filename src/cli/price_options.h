#pragma once
// The price options of ceilcalc-cli: which price list, the reserves over it, and which count to
// buy from.

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "estimate/prices.h"

namespace cli {

struct PriceOptions {
    std::string path;      // --prices FILE.csv; empty: the user's saved list, if there is one
    bool noSaved = false;  // --no-prices: not the saved list
    // --reserve KEY=PERCENT, per material in the catalogue's order, in hundredths of a per cent.
    std::array<std::optional<int>, layout::kMaterialCount> reserves;
    std::optional<estimate::BuyFrom> buyFrom;  // --buy-from
};

// --prices, --reserve and --buy-from take a value; --no-prices takes none.
bool isPriceSetting(std::string_view name);
// Empty when the value is taken, else one line naming what is wrong.
std::string applyPriceSetting(PriceOptions& options, std::string_view name, const std::string& value);
std::string priceUsage();

// The list the run buys by: the file, else the saved list where there is one, else the
// defaults; the reserves over it. Nothing where the file cannot be read or is not a price list:
// then err has had one line naming the file and its line.
std::optional<estimate::PriceList> loadPrices(const PriceOptions& options, std::ostream& err);

}  // namespace cli
