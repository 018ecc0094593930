#include "estimate/prices.h"

#include <cstdlib>
#include <vector>

#include "estimate/catalogue.h"
#include "estimate/estimate.h"
#include "estimate/format.h"
#include "estimate/texts.h"
#include "scheme/cp1251.h"

namespace estimate {

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxFileLines = 1000;
// A pack larger than this is a typing slip, not a box of screws.
constexpr int kMaxPack = 1'000'000;
// Counts are at most a few million; above this a count is not bought from (and the arithmetic
// below stays far inside 64 bits: count × 20000 and units × price are guarded).
constexpr std::int64_t kMaxCount = 1'000'000'000;

constexpr std::array<SaleUnit, 2> kSheetUnits = {SaleUnit::Sheet, SaleUnit::Pack};
constexpr std::array<SaleUnit, 2> kBarUnits = {SaleUnit::Bar, SaleUnit::Pack};
constexpr std::array<SaleUnit, 2> kPieceUnits = {SaleUnit::Piece, SaleUnit::Pack};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;  // cut short at the end
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

// The header line's separator: a semicolon outside quotes before the first line end makes it
// a semicolon (as a spreadsheet saves CSV where the decimal sign is a comma), else a comma.
char separatorOf(std::string_view text) {
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == '\r' || c == '\n')) break;
        else if (!quoted && c == ';') return ';';
    }
    return ',';
}

// Text for comparing words and names: lower case (Latin and Cyrillic, Ё as ё), the Cyrillic х
// as the Latin x (what "60х27" is typed with in a Russian layout), every run of blanks and
// no-break spaces one blank, none at either end, no final points.
std::string folded(std::string_view utf8) {
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t code = c;
        std::size_t length = 1;
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        }
        if (c == ' ' || c == '\t' || (length == 2 && code == 0xA0)) {
            blank = true;
            i += length;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        if (length == 1) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else {
            if (code >= 0x410 && code <= 0x42F) code += 0x20;  // А..Я
            if (code == 0x401) code = 0x451;                   // Ё
            if (code == 0x445) {                               // х
                out += 'x';
            } else {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
        }
        i += length;
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    return out;
}

// A pack or a price as a spreadsheet shows it, "1 250,00": the whole part split into thousands
// by blanks or no-break spaces, which go. A split other than every three digits is left as it
// is, to be refused.
std::string ungrouped(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    int run = 0;  // digits since the last split
    bool split = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            out += text[i++];
            ++run;
            continue;
        }
        const std::string_view rest = text.substr(i);
        const std::size_t blank = rest.starts_with(' ')            ? 1
                                  : rest.starts_with("\u00A0")     ? 2
                                  : rest.starts_with("\u202F")     ? 3
                                                                   : 0;
        if (blank == 0) break;  // the decimal sign, or what is refused anyway
        if (run == 0 || run > 3 || (split && run != 3) || i + blank >= text.size() || !isDigit(text[i + blank]))
            return std::string(text);
        split = true;
        run = 0;
        i += blank;
    }
    if (split && run != 3) return std::string(text);
    out += text.substr(i);
    return out;
}

struct Record {
    int line = 0;
    std::vector<std::string> cells;
    bool badQuotes = false;
};

// RFC 4180 records, cells split by separator, with their first line; CR LF, LF or a lone CR ends
// a line outside quotes.
std::vector<Record> records(std::string_view text, char separator) {
    std::vector<Record> out;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        Record r;
        r.line = line;
        std::string cell;
        bool quoted = false, wasQuoted = false;
        for (;;) {
            if (i >= text.size()) {
                if (quoted) r.badQuotes = true;
                r.cells.push_back(std::move(cell));
                break;
            }
            const char c = text[i];
            if (quoted) {
                if (c == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                    } else {
                        quoted = false;
                        ++i;
                    }
                } else {
                    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
                    cell += c;
                    ++i;
                }
                continue;
            }
            if (c == '"') {
                // A quote opens a cell only at its start (blanks before it allowed).
                if (wasQuoted || !trimmed(cell).empty()) r.badQuotes = true;
                cell.clear();
                quoted = wasQuoted = true;
                ++i;
            } else if (c == separator) {
                r.cells.push_back(std::move(cell));
                cell.clear();
                wasQuoted = false;
                ++i;
            } else if (c == '\r' || c == '\n') {
                i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
                ++line;
                r.cells.push_back(std::move(cell));
                break;
            } else {
                if (wasQuoted && !isBlank(c)) r.badQuotes = true;
                cell += c;
                ++i;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<int> parsePack(std::string_view text) {
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxPack) return std::nullopt;
    return value;
}

std::string quotedText(std::string_view text) {
    std::string out(1, '"');
    out += text;
    out += '"';
    return out;
}

// The columns of the header, in the order of PriceEntry's file: key, unit, pack, reserve, price.
constexpr std::size_t kColumns = 5;
constexpr std::array<std::string_view, kColumns> kHeader = {"key", "unit", "pack", "reserve", "price"};
constexpr std::array<std::string_view, kColumns> kRussianHeader = {
    texts::PriceHeaderKey, texts::PriceHeaderUnit, texts::PriceHeaderPack, texts::PriceHeaderReserve,
    texts::PriceHeaderPrice};

// Where each column is among the header's cells; nothing unless it names each once.
std::optional<std::array<std::size_t, kColumns>> headerColumns(const Record& r) {
    if (r.badQuotes || r.cells.size() != kColumns) return std::nullopt;
    std::array<std::size_t, kColumns> at;
    at.fill(kColumns);
    for (std::size_t cell = 0; cell < kColumns; ++cell) {
        const std::string word = folded(trimmed(r.cells[cell]));
        std::size_t column = 0;
        while (column < kColumns && word != kHeader[column] && word != folded(kRussianHeader[column])) ++column;
        if (column == kColumns || at[column] != kColumns) return std::nullopt;
        at[column] = cell;
    }
    return at;
}

struct Found {
    std::size_t index = kCatalogue.size();  // kCatalogue.size(): none
    bool ambiguous = false;
};

// The material a key or a name stands for: a key exactly, a name as folded compares it, whole or
// its first words (the name goes on with something other than a letter or a digit).
Found materialOfCell(std::string_view cell) {
    Found found;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        if (kCatalogue[i].key == cell) return {i, false};
    }
    const std::string wanted = folded(cell);
    if (wanted.empty()) return found;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        bool fits = false;
        for (std::string_view name : materialNames(i)) {
            const std::string whole = folded(name);
            if (!whole.starts_with(wanted)) continue;
            const auto next = whole.size() > wanted.size() ? static_cast<unsigned char>(whole[wanted.size()]) : ' ';
            // A Latin letter or digit, or a Cyrillic letter's first byte, goes on with the word.
            const bool wordGoesOn = isDigit(static_cast<char>(next)) || (next >= 'a' && next <= 'z') || next >= 0xC0;
            fits = fits || !wordGoesOn;
        }
        if (!fits) continue;
        if (found.index != kCatalogue.size()) return {kCatalogue.size(), true};
        found.index = i;
    }
    return found;
}

std::optional<SaleUnit> saleUnitOfCell(std::string_view cell) {
    if (const std::optional<SaleUnit> unit = saleUnitOfKey(cell)) return unit;
    const std::string word = folded(cell);
    for (SaleUnit unit : {SaleUnit::Sheet, SaleUnit::Bar, SaleUnit::Piece, SaleUnit::Pack}) {
        if (word == folded(saleUnitKey(unit)) || word == folded(saleUnitName(unit))) return unit;
    }
    if (word == folded(texts::UnitPackShort)) return SaleUnit::Pack;
    return std::nullopt;
}

}  // namespace

std::string_view saleUnitKey(SaleUnit unit) {
    switch (unit) {
    case SaleUnit::Sheet: return "sheet";
    case SaleUnit::Bar: return "bar";
    case SaleUnit::Piece: return "piece";
    case SaleUnit::Pack: return "pack";
    }
    return "piece";
}

std::optional<SaleUnit> saleUnitOfKey(std::string_view key) {
    for (SaleUnit unit : {SaleUnit::Sheet, SaleUnit::Bar, SaleUnit::Piece, SaleUnit::Pack}) {
        if (saleUnitKey(unit) == key) return unit;
    }
    return std::nullopt;
}

std::string_view saleUnitName(SaleUnit unit) {
    switch (unit) {
    case SaleUnit::Sheet: return texts::UnitSheet;
    case SaleUnit::Bar: return texts::UnitBar;
    case SaleUnit::Piece: return texts::UnitPiece;
    case SaleUnit::Pack: return texts::UnitPack;
    }
    return texts::UnitPiece;
}

std::span<const SaleUnit> saleUnitsOf(std::size_t index) {
    switch (kCatalogue[index].measure) {
    case Measure::Sheets: return kSheetUnits;
    case Measure::ProfileBars: return kBarUnits;
    case Measure::Pieces: return kPieceUnits;
    }
    return kPieceUnits;
}

PriceList defaultPriceList() {
    PriceList list;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        PriceEntry& entry = list.entries[i];
        switch (kCatalogue[i].count) {
        case layout::Sheet: entry.unit = SaleUnit::Sheet; break;
        case layout::MainProfile:
        case layout::GuideProfile: entry.unit = SaleUnit::Bar; break;
        // Self-tapping screws are sold in boxes of a thousand; anchors and dowel-nails in packs of a hundred.
        case layout::Screw25:
        case layout::Screw9:
            entry.unit = SaleUnit::Pack;
            entry.pack = 1000;
            break;
        case layout::Anchor:
        case layout::DowelNail:
            entry.unit = SaleUnit::Pack;
            entry.pack = 100;
            break;
        default: entry.unit = SaleUnit::Piece; break;
        }
    }
    return list;
}

std::variant<PriceList, PriceError> readPriceList(std::string_view text) {
    if (text.size() > kMaxFileBytes) return PriceError{0, PriceProblem::TooLarge, {}};
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // A spreadsheet on Windows saves CSV in the code page; its lines stay where they were.
    std::string converted;
    if (!isUtf8(text)) {
        converted = scheme::cp1251ToUtf8(text);
        text = converted;
    }
    int lines = 0;
    for (char c : text) lines += c == '\n';
    if (lines > kMaxFileLines) return PriceError{0, PriceProblem::TooLarge, {}};

    PriceList list = defaultPriceList();
    std::array<bool, layout::kMaterialCount> seen{};
    std::optional<std::array<std::size_t, kColumns>> columns;
    for (Record& r : records(text, separatorOf(text))) {
        const bool blank = r.cells.size() == 1 && trimmed(r.cells[0]).empty() && !r.badQuotes;
        if (!columns) {
            columns = headerColumns(r);
            if (!columns) return PriceError{r.line, PriceProblem::BadHeader, {}};
            continue;
        }
        if (blank) continue;
        if (r.badQuotes || r.cells.size() != kColumns) {
            return PriceError{r.line, PriceProblem::WrongCellCount, std::to_string(r.cells.size())};
        }
        const auto cell = [&](std::size_t column) { return trimmed(r.cells[(*columns)[column]]); };
        const std::string_view key = cell(0);
        const Found found = materialOfCell(key);
        if (found.ambiguous) return PriceError{r.line, PriceProblem::AmbiguousName, std::string(key)};
        const std::size_t index = found.index;
        if (index == kCatalogue.size()) return PriceError{r.line, PriceProblem::UnknownKey, std::string(key)};
        if (seen[index]) return PriceError{r.line, PriceProblem::DuplicateKey, std::string(key)};
        seen[index] = true;

        PriceEntry entry;
        const std::string_view unitText = cell(1);
        const std::optional<SaleUnit> unit = saleUnitOfCell(unitText);
        bool fits = false;
        if (unit) {
            for (SaleUnit u : saleUnitsOf(index)) fits = fits || u == *unit;
        }
        if (!fits) return PriceError{r.line, PriceProblem::UnknownUnit, std::string(unitText)};
        entry.unit = *unit;

        const std::string_view packText = cell(2);
        const std::optional<int> pack = parsePack(ungrouped(packText));
        if (!pack || (entry.unit != SaleUnit::Pack && *pack != 1)) {
            return PriceError{r.line, PriceProblem::BadPack, std::string(packText)};
        }
        entry.pack = *pack;

        // The reserve reads as money does: at most two decimals, a point or a comma; empty is none.
        // A spreadsheet's per cent cell is saved with its sign: "5 %".
        const std::string_view reserveText = cell(3);
        if (!reserveText.empty()) {
            std::string_view number = reserveText;
            if (number.ends_with('%')) {
                number = trimmed(number.substr(0, number.size() - 1));
                if (number.ends_with("\u00A0")) number.remove_suffix(2);
            }
            const std::optional<Money> reserve = parseMoney(number);
            if (!reserve || reserve->kopecks > 10000) {
                return PriceError{r.line, PriceProblem::BadReserve, std::string(reserveText)};
            }
            entry.reserveHundredths = static_cast<int>(reserve->kopecks);
        }

        const std::string_view priceText = cell(4);
        if (!priceText.empty()) {
            entry.price = parseMoney(ungrouped(priceText));
            if (!entry.price) return PriceError{r.line, PriceProblem::BadPrice, std::string(priceText)};
        }
        list.entries[index] = entry;
    }
    if (!columns) return PriceError{1, PriceProblem::BadHeader, {}};
    return list;
}

std::string writePriceList(const PriceList& list) {
    std::string out = "key,unit,pack,reserve,price\r\n";
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const PriceEntry& e = list.entries[i];
        out += std::string(kCatalogue[i].key) + "," + std::string(saleUnitKey(e.unit)) + "," + std::to_string(e.pack) +
               "," + decimal(e.reserveHundredths, 100) + "," + (e.price ? plainMoney(*e.price) : std::string()) +
               "\r\n";
    }
    return out;
}

std::string priceErrorLine(const PriceError& error, std::string_view file) {
    std::string out(file);
    if (error.line > 0) {
        out += ':';
        out += std::to_string(error.line);
    }
    out += ": ";
    std::string keys;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        if (i) keys += ", ";
        keys += kCatalogue[i].key;
    }
    const std::string cell = quotedText(error.text);
    switch (error.problem) {
    case PriceProblem::BadHeader: out += "the first line must be the header key,unit,pack,reserve,price"; break;
    case PriceProblem::WrongCellCount: out += fill("a line must have five cells, this one has %1", {error.text}); break;
    case PriceProblem::UnknownKey: out += fill("unknown material %1 (one of %2)", {cell, keys}); break;
    case PriceProblem::AmbiguousName:
        out += fill("material name %1 fits more than one material: write it in full", {cell});
        break;
    case PriceProblem::DuplicateKey: out += fill("material %1 is listed twice", {cell}); break;
    case PriceProblem::UnknownUnit:
        out += fill(
            "unit %1 is not one of this material's (sheet or pack for the sheet, bar or pack for the "
            "profiles, piece or pack for the others)",
            {cell});
        break;
    case PriceProblem::BadPack:
        out += fill("pack %1 is not a whole number from 1 to 1000000 (1 for a sheet, a bar or a piece)", {cell});
        break;
    case PriceProblem::BadReserve:
        out += fill("reserve %1 is not a per cent from 0 to 100 with at most two decimals", {cell});
        break;
    case PriceProblem::BadPrice:
        out += fill("price %1 is not an amount in roubles with at most two decimals (123.45 or 123,45)", {cell});
        break;
    case PriceProblem::TooLarge: out += "larger than a price list can be (1 MB, 1000 lines)"; break;
    }
    return out;
}

std::string priceErrorSentence(const PriceError& error, std::string_view file) {
    std::string out =
        fill(error.line > 0 ? texts::PriceFileLine : texts::PriceFile, {std::string(file), std::to_string(error.line)});
    switch (error.problem) {
    case PriceProblem::BadHeader: out += texts::PriceBadHeader; break;
    case PriceProblem::WrongCellCount: out += fill(texts::PriceWrongCellCount, {error.text}); break;
    case PriceProblem::UnknownKey: out += fill(texts::PriceUnknownKey, {error.text}); break;
    case PriceProblem::AmbiguousName: out += fill(texts::PriceAmbiguousName, {error.text}); break;
    case PriceProblem::DuplicateKey: out += fill(texts::PriceDuplicateKey, {error.text}); break;
    case PriceProblem::UnknownUnit: out += fill(texts::PriceUnknownUnit, {error.text}); break;
    case PriceProblem::BadPack: out += fill(texts::PriceBadPack, {error.text}); break;
    case PriceProblem::BadReserve: out += fill(texts::PriceBadReserve, {error.text}); break;
    case PriceProblem::BadPrice: out += fill(texts::PriceBadPrice, {error.text}); break;
    case PriceProblem::TooLarge: out += texts::PriceTooLarge; break;
    }
    return out;
}

std::string userPriceListPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG config folders must be absolute paths; a relative one is ignored, as other programs do.
    if (config && config[0] == '/') return std::string(config) + "/ceilcalc/prices.csv";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.config/ceilcalc/prices.csv";
    return {};
}

Purchase purchase(const Estimate& e, const PriceList& prices, BuyFrom from) {
    Purchase p;
    if (refused(e)) return p;
    p.available = true;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const Row& row = e.rows[i];
        const PriceEntry& entry = prices.entries[i];
        PurchaseRow& out = p.rows[i];
        out.fromLayout = from == BuyFrom::Layout && row.byLayout.has_value();
        const std::optional<std::int64_t> count = out.fromLayout ? row.byLayout : row.byNorm;
        out.barLength = out.fromLayout ? row.layoutBar : row.normBar;
        if (!count || *count < 0 || *count > kMaxCount) {
            ++p.unpriced;
            continue;
        }
        out.counted = true;
        out.count = *count;
        const std::int64_t numerator = out.count * (10000 + entry.reserveHundredths);
        const std::int64_t denominator = std::int64_t{10000} * entry.pack;
        out.units = (numerator + denominator - 1) / denominator;
        out.pieces = out.units * entry.pack;
        // A cost beyond the largest amount is not worked out: the row counts as unpriced.
        if (entry.price && (out.units == 0 || entry.price->kopecks <= kMaxKopecks / out.units)) {
            out.cost = Money{out.units * entry.price->kopecks};
            p.total.kopecks += out.cost->kopecks;
        } else {
            ++p.unpriced;
        }
    }
    return p;
}

Purchase purchase(const Estimate& e) { return purchase(e, e.prices, e.buyFrom); }

}  // namespace estimate
