/*
 * Turns an estimate, with its optional layout and its purchase, into text: aligned tables, JSON,
 * CSV, and the single cells and sentences those are built from. Rows, kCatalogue, the price
 * entries and the purchase rows share one index, so a loop over one reads the others at the same
 * position, and reordering any of them alone would mix materials. The whole outputs take the
 * purchase from shownPurchase first, then write each row, then totals. Nothing is kept between
 * calls: a function returns a new string or appends to the one it is given.
 */
#include "estimate/writers.h"

#include <algorithm>

#include "calculator/texts.h"
#include "estimate/format.h"
#include "estimate/texts.h"
#include "layout/list_tables.h"
#include "layout/lists.h"

namespace estimate {

namespace {

// ---- aligned columns: counted in characters, not bytes (the texts are Cyrillic UTF-8) ----------

std::size_t displayWidth(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes in UTF-8 have the form 10xxxxxx, so only the byte that starts a
        // character is counted: "шт." is five bytes and gives 3. A combining mark or a
        // double-width glyph counts as one too.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::string padded(std::string_view text, std::size_t width) {
    const std::size_t w = displayWidth(text);
    // Text as wide as the column or wider comes back whole. The test also keeps the unsigned width
    // - w from wrapping round to a huge number of blanks.
    return std::string(text) + std::string(w < width ? width - w : 0, ' ');
}

}  // namespace

// Appends to out instead of returning, so a caller can build a whole document in one string. An
// empty text gives a pair of quotes.
void jsonString(std::string& out, std::string_view utf8) {
    out += '"';
    // The byte has to be unsigned: as a signed char a Cyrillic byte would be negative, pass the c
    // < 0x20 test and index hex out of range.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                // Below 0x20 two hex digits after the zeros are enough: byte 0x1f gives 1 and f.
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                // Bytes from 0x80 up pass unchanged, so a multi-byte character stays whole.
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

namespace {

bool alongLength(const layout::Layout& l) { return l.input.settings.mains == layout::MainsDirection::AlongLength; }

// An empty vector gives "[]", so the field stays an array for whoever reads it.
std::string intList(const std::vector<int>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

// "setting_out": mains across from the start wall with their hangers and joints along; rows along.
std::string settingOutJson(const layout::Layout& l) {
    const layout::SettingOut so = layout::settingOut(l);
    std::string out = "{\"mains\": [";
    for (std::size_t i = 0; i < so.mains.size(); ++i) {
        const layout::MainSettingOut& m = so.mains[i];
        if (i) out += ", ";
        out += "{\"at\": " + std::to_string(m.at) + ", \"from\": " + std::to_string(m.from) +
               ", \"to\": " + std::to_string(m.to) + ", \"hangers\": " + intList(m.hangers) +
               ", \"joints\": " + intList(m.joints) + "}";
    }
    return out + "], \"rows\": " + intList(so.rows) + "}";
}

// "cut_list": the pieces of each bar and each sheet, numbered from 1 as the plan numbers them.
std::string cutListJson(const layout::Layout& l) {
    const layout::CutLists cut = layout::cutLists(l);
    auto bars = [](const std::vector<layout::BarCut>& list) {
        std::string out = "[";
        std::vector<int> lengths;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // One vector serves every bar of the list; without the clear each bar would repeat the
            // pieces of the bars before it.
            lengths.clear();
            for (const layout::BarPiece& p : list[i].pieces) lengths.push_back(p.length);
            if (i) out += ", ";
            out += "{\"bar\": " + std::to_string(list[i].bar + 1) + ", \"pieces\": " + intList(lengths) + "}";
        }
        return out + "]";
    };
    std::string out = "{\"main-profile\": " + bars(cut.mainProfile) + ", \"guide-profile\": " + bars(cut.guideProfile) +
                      ", \"sheet\": [";
    for (std::size_t i = 0; i < cut.sheets.size(); ++i) {
        if (i) out += ", ";
        out += "{\"sheet\": " + std::to_string(cut.sheets[i].sheet + 1) + ", \"pieces\": [";
        for (std::size_t k = 0; k < cut.sheets[i].pieces.size(); ++k) {
            const layout::SheetCutPiece& p = cut.sheets[i].pieces[k];
            if (k) out += ", ";
            out += "{\"width\": " + std::to_string(p.width) + ", \"length\": " + std::to_string(p.length) + "}";
        }
        out += "]}";
    }
    return out + "]}";
}

// The waste is the share of the bought length that no piece uses, as packBars works it out: 19
// bars of 3000 mm are 57000 mm, 49260 mm in use leaves 7740 mm, which is 13.6 %.
std::string barsLine(std::string_view name, const layout::BarUse& use) {
    return fill(texts::BarsLine, {std::string(name), std::to_string(use.bars), std::to_string(use.barLength),
                                  metres(use.net), percent(use.wastePercent)});
}

std::string plainTable(const Estimate& e) {
    namespace t = calculator::texts;
    // Narrow enough for an 80-column terminal: the unit follows its norm after one blank.
    std::size_t nameWidth = displayWidth(t::MaterialHeader), quantityWidth = displayWidth(t::QuantityHeader);
    std::size_t normWidth = 0;
    for (const Row& row : e.rows) {
        nameWidth = std::max(nameWidth, displayWidth(row.name));
        quantityWidth = std::max(quantityWidth, displayWidth(row.quantity));
        normWidth = std::max(normWidth, displayWidth(row.norm));
    }
    // The norm's header is the last one and stands over both norm and unit, so it is neither
    // padded nor counted in normWidth. The one added to each width is the blank between columns.
    std::string out = padded(t::MaterialHeader, nameWidth + 1) + padded(t::QuantityHeader, quantityWidth + 1) +
                      std::string(t::NormHeader) + "\n";
    for (const Row& row : e.rows) {
        out += padded(row.name, nameWidth + 1) + padded(row.quantity, quantityWidth + 1) +
               padded(row.norm, normWidth + 1) + row.unit + "\n";
    }
    return out;
}

// A row's index finds its material in kCatalogue, and the material's count member finds the number
// in l.counts. The counts may therefore stand in another order than the rows.
std::string layoutTable(const Estimate& e, const layout::Layout& l) {
    namespace t = calculator::texts;
    std::size_t nameWidth = displayWidth(t::MaterialHeader), quantityWidth = displayWidth(t::QuantityHeader);
    for (const Row& row : e.rows) {
        nameWidth = std::max(nameWidth, displayWidth(row.name));
        quantityWidth = std::max(quantityWidth, displayWidth(row.quantity));
    }
    std::string out = padded(t::MaterialHeader, nameWidth + 1) + padded(t::QuantityHeader, quantityWidth + 1) +
                      std::string(texts::ByLayoutHeader) + "\n";
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        out += padded(e.rows[i].name, nameWidth + 1) + padded(e.rows[i].quantity, quantityWidth + 1) +
               std::to_string(l.counts[static_cast<std::size_t>(kCatalogue[i].count)]) + "\n";
    }
    return out;
}

// Picks the Russian plural form. The numbers 11 to 14 are tested first because they take the
// "many" form whatever their last digit: 21 ends in 1 and takes "one", 11 does not; 22 takes
// "few", 112 has 12 as its last two digits and takes "many".
std::string sheetsWord(std::int64_t n) {
    const std::int64_t lastTwo = n % 100, last = n % 10;
    const std::string_view pattern = lastTwo >= 11 && lastTwo <= 14 ? texts::BuySheetMany
                                     : last == 1                    ? texts::BuySheetOne
                                     : last >= 2 && last <= 4       ? texts::BuySheetFew
                                                                    : texts::BuySheetMany;
    return fill(pattern, {std::to_string(n)});
}

// n pieces of the material, in the words of its measure: "3000 шт.", "20 хл. по 3000 мм", "7 листов".
std::string piecesText(Measure measure, std::int64_t n, int barLength) {
    // barLength is read for profile bars alone; the other measures ignore it.
    switch (measure) {
    case Measure::Sheets: return sheetsWord(n);
    case Measure::ProfileBars: return fill(texts::BuyBars, {std::to_string(n), std::to_string(barLength)});
    case Measure::Pieces: break;
    }
    return fill(texts::BuyPieces, {std::to_string(n)});
}

// Each cost present adds 1, a cost of zero included. Callers ask this rather than look at the
// total, since a total of zero does not tell free goods from goods without a price.
int pricedRows(const Purchase& p) {
    int n = 0;
    for (const PurchaseRow& row : p.rows) n += row.cost.has_value();
    return n;
}

// The counterpart of padded: the blanks go in front, so amounts line up at their right edge.
std::string paddedLeft(std::string_view text, std::size_t width) {
    const std::size_t w = displayWidth(text);
    return std::string(w < width ? width - w : 0, ' ') + std::string(text);
}

// Under the table: what to buy, its price and cost; the amounts without the sign, named in the header.
std::string purchaseTable(const Estimate& e, const Purchase& p) {
    namespace t = calculator::texts;
    // Without a single cost the price and cost columns are dropped altogether, and the total line
    // with them.
    const bool priced = pricedRows(p) > 0;
    bool fromLayout = false;
    // All cells are built before anything is written, because a column's width is known only after
    // its last row. The arrays hold kMaterialCount cells, so p.rows must not be longer than that.
    std::array<std::string, layout::kMaterialCount> buy, price, cost;
    std::size_t nameWidth = displayWidth(t::MaterialHeader), buyWidth = displayWidth(texts::BuyColumn);
    std::size_t priceWidth = displayWidth(texts::PriceColumnRoubles),
                costWidth = displayWidth(texts::CostColumnRoubles);
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const PurchaseRow& row = p.rows[i];
        // One row bought from the layout is enough to give the table its "by layout" heading.
        fromLayout = fromLayout || row.fromLayout;
        buy[i] = buyCell(i, row, e.prices.entries[i]);
        // A price is shown only beside a count; a priced material with nothing to count keeps an
        // empty cell here, though jsonPurchase still writes its price.
        if (const std::optional<Money>& m = e.prices.entries[i].price; m && row.counted) price[i] = russianAmount(*m);
        if (row.cost) cost[i] = russianAmount(*row.cost);
        nameWidth = std::max(nameWidth, displayWidth(e.rows[i].name));
        buyWidth = std::max(buyWidth, displayWidth(buy[i]));
        priceWidth = std::max(priceWidth, displayWidth(price[i]));
        costWidth = std::max(costWidth, displayWidth(cost[i]));
    }
    std::string out = "\n";
    out += fromLayout ? texts::PurchaseByLayout : texts::PurchaseByNorm;
    out += "\n";
    out += padded(t::MaterialHeader, nameWidth + 1);
    if (priced) {
        out += padded(texts::BuyColumn, buyWidth + 1);
        out += paddedLeft(texts::PriceColumnRoubles, priceWidth) + " ";
        out += paddedLeft(texts::CostColumnRoubles, costWidth);
    } else {
        out += texts::BuyColumn;
    }
    out += "\n";
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        std::string line = padded(e.rows[i].name, nameWidth + 1);
        if (priced) {
            line += padded(buy[i], buyWidth + 1);
            line += paddedLeft(price[i], priceWidth) + " ";
            line += paddedLeft(cost[i], costWidth);
        } else {
            line += buy[i];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The blanks at the end have been trimmed: a row without price and cost would otherwise
        // end in the padding of two empty cells.
        out += line;
        out += "\n";
    }
    if (priced) {
        out += totalLine(p);
        out += "\n";
    }
    if (p.unpriced > 0) {
        out += unpricedLine(p);
        out += "\n";
    }
    return out;
}

// Every field begins with a comma, so at least one field of the object must already be in out. The
// sale unit's key is written without jsonString and so must need no escaping.
void jsonPurchase(std::string& out, std::size_t i, const PurchaseRow& row, const PriceEntry& entry) {
    out += ", \"sale_unit\": \"";
    out += saleUnitKey(entry.unit);
    out += "\", \"pack\": " + std::to_string(entry.pack);
    out += ", \"reserve\": " + decimal(entry.reserveHundredths, 100);
    // null says that there was no count to buy from, which a 0 would hide: 0 is a real answer,
    // nothing to buy.
    out += ", \"buy_units\": " + (row.counted ? std::to_string(row.units) : std::string("null"));
    out += ", \"buy_pieces\": " + (row.counted ? std::to_string(row.pieces) : std::string("null"));
    // The field depends on the material's measure and not on the count, so a profile has it even
    // where buy_units is null.
    if (kCatalogue[i].measure == Measure::ProfileBars) out += ", \"buy_bar_mm\": " + std::to_string(row.barLength);
    // Money is written as a string, so a reader that parses numbers as binary fractions cannot
    // alter the amount.
    if (entry.price) out += ", \"price\": \"" + plainMoney(*entry.price) + "\"";
    if (row.cost) out += ", \"cost\": \"" + plainMoney(*row.cost) + "\"";
}

}  // namespace

// ---- the purchase --------------------------------------------------------------------------------

std::string buyCell(std::size_t index, const PurchaseRow& row, const PriceEntry& entry) {
    if (!row.counted) return {};
    const Measure measure = kCatalogue[index].measure;
    // The sale unit chooses the wording, while the material's measure matters only for packs,
    // where the contents are spelled out too: 3 packs of 1000 read as 3 packs, 1000 in each, 3000
    // pieces. Sale by the piece leaves the switch for the last return.
    switch (entry.unit) {
    case SaleUnit::Pack:
        // A count of zero packs has its own text, which spares the reader a product of zeros.
        if (row.units == 0) return std::string(texts::BuyNoPacks);
        return fill(texts::BuyPacks, {std::to_string(row.units), std::to_string(entry.pack),
                                      piecesText(measure, row.pieces, row.barLength)});
    case SaleUnit::Sheet: return sheetsWord(row.units);
    case SaleUnit::Bar: return fill(texts::BuyBars, {std::to_string(row.units), std::to_string(row.barLength)});
    case SaleUnit::Piece: break;
    }
    return fill(texts::BuyPieces, {std::to_string(row.units)});
}

std::string priceCell(const PriceEntry& entry) { return entry.price ? russianMoney(*entry.price) : std::string(); }

std::string costCell(const PurchaseRow& row) { return row.cost ? russianMoney(*row.cost) : std::string(); }

std::string totalLine(const Purchase& p) {
    // The dash stands for "no price known"; a zero amount would read as a real total.
    return fill(texts::TotalLine, {pricedRows(p) > 0 ? russianMoney(p.total) : std::string(texts::Dash)});
}

std::string unpricedLine(const Purchase& p) {
    if (p.unpriced == 0) return {};
    return fill(texts::UnpricedLine, {std::to_string(p.unpriced), std::to_string(p.rows.size())});
}

// textTable, json and csv all get their purchase here, so for the same estimate and flag they show
// the same figures.
Purchase shownPurchase(const Estimate& e, bool withLayout) {
    return purchase(e, e.prices, withLayout ? e.buyFrom : BuyFrom::Norm);
}

// ---- cells and lines ---------------------------------------------------------------------------

std::string normCell(const Row& row) {
    // An empty quantity is returned before the bar length is added, otherwise the cell would show
    // a length with no count before it.
    if (!barsDiffer(row) || row.quantity.empty()) return row.quantity;
    return row.quantity + fill(texts::BarsCell, {std::to_string(row.normBar)});
}

std::string layoutCell(const Row& row) {
    if (!row.byLayout) return {};
    const std::string count = std::to_string(*row.byLayout);
    if (!barsDiffer(row)) return count;
    return count + fill(texts::BarsCell, {std::to_string(row.layoutBar)});
}

std::string differenceCell(const Row& row) {
    const std::optional<Difference> d = difference(row);
    if (!d) return {};
    // Only a positive value needs a sign added: std::to_string writes the minus itself, and zero
    // stays bare.
    const std::string sign = d->value > 0 ? "+" : "";
    if (d->millimetres) return sign + metres(d->value) + std::string(texts::RunningMetres);
    return sign + std::to_string(d->value);
}

std::string layoutLine(const layout::Layout& l) {
    return fill(texts::LayoutLine,
                {std::string(l.input.settings.mains == layout::MainsDirection::AlongWidth ? texts::AlongWidth
                                                                                          : texts::AlongLength),
                 std::to_string(l.mainSpacing), std::to_string(l.carryingSpacing),
                 std::to_string(l.input.settings.hangerSpacing),
                 std::string(l.springHangers ? texts::SpringHangers : texts::DirectHangers)});
}

// The order of the tests decides the text. A span of 0 means there is nothing to explain; a layout
// with mains gets its own sentence whatever the span; only without mains is the span held against
// the hanger spacing. With a spacing of 900, a span of 900 still takes the wall-to-wall text and
// 901 takes the "too narrow" one, which names twice the main's clearance from the wall.
std::string wallToWallLine(const layout::Layout& l) {
    const int span = l.wallToWallSpan, a = l.input.settings.hangerSpacing;
    if (span == 0) return {};
    if (!l.mains.empty()) return fill(texts::MiddleMainLine, {std::to_string(span), std::to_string(a)});
    if (span <= a) return fill(texts::RowsWallToWallLine, {std::to_string(span), std::to_string(a)});
    return fill(texts::RowsTooNarrowLine, {std::to_string(span), std::to_string(2 * layout::rules::kMainWallClear)});
}

std::string mainProfileLine(const layout::Layout& l) { return barsLine(calculator::texts::MainProfile, l.mainProfile); }
std::string guideProfileLine(const layout::Layout& l) {
    return barsLine(calculator::texts::GuideProfile, l.guideProfile);
}

std::string sheetsLine(const layout::Layout& l, bool withNet) {
    if (withNet) {
        return fill(texts::SheetsNetLine,
                    {std::to_string(l.sheets.sheets), squareMetres(l.sheets.net), percent(l.sheets.wastePercent)});
    }
    return fill(texts::SheetsLine, {std::to_string(l.sheets.sheets), percent(l.sheets.wastePercent)});
}

// A known length wins. Without one, spring hangers with a drop of 0 get the request for the drop;
// every other case gives an empty string, so a caller that adds a line end should check first.
std::string rodsLine(const layout::Layout& l) {
    if (l.rods.length > 0) return fill(texts::RodsLine, {std::to_string(l.rods.count), std::to_string(l.rods.length)});
    if (l.springHangers && l.input.settings.drop == 0) return std::string(texts::RodsWanted);
    return {};
}

// ---- the command-line tool's outputs -----------------------------------------------------------

namespace {

// A sentence broken at blanks into lines of at most 80 columns, as the tool's table keeps.
std::string wrapped(std::string_view text) {
    constexpr std::size_t kColumns = 80;
    std::string out, line;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        // The test for npos is what ends the loop: npos + 1 wraps to 0, and substr(0) would hand
        // back the same text for ever.
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        // The 1 is the blank before the word: a line of 74 columns takes a word of 5, making 80,
        // but not one of 6.
        if (!line.empty() && displayWidth(line) + 1 + displayWidth(word) > kColumns) {
            out += line + "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    return out + line + "\n";
}

// The layout's lines under the tool's table.
std::string layoutSummary(const layout::Layout& layoutRef) {
    const layout::Layout* l = &layoutRef;
    std::string out = "\n";
    const layout::Settings& set = l->input.settings;
    out += fill(texts::TableLayoutLine,
                {std::string(alongLength(*l) ? texts::TableLengthWord : texts::TableWidthWord),
                 std::string(l->autoMains ? texts::TableAutoChosen : ""), std::to_string(l->mainSpacing)}) +
           "\n";
    out += fill(texts::TableRowsLine, {std::to_string(l->carryingSpacing),
                                       std::string(l->springHangers ? texts::SpringHangers : texts::DirectHangers),
                                       std::to_string(set.hangerSpacing), std::to_string(set.barLength)}) +
           "\n";
    // The explanation is the only line here that is wrapped; where it is empty it is skipped,
    // since wrapped would turn it into a blank line.
    if (const std::string why = wallToWallLine(*l); !why.empty()) out += wrapped(why);
    out += mainProfileLine(*l) + "\n";
    out += guideProfileLine(*l) + "\n";
    out += sheetsLine(*l, true) + "\n";
    // The count is checked because rodsLine may return an empty string, which would leave a blank
    // line at the end of the summary.
    if (l->rods.count > 0) out += rodsLine(*l) + "\n";
    return out;
}

}  // namespace

std::string materialsTable(const Estimate& e, bool withLayout) {
    // The pointer is null where the layout is absent or not asked for, and one test then covers
    // both. It points into e and copies nothing.
    const layout::Layout* l = withLayout && e.layout ? &*e.layout : nullptr;
    return l ? layoutTable(e, *l) : plainTable(e);
}

std::string roomText(const Estimate& e, bool withLayout) {
    namespace t = calculator::texts;
    const layout::Layout* l = withLayout && e.layout ? &*e.layout : nullptr;
    std::string out = materialsTable(e, withLayout);
    out += "\n";
    out += std::string(t::AreaCaption) + " " + e.area + " " + std::string(t::AreaUnit) + "\n";
    out += std::string(t::PerimeterCaption) + " " + e.perimeter + " " + std::string(t::PerimeterUnit) + "\n";
    if (l) out += layoutSummary(*l);
    return out;
}

// A purchase that is not available gives no text at all, not even the blank line that
// purchaseTable starts with.
std::string purchaseText(const Estimate& e, const Purchase& p) { return p.available ? purchaseTable(e, p) : ""; }

std::string textTable(const Estimate& e, bool withLayout) {
    return roomText(e, withLayout) + purchaseText(e, shownPurchase(e, withLayout));
}

std::string jsonQuoted(std::string_view utf8) {
    std::string out;
    jsonString(out, utf8);
    return out;
}

// The result starts with a comma and a blank, so it can only follow another field of the caller's
// object.
std::string purchaseJsonFields(std::size_t index, const PurchaseRow& row, const PriceEntry& entry) {
    std::string out;
    jsonPurchase(out, index, row, entry);
    return out;
}

// Returns the bare object without a line end, so json can place it inside its own. The settings
// object opened here stays open until span_note is written.
std::string layoutJson(const layout::Layout& l) {
    const layout::Settings& s = l.input.settings;
    std::string out =
        "{\"length_mm\": " + std::to_string(l.input.room.length) +
        ", \"width_mm\": " + std::to_string(l.input.room.width) + ", \"settings\": {\"mains\": \"" +
        (alongLength(l) ? "along-length" : "along-width") +
        "\", \"mains_chosen\": " + (l.autoMains ? "\"auto\"" : "\"given\"") +
        ", \"bar\": " + std::to_string(s.barLength) + ", \"hanger_spacing\": " + std::to_string(s.hangerSpacing) +
        ", \"main_spacing\": " + std::to_string(l.mainSpacing) +
        ", \"carrying_spacing\": " + std::to_string(l.carryingSpacing) + ", \"hangers\": \"" +
        (l.springHangers ? "spring" : "direct") + "\", \"drop\": " + std::to_string(s.drop) +
        ", \"wall_to_wall_span\": " + std::to_string(l.wallToWallSpan) + ", \"span_note\": ";
    // The note is a sentence and goes through jsonString, which also gives "" where wallToWallLine
    // has nothing to say; the field is there either way.
    jsonString(out, wallToWallLine(l));
    out += "}, \"counts\": {";
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // From the second key on, the comma is written together with the opening quote. The keys
        // come from the catalogue unescaped.
        out += i ? ", \"" : "\"";
        out += std::string(kCatalogue[i].key) +
               "\": " + std::to_string(l.counts[static_cast<std::size_t>(kCatalogue[i].count)]);
    }
    out += "}";
    // Appends straight to out, so the order of the calls is the order of the fields. metres and
    // percent go in without quotes and must therefore give plain JSON numbers, with no unit and no
    // decimal comma.
    auto bars = [&](std::string_view key, const layout::BarUse& use) {
        out += ", \"" + std::string(key) + "\": {\"bars\": " + std::to_string(use.bars) +
               ", \"bar_length_mm\": " + std::to_string(use.barLength) + ", \"net_m\": " + metres(use.net) +
               ", \"waste_percent\": " + percent(use.wastePercent) + "}";
    };
    bars("main-profile", l.mainProfile);
    bars("guide-profile", l.guideProfile);
    out += ", \"sheet\": {\"sheets\": " + std::to_string(l.sheets.sheets) +
           ", \"net_m2\": " + squareMetres(l.sheets.net) + ", \"waste_percent\": " + percent(l.sheets.wastePercent) +
           "}";
    out += ", \"rods\": {\"length_mm\": " + std::to_string(l.rods.length) +
           ", \"count\": " + std::to_string(l.rods.count) + "}";
    out += ", \"setting_out\": " + settingOutJson(l);
    out += ", \"cut_list\": " + cutListJson(l) + "}";
    return out;
}

std::string json(const Estimate& e, bool withLayout) {
    const Purchase p = shownPurchase(e, withLayout);
    std::string out = "{\"area\": ";
    jsonString(out, e.area);
    out += ", \"perimeter\": ";
    jsonString(out, e.perimeter);
    out += ", \"anchor_name\": ";
    jsonString(out, e.anchorName);
    out += ", \"hanger_name\": ";
    jsonString(out, e.hangerName);
    out += ", \"rows\": [";
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        const Row& row = e.rows[i];
        out += i ? ", {\"key\": " : "{\"key\": ";
        jsonString(out, kCatalogue[i].key);
        out += ", \"name\": ";
        jsonString(out, exportName(row.name));
        out += ", \"norm\": ";
        jsonString(out, row.norm);
        out += ", \"unit\": ";
        jsonString(out, row.unit);
        out += ", \"quantity\": ";
        jsonString(out, row.quantity);
        // The purchase rows are read only where the purchase is available; a row without them
        // simply ends after its quantity.
        if (p.available) jsonPurchase(out, i, p.rows[i], e.prices.entries[i]);
        out += "}";
    }
    out += "]";
    if (p.available) {
        out += ", \"buy_from\": \"";
        // shownPurchase goes by the flag and the choice alone; the label also asks for a layout to
        // exist, so an estimate without one is marked "norm".
        out += e.layout && withLayout && e.buyFrom == BuyFrom::Layout ? "layout" : "norm";
        // The total is written even where no row has a cost; a reader can tell that case by
        // comparing unpriced with the number of rows.
        out += "\", \"total_cost\": \"" + plainMoney(p.total) + "\", \"unpriced\": " + std::to_string(p.unpriced);
    }
    if (withLayout && e.layout) out += ", \"layout\": " + layoutJson(*e.layout);
    out += "}\n";
    return out;
}

// Each line must have 21 fields, so every branch below that has no values writes bare commas for
// the columns it skips. Change the header and those commas together.
std::string csv(const Estimate& e, bool withLayout) {
    const layout::Layout* l = withLayout && e.layout ? &*e.layout : nullptr;
    std::string out =
        "key,name,norm,unit,quantity,layout,layout_net,layout_net_unit,layout_waste_percent,"
        "difference,difference_unit,norm_bar_mm,layout_bar_mm,"
        "sale_unit,pack,reserve,buy_units,buy_pieces,buy_bar_mm,price,cost\r\n";
    const Purchase p = shownPurchase(e, withLayout);
    // One cell at a time: GCC 12 warns falsely on long chains of string additions here.
    auto cell = [&out](std::string_view text) {
        // The comma comes before the field, so a row has to start with csvField alone, and each
        // call of cell then opens the next column.
        out += ',';
        out += layout::csvField(text);
    };
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        const Row& row = e.rows[i];
        const Material& m = kCatalogue[i];
        out += layout::csvField(m.key);
        // The explicit string_view is needed because the loop deduces one element type for the
        // whole braced list. The views are used at once, while the row still holds their text.
        for (std::string_view text : {exportName(row.name), std::string_view(row.norm), std::string_view(row.unit),
                                      std::string_view(row.quantity)})
            cell(text);
        if (l && row.byLayout) {
            cell(std::to_string(*row.byLayout));
            if (m.measure == Measure::Sheets) {
                cell(squareMetres(l->sheets.net));
                cell("кв.м");
                cell(percent(l->sheets.wastePercent));
            } else if (m.measure == Measure::ProfileBars) {
                // Two materials are measured in bars: the main profile is picked by its count, and
                // any other is taken for the guide profile.
                const layout::BarUse& use = m.count == layout::MainProfile ? l->mainProfile : l->guideProfile;
                cell(metres(use.net));
                cell("пог.м");
                cell(percent(use.wastePercent));
            } else {
                // The count is written already; these three commas keep net, its unit and waste
                // empty. The branch below needs a fourth for the count.
                out += ",,,";
            }
        } else {
            out += ",,,,";
        }
        // Without a shown layout the difference stays empty even if the row could give one, as
        // there is no layout column to compare with.
        const std::optional<Difference> d = l ? difference(row) : std::nullopt;
        if (d) {
            // The number has no plus sign and its unit has a column of its own, unlike
            // differenceCell, so a spreadsheet can read it as a number.
            cell(d->millimetres ? metres(d->value) : std::to_string(d->value));
            cell(d->millimetres ? "пог.м" : "шт");
        } else {
            out += ",,";
        }
        // A length of 0 means the material has no bar and is left empty, not written as 0.
        cell(row.normBar > 0 ? std::to_string(row.normBar) : "");
        cell(l && row.layoutBar > 0 ? std::to_string(row.layoutBar) : "");
        if (p.available) {
            const PurchaseRow& buy = p.rows[i];
            const PriceEntry& entry = e.prices.entries[i];
            cell(saleUnitKey(entry.unit));
            cell(std::to_string(entry.pack));
            cell(decimal(entry.reserveHundredths, 100));
            cell(buy.counted ? std::to_string(buy.units) : "");
            cell(buy.counted ? std::to_string(buy.pieces) : "");
            cell(buy.counted && buy.barLength > 0 ? std::to_string(buy.barLength) : "");
            cell(entry.price ? plainMoney(*entry.price) : "");
            cell(buy.cost ? plainMoney(*buy.cost) : "");
        } else {
            // Eight commas for the eight columns from sale_unit to cost.
            out += ",,,,,,,,";
        }
        out += "\r\n";
    }
    if (p.available) {
        // The total under the cost column: 19 empty cells between the name and it.
        out += "total";
        cell(texts::TotalName);
        // "total" and the name fill fields 1 and 2; these 18 commas open fields 3 to 20, and the
        // comma that cell adds puts the amount in field 21, the cost.
        out += std::string(18, ',');
        // As in totalLine, the total is shown only if some row has a cost; here the cell stays
        // empty in place of the dash.
        cell(pricedRows(p) > 0 ? plainMoney(p.total) : "");
        out += "\r\n";
    }
    return out;
}

}  // namespace estimate
