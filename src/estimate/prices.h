#pragma once
// What a builder buys and what it costs: each material's sale unit, pack, reserve and price (the
// price list), and the purchase worked out from an estimate's counts with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "estimate/money.h"
#include "layout/layout.h"

namespace estimate {

struct Estimate;

// How a material is sold. A bar is one bar of the profile's bar length (the layout's chosen
// length, or the norm's 3000 mm when buying from the norm).
enum class SaleUnit { Sheet, Bar, Piece, Pack };
std::string_view saleUnitKey(SaleUnit unit);  // "sheet", "bar", "piece", "pack" (the price file's words)
std::optional<SaleUnit> saleUnitOfKey(std::string_view key);
// "лист", "хлыст", "шт.", "упаковка": the unit as the window's price list names it.
std::string_view saleUnitName(SaleUnit unit);
// The units the catalogue's material at index is sold in, its default first: a sheet or a pack
// of sheets, a bar or a pack of bars for the profiles, a piece or a pack for the others.
std::span<const SaleUnit> saleUnitsOf(std::size_t index);

struct PriceEntry {
    SaleUnit unit = SaleUnit::Piece;
    int pack = 1;                 // pieces in one sale unit, >= 1 (1 for a sheet, a bar, a piece)
    int reserveHundredths = 0;    // the reserve in hundredths of a per cent: 0..10000 (0..100 %)
    std::optional<Money> price;   // per sale unit; none: not priced
    friend bool operator==(const PriceEntry&, const PriceEntry&) = default;
};

// One entry per material, in the catalogue's order.
struct PriceList {
    std::array<PriceEntry, layout::kMaterialCount> entries;
    friend bool operator==(const PriceList&, const PriceList&) = default;
};

// The defaults: sheets by the sheet, profiles by the bar, screws in packs of 1000, anchors and
// dowel-nails in packs of 100, every other material by the piece; no reserve, no price.
PriceList defaultPriceList();

// ---- the price file: CSV, header "key,unit,pack,reserve,price" -------------------------------
// As written, and as a spreadsheet saves it in a Russian locale: semicolons between the cells,
// decimal commas, code page 1251, the header and the units in Russian words, the materials by
// their names.

enum class PriceProblem {
    BadHeader,       // the first line is not the header
    WrongCellCount,  // a line without exactly five cells
    UnknownKey,      // a key or name the catalogue does not know
    AmbiguousName,   // a name the beginning of more than one material's
    DuplicateKey,    // the same key on two lines
    UnknownUnit,     // not a unit's key or saleUnitName, or not one of saleUnitsOf the material's
    BadPack,         // not a whole number >= 1, or not 1 for a sheet, bar or piece
    BadReserve,      // not a number 0..100 with at most two decimals
    BadPrice,        // not money as parseMoney reads it (empty is allowed: no price)
    TooLarge,        // more than a price file can hold (1 MB, 1000 lines)
};
struct PriceError {
    int line = 0;  // 1-based; 0 where the whole file is at fault
    PriceProblem problem;
    std::string text;  // the offending cell or key, UTF-8 (may be empty)
};
// One sentence naming the file, the line and the fault: English for the command-line tool,
// Russian for the window.
std::string priceErrorLine(const PriceError& error, std::string_view file);
std::string priceErrorSentence(const PriceError& error, std::string_view file);

// Rows may be missing (the defaults hold for them) and in any order; blank lines are skipped; a
// BOM is ignored; RFC 4180 quoting is read. Text that is not UTF-8 is read as code page 1251.
// The header line decides the separator: a semicolon in it (outside quotes) makes semicolons
// separate the cells, else commas do. The header names the five columns in any order, in English
// (key, unit, pack, reserve, price) or Russian (материал, единица, упаковка, запас, цена), any case.
// A material is its key, or one of materialNames (any case, blanks and a final point aside), or
// the first words of them that only one material's names begin with. A unit is its key or its
// saleUnitName ("уп." too; any case, the point optional). A reserve or a price takes a decimal
// point or comma (a comma-separated file quotes "450,50"); a reserve may end in "%"; a price and
// a pack may be split into thousands by blanks or no-break spaces ("1 250,00").
// Any fault: the error and nothing of the file.
std::variant<PriceList, PriceError> readPriceList(std::string_view csvText);
// Every material, header first, CRLF lines: what readPriceList reads back to the same list.
std::string writePriceList(const PriceList& list);

// Where the user's list is kept: $XDG_CONFIG_HOME/ceilcalc/prices.csv, else
// $HOME/.config/ceilcalc/prices.csv; empty where neither variable is set.
std::string userPriceListPath();

// ---- the purchase ---------------------------------------------------------------------------

enum class BuyFrom { Layout, Norm };  // the layout's counts where there is a layout (the default)

struct PurchaseRow {
    bool counted = false;         // false: no count to buy from (no whole number); nothing bought
    bool fromLayout = false;      // which count it was worked out from
    std::int64_t count = 0;       // that count (pieces, bars or sheets)
    int barLength = 0;            // mm of a bar for the profiles; 0 otherwise
    std::int64_t units = 0;       // sale units to buy: ceil(count × (1 + reserve/100) / pack)
    std::int64_t pieces = 0;      // what they hold: units × pack
    std::optional<Money> cost;    // units × price; none without a price
};
struct Purchase {
    bool available = false;  // false where there is nothing to buy from (a refused estimate)
    std::array<PurchaseRow, layout::kMaterialCount> rows;
    Money total;             // over the priced rows
    int unpriced = 0;        // rows without a price
};

// Exact integer arithmetic throughout. A row with no count to buy from (no whole number) is
// unpriced and buys nothing.
Purchase purchase(const Estimate& estimate, const PriceList& prices, BuyFrom from);
// With the estimate's own list and choice.
Purchase purchase(const Estimate& estimate);

}  // namespace estimate
