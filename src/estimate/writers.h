#pragma once
// The estimate written without any toolkit: the command-line tool's text table and JSON, the
// one CSV of the materials (the tool's and the window's), and the cells and summary lines every
// front end shows, each built by one function.

#include <string>
#include <string_view>

#include "estimate/estimate.h"

namespace estimate {

// ---- cells and lines, UTF-8 ------------------------------------------------------------------

// The table's cells as the estimate and the window show them: the count, and where the two
// columns count bars of different lengths, "20 × 3000 мм"; "" where there is no count.
std::string normCell(const Row& row);
std::string layoutCell(const Row& row);
// "+2", "-1", "0"; in metres where the columns count bars of different lengths ("-8 пог.м");
// "" where either column is missing.
std::string differenceCell(const Row& row);

// "Раскладка: профили ПП вдоль длины через 1200 мм, ряды через 500 мм, подвесы прямые не реже 900 мм."
std::string layoutLine(const layout::Layout& layout);
// Where the room is at most a band across and the c-grid lays no main: why it has hangers or none
// ("Без основного профиля: ряды ПП от стены до стены …"); empty otherwise.
std::string wallToWallLine(const layout::Layout& layout);
// "Профиль ПП 60x27: 19 шт. по 3000 мм, в деле 49.26 пог.м., отходы 13.6 %"
std::string mainProfileLine(const layout::Layout& layout);
std::string guideProfileLine(const layout::Layout& layout);
// "Листы: 7 шт., отходы 4.8 %", with the net area: "Листы: 7 шт., в деле 20 кв.м., отходы 4.8 %"
std::string sheetsLine(const layout::Layout& layout, bool withNet = false);
// The spring hangers' rods to buy ("Тяги подвесов: 176 шт. по 1000 мм"), or a request for the
// drop that chooses their length; empty for direct hangers.
std::string rodsLine(const layout::Layout& layout);

// ---- the purchase: cells and lines, UTF-8 ----------------------------------------------------

// "К покупке" of the catalogue's material at index: "3 уп. × 1000 = 3000 шт.", "20 хл. по 3000 мм",
// "7 листов", "152 шт."; "" where there is no count to buy from.
std::string buyCell(std::size_t index, const PurchaseRow& row, const PriceEntry& entry);
// "Цена" and "Сумма" as russianMoney writes them; "" without a price (a cost).
std::string priceCell(const PriceEntry& entry);
std::string costCell(const PurchaseRow& row);
// "Итого: 12 345,60 ₽"; "Итого: —" where no row is priced.
std::string totalLine(const Purchase& purchase);
// "Без цены: 3 из 10 материалов."; "" where every row is priced.
std::string unpricedLine(const Purchase& purchase);

// The purchase a writer shows: by the estimate's own list and choice, but by the norm where the
// output shows no layout (the command-line tool without --layout), so that it buys what it shows.
Purchase shownPurchase(const Estimate& estimate, bool withLayout);

// A JSON string of UTF-8 text, quoted and escaped: the one escaping of every JSON this program
// writes (the estimate, the job, the project file).
void jsonString(std::string& out, std::string_view utf8);

// ---- the command-line tool's outputs ---------------------------------------------------------

// withLayout: the layout's columns and summary where the estimate has a layout (the tool asks
// for them with --layout; without it the estimate may hold a layout for the plan files alone).

// The aligned table: without a layout name, quantity, norm and unit; with one, the name, the
// quantity by norm and by layout, area and perimeter, and the layout's summary; then the purchase
// (shownPurchase): per material what to buy, with price and cost where priced, the total and how
// many materials are unpriced.
std::string textTable(const Estimate& estimate, bool withLayout);
// One JSON object, with a "layout" object where there is one. Each row carries the purchase:
// "sale_unit", "pack", "reserve", "buy_units", "buy_pieces" (null without a count), "buy_bar_mm"
// for the profiles, and "price", "cost" (strings, two decimals) where priced; the object
// "buy_from", "total_cost" (a string) and "unpriced".
std::string json(const Estimate& estimate, bool withLayout);
// The parts of textTable, for the job's writers (estimate/room.h): the materials' table alone;
// the table with area, perimeter and the layout's summary; the purchase under it ("" where none).
std::string materialsTable(const Estimate& estimate, bool withLayout);
std::string roomText(const Estimate& estimate, bool withLayout);
std::string purchaseText(const Estimate& estimate, const Purchase& purchase);
// A JSON string, quoted and escaped; a row's purchase fields as json() writes them (", \"sale_unit\": …").
std::string jsonQuoted(std::string_view utf8);
std::string purchaseJsonFields(std::size_t index, const PurchaseRow& row, const PriceEntry& entry);
// The "layout" object alone.
std::string layoutJson(const layout::Layout& layout);

// The materials as CSV, one format for the tool and the window: UTF-8 without a byte-order
// mark, CRLF line ends, quoted as RFC 4180 (layout::csvField), a header row and one row per
// material:
//   key,name,norm,unit,quantity,layout,layout_net,layout_net_unit,layout_waste_percent,
//   difference,difference_unit,norm_bar_mm,layout_bar_mm,
//   sale_unit,pack,reserve,buy_units,buy_pieces,buy_bar_mm,price,cost
// then the line "total,Итого,…" with the total in the cost column (empty where no row is
// priced). The layout's columns stay empty without a layout; a refused estimate has no purchase.
std::string csv(const Estimate& estimate, bool withLayout = true);

}  // namespace estimate
