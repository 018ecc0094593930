// Money, the price list and its file, and the purchase worked out from an estimate's counts.

#include <gtest/gtest.h>

#include <cstdlib>

#include "estimate/calculated.h"
#include "estimate/estimate.h"
#include "estimate/writers.h"
#include "estimate/money.h"
#include "estimate/prices.h"
#include "estimate/spreadsheet_prices.h"

namespace {

using estimate::BuyFrom;
using estimate::Money;
using estimate::PriceEntry;
using estimate::PriceProblem;
using estimate::SaleUnit;

// The example list of the README (docs/prices.example.csv).
estimate::PriceList examplePrices() {
    estimate::PriceList list = estimate::defaultPriceList();
    const std::int64_t kopecks[] = {45000, 21050, 18000, 1200, 950, 1400, 65000, 52000, 48000, 39000};
    for (std::size_t i = 0; i < list.entries.size(); ++i) list.entries[i].price = Money{kopecks[i]};
    return list;
}

// ---- money --------------------------------------------------------------------------------------

TEST(Money, ReadsRoublesWithAtMostTwoDecimals) {
    // clang-format off
    const struct {
        const char* text;
        std::optional<std::int64_t> kopecks;
    } cases[] = {
        {"123", 12300},
        {"123.4", 12340},
        {"123.45", 12345},
        {"123,45", 12345},  // the Russian decimal comma
        {" 9.5\t", 950},    // blanks around it, as a spreadsheet leaves them
        {"0", 0},
        {"0.05", 5},
        {"007.10", 710},
        {"100000000000", estimate::kMaxKopecks},  // the largest amount
        {"100000000000.01", std::nullopt},
        {"99999999999999999999999", std::nullopt},  // would overflow 64 bits
        {"1.234", std::nullopt},                    // three decimals: not whole kopecks
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"1 000", std::nullopt},
        {"1e3", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12 р.", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Money> m = estimate::parseMoney(c.text);
        ASSERT_EQ(m.has_value(), c.kopecks.has_value());
        if (m) {
            EXPECT_EQ(m->kopecks, *c.kopecks);
        }
    }
}

TEST(Money, WritesPlainForFilesAndRussianForPeople) {
    const std::string nb = "\u00A0";  // no-break space: an amount never breaks across lines
    // clang-format off
    const struct {
        std::int64_t kopecks;
        std::string plain, russian;
    } cases[] = {
        {0, "0.00", "0,00" + nb + "₽"},
        {5, "0.05", "0,05" + nb + "₽"},
        {99900, "999.00", "999,00" + nb + "₽"},
        {100000, "1000.00", "1" + nb + "000,00" + nb + "₽"},
        {1234560, "12345.60", "12" + nb + "345,60" + nb + "₽"},
        {estimate::kMaxKopecks * 10, "1000000000000.00",
         "1" + nb + "000" + nb + "000" + nb + "000" + nb + "000,00" + nb + "₽"},
        {-123456, "-1234.56", "-1" + nb + "234,56" + nb + "₽"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kopecks);
        EXPECT_EQ(estimate::plainMoney({c.kopecks}), c.plain);
        EXPECT_EQ(estimate::russianMoney({c.kopecks}), c.russian);
        EXPECT_EQ(estimate::russianAmount({c.kopecks}) + nb + "₽", c.russian);
        if (c.kopecks >= 0 && c.kopecks <= estimate::kMaxKopecks) {
            EXPECT_EQ(estimate::parseMoney(c.plain), Money{c.kopecks});
        }
    }
}

// ---- the purchase -------------------------------------------------------------------------------

// An estimate with one row set by hand: the purchase reads nothing else of it.
struct OneRow {
    std::size_t row;
    std::optional<std::int64_t> byNorm, byLayout;
    int layoutBar = 0;
};
estimate::Estimate handMade(const OneRow& r) {
    estimate::Estimate e;
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        if (estimate::kCatalogue[i].measure == estimate::Measure::ProfileBars) e.rows[i].normBar = 3000;
    }
    e.rows[r.row].byNorm = r.byNorm;
    e.rows[r.row].byLayout = r.byLayout;
    if (r.byLayout && e.rows[r.row].normBar) e.rows[r.row].layoutBar = r.layoutBar;
    return e;
}

TEST(Purchase, RoundsUpToWholePacksWithTheReserveInExactArithmetic) {
    constexpr auto screws = std::size_t(layout::Screw25), hangers = std::size_t(layout::HangerPiece),
                   mains = std::size_t(layout::MainProfile), connectors = std::size_t(layout::ConnectorPiece),
                   sheets = std::size_t(layout::Sheet);
    const Money none{-1};
    // clang-format off
    const struct {
        const char* what;
        OneRow row;
        PriceEntry entry;
        BuyFrom from;
        bool fromLayout;
        std::int64_t count;
        int bar;
        std::int64_t units, pieces;
        Money cost;  // none: no cost
    } cases[] = {
        {"a full box", {screws, 1000, 1000}, {SaleUnit::Pack, 1000, 0, Money{65000}}, BuyFrom::Layout, true, 1000, 0,
         1, 1000, Money{65000}},
        {"one screw over: a second box", {screws, 1001, 1001}, {SaleUnit::Pack, 1000, 0, {}}, BuyFrom::Layout, true,
         1001, 0, 2, 2000, none},
        // 950 × 1.0526 = 999.97 stays in one box; 950 × 1.0527 = 1000.065 needs a second.
        {"a reserve just under the edge", {screws, 950, 950}, {SaleUnit::Pack, 1000, 526, {}}, BuyFrom::Layout, true,
         950, 0, 1, 1000, none},
        {"a reserve over the edge", {screws, 950, 950}, {SaleUnit::Pack, 1000, 527, {}}, BuyFrom::Layout, true, 950,
         0, 2, 2000, none},
        // 100 × 1.1 is 110.00000000000001 in binary floating point: 111 by a float's ceiling.
        {"a reserve landing on a whole number", {hangers, 100, 100}, {SaleUnit::Piece, 1, 1000, Money{1400}},
         BuyFrom::Layout, true, 100, 0, 110, 110, Money{154000}},
        {"the largest reserve doubles", {hangers, 7, 7}, {SaleUnit::Piece, 1, 10000, {}}, BuyFrom::Layout, true, 7, 0,
         14, 14, none},
        {"a price with kopecks", {connectors, 152, 151}, {SaleUnit::Piece, 1, 0, Money{950}}, BuyFrom::Norm, false, 152,
         0, 152, 152, Money{144400}},
        {"bars of the layout's length", {mains, 20, 15, 4000}, {SaleUnit::Bar, 1, 0, Money{21050}}, BuyFrom::Layout,
         true, 15, 4000, 15, 15, Money{315750}},
        {"bars of the norm's 3000 mm", {mains, 20, 15, 4000}, {SaleUnit::Bar, 1, 0, Money{21050}}, BuyFrom::Norm,
         false, 20, 3000, 20, 20, Money{421000}},
        {"no layout: the norm's count", {mains, 20, std::nullopt}, {SaleUnit::Bar, 1, 0, {}}, BuyFrom::Layout, false,
         20, 3000, 20, 20, none},
        {"sheets in packs", {sheets, 7, 8}, {SaleUnit::Pack, 50, 0, Money{2000000}}, BuyFrom::Layout, true, 8, 0, 1,
         50, Money{2000000}},
        {"nothing counted, priced", {connectors, 0, 0}, {SaleUnit::Piece, 1, 0, Money{950}}, BuyFrom::Layout, true, 0,
         0, 0, 0, Money{0}},
        {"no count to buy from", {connectors, std::nullopt, std::nullopt}, {SaleUnit::Piece, 1, 0, Money{950}},
         BuyFrom::Norm, false, 0, 0, 0, 0, none},
        {"a count beyond reason", {connectors, std::int64_t{1} << 60, std::nullopt},
         {SaleUnit::Piece, 1, 10000, Money{950}}, BuyFrom::Norm, false, 0, 0, 0, 0, none},
        // 2 units × 100 billion roubles is beyond the largest amount: not worked out.
        {"a cost beyond the largest amount", {connectors, 2, 2}, {SaleUnit::Piece, 1, 0, Money{estimate::kMaxKopecks}},
         BuyFrom::Layout, true, 2, 0, 2, 2, none},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        estimate::Estimate e = handMade(c.row);
        estimate::PriceList list = estimate::defaultPriceList();
        for (PriceEntry& entry : list.entries) entry.price.reset();
        list.entries[c.row.row] = c.entry;
        const estimate::Purchase p = estimate::purchase(e, list, c.from);
        ASSERT_TRUE(p.available);
        const estimate::PurchaseRow& r = p.rows[c.row.row];
        EXPECT_EQ(r.counted, c.units > 0 || c.cost == Money{0});
        EXPECT_EQ(r.fromLayout, c.fromLayout);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.barLength, c.bar);
        EXPECT_EQ(r.units, c.units);
        EXPECT_EQ(r.pieces, c.pieces);
        EXPECT_EQ(r.cost.value_or(none), c.cost);
        // The total is this row's cost alone; every other row is unpriced.
        EXPECT_EQ(p.total, c.cost == none ? Money{0} : c.cost);
        EXPECT_EQ(p.unpriced, layout::kMaterialCount - (c.cost == none ? 0 : 1));
        // The estimate's own list and choice give the same.
        e.prices = list;
        e.buyFrom = c.from;
        EXPECT_EQ(estimate::purchase(e).rows[c.row.row].units, c.units);
    }
}

TEST(Purchase, TotalsThePricedRowsAndCountsTheOthers) {
    estimate::Estimate e;
    for (std::size_t i = 0; i < e.rows.size(); ++i) e.rows[i].byNorm = std::int64_t(i) * 10;
    estimate::PriceList list = estimate::defaultPriceList();  // screws and anchors in packs
    list.entries[layout::Sheet].price = Money{45000};         // 0 sheets
    list.entries[layout::Extension].price = Money{1200};      // 30 pieces: 360.00
    list.entries[layout::Screw25].price = Money{65000};       // 60 screws: a box, 650.00
    list.entries[layout::DowelNail].price = Money{39000};     // 90 dowels: a pack, 390.00
    const estimate::Purchase p = estimate::purchase(e, list, BuyFrom::Layout);
    EXPECT_TRUE(p.available);
    EXPECT_EQ(p.total, Money{36000 + 65000 + 39000});
    EXPECT_EQ(p.unpriced, 6);
    EXPECT_EQ(p.rows[layout::Anchor].units, 1);
    EXPECT_EQ(p.rows[layout::Anchor].pieces, 100);
    EXPECT_FALSE(p.rows[layout::Anchor].cost);

    // A side not above zero: nothing to buy from.
    e.refusal = layout::RoomError{layout::Side::Length, layout::RoomProblem::NotPositive};
    const estimate::Purchase refused = estimate::purchase(e, list, BuyFrom::Layout);
    EXPECT_FALSE(refused.available);
    EXPECT_EQ(refused.total, Money{0});
}

// ---- the price file -----------------------------------------------------------------------------

TEST(PriceFile, DefaultsWriteAsTheDocumentedFileAndReadBack) {
    const std::string text = estimate::writePriceList(estimate::defaultPriceList());
    EXPECT_EQ(text,
              "key,unit,pack,reserve,price\r\n"
              "sheet,sheet,1,0,\r\n"
              "main-profile,bar,1,0,\r\n"
              "guide-profile,bar,1,0,\r\n"
              "extension,piece,1,0,\r\n"
              "connector,piece,1,0,\r\n"
              "hanger,piece,1,0,\r\n"
              "screw25,pack,1000,0,\r\n"
              "screw9,pack,1000,0,\r\n"
              "anchor,pack,100,0,\r\n"
              "dowel-nail,pack,100,0,\r\n");

    // Every field away from its default survives a write and a read.
    estimate::PriceList list = estimate::defaultPriceList();
    list.entries[layout::Sheet] = {SaleUnit::Pack, 50, 250, Money{1234567}};
    list.entries[layout::MainProfile] = {SaleUnit::Bar, 1, 10000, Money{21050}};
    list.entries[layout::Screw9] = {SaleUnit::Piece, 1, 1, Money{1}};
    list.entries[layout::Anchor].price = Money{0};
    for (const estimate::PriceList& l : {estimate::defaultPriceList(), list}) {
        const auto read = estimate::readPriceList(estimate::writePriceList(l));
        ASSERT_TRUE(std::holds_alternative<estimate::PriceList>(read));
        EXPECT_EQ(std::get<estimate::PriceList>(read), l);
    }
}

TEST(PriceFile, ReadsAShopsListInAnyOrderWithTheDefaultsForMissingRows) {
    const std::string text =
        "\xEF\xBB\xBF"  // a spreadsheet's byte-order mark
        "key,unit,pack,reserve,price\n"
        "\n"
        "screw25 , pack, 500 ,\"2,5\",\"650,00\"\r\n"
        "\"sheet\",sheet,1,,450\n"
        "anchor,piece,1,10,\"4.80\"";  // no line end at the end
    const auto read = estimate::readPriceList(text);
    ASSERT_TRUE(std::holds_alternative<estimate::PriceList>(read));
    const estimate::PriceList& list = std::get<estimate::PriceList>(read);
    estimate::PriceList expected = estimate::defaultPriceList();
    expected.entries[layout::Screw25] = {SaleUnit::Pack, 500, 250, Money{65000}};
    expected.entries[layout::Sheet] = {SaleUnit::Sheet, 1, 0, Money{45000}};
    expected.entries[layout::Anchor] = {SaleUnit::Piece, 1, 1000, Money{480}};
    EXPECT_EQ(list, expected);
}

// The fault a text is refused with, checked against the one expected.
estimate::PriceError refusal(const std::string& text, PriceProblem problem, int line, const std::string& cell) {
    const auto read = estimate::readPriceList(text);
    if (!std::holds_alternative<estimate::PriceError>(read)) {
        ADD_FAILURE() << "read, not refused";
        return {0, problem, {}};
    }
    const estimate::PriceError& error = std::get<estimate::PriceError>(read);
    EXPECT_EQ(error.problem, problem);
    EXPECT_EQ(error.line, line);
    EXPECT_EQ(error.text, cell);
    return error;
}

TEST(PriceFile, NamesTheFaultyLineAndAppliesNothing) {
    const std::string head = "key,unit,pack,reserve,price\n";
    // clang-format off
    const struct {
        PriceProblem problem;
        std::string text;
        int line;
        std::string cell, message;
    } cases[] = {
        // Not UTF-8: read as code page 1251, so the cell is named in UTF-8.
        {PriceProblem::BadPrice, head + "sheet,sheet,1,0,450\nanchor,pack,100,0,\xCF\xF0\xE8\n", 3, "При",
         "p.csv:3: price \"При\" is not an amount in roubles with at most two decimals (123.45 or 123,45)"},
        {PriceProblem::BadHeader, "key,unit,pack,reserve,cost\n", 1, "",
         "p.csv:1: the first line must be the header key,unit,pack,reserve,price"},
        {PriceProblem::WrongCellCount, head + "sheet,sheet,1,0\n", 2, "4",
         "p.csv:2: a line must have five cells, this one has 4"},
        {PriceProblem::UnknownKey, head + "sheet,sheet,1,0,\nscrew,pack,1000,0,\n", 3, "screw",
         "p.csv:3: unknown material \"screw\" (one of sheet, main-profile, guide-profile, extension, connector, "
         "hanger, screw25, screw9, anchor, dowel-nail)"},
        {PriceProblem::AmbiguousName, head + "\"Профиль \",bar,1,0,\n", 2, "Профиль",
         "p.csv:2: material name \"Профиль\" fits more than one material: write it in full"},
        {PriceProblem::DuplicateKey, head + "hanger,piece,1,0,14\n\nhanger,piece,1,0,15\n", 4, "hanger",
         "p.csv:4: material \"hanger\" is listed twice"},
        {PriceProblem::UnknownUnit, head + "screw9,bar,1,0,\n", 2, "bar",
         "p.csv:2: unit \"bar\" is not one of this material's (sheet or pack for the sheet, bar or pack for the "
         "profiles, piece or pack for the others)"},
        {PriceProblem::BadPack, head + "anchor,pack,-100,0,480\n", 2, "-100",
         "p.csv:2: pack \"-100\" is not a whole number from 1 to 1000000 (1 for a sheet, a bar or a piece)"},
        {PriceProblem::BadReserve, head + "sheet,sheet,1,100.01,450\n", 2, "100.01",
         "p.csv:2: reserve \"100.01\" is not a per cent from 0 to 100 with at most two decimals"},
        {PriceProblem::BadPrice, head + "sheet,sheet,1,0,450.005\n", 2, "450.005",
         "p.csv:2: price \"450.005\" is not an amount in roubles with at most two decimals (123.45 or 123,45)"},
        {PriceProblem::TooLarge, head + std::string(1001, '\n'), 0, "",
         "p.csv: larger than a price list can be (1 MB, 1000 lines)"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const estimate::PriceError error = refusal(c.text, c.problem, c.line, c.cell);
        EXPECT_EQ(estimate::priceErrorLine(error, "p.csv"), c.message);
        // The window's sentence names the same file and line.
        const std::string sentence = estimate::priceErrorSentence(error, "p.csv");
        EXPECT_TRUE(sentence.starts_with(c.line ? "Файл цен «p.csv», строка " + std::to_string(c.line) + ": "
                                                : std::string("Файл цен «p.csv»: ")))
            << sentence;
        EXPECT_TRUE(sentence.ends_with(".")) << sentence;
    }
}

TEST(PriceFile, TheWindowsSentences) {
    // Two whole: one naming a cell, one the file.
    EXPECT_EQ(estimate::priceErrorSentence({7, PriceProblem::BadPrice, "12.345"}, "цены.csv"),
              "Файл цен «цены.csv», строка 7: цена «12.345» — не сумма в рублях (не больше двух знаков после "
              "запятой: 123.45 или 123,45).");
    EXPECT_EQ(estimate::priceErrorSentence({0, PriceProblem::TooLarge, ""}, "цены.csv"),
              "Файл цен «цены.csv»: файл больше, чем бывает список цен (1 МБ, 1000 строк).");
    EXPECT_EQ(estimate::priceErrorSentence({3, PriceProblem::AmbiguousName, "Саморез"}, "цены.csv"),
              "Файл цен «цены.csv», строка 3: название «Саморез» подходит нескольким материалам — напишите его "
              "полностью.");
}

TEST(PriceFile, ReadsTheExampleAsARussianSpreadsheetSavesIt) {
    const std::string cp1251 = estimate::testing::spreadsheetPrices();
    ASSERT_NE(cp1251.find('\xCC'), std::string::npos);  // "М" in the code page: not UTF-8
    const auto read = estimate::readPriceList(cp1251);
    ASSERT_TRUE(std::holds_alternative<estimate::PriceList>(read)) << estimate::priceErrorLine(
        std::get<estimate::PriceError>(read), "spreadsheet.csv");
    EXPECT_EQ(std::get<estimate::PriceList>(read), examplePrices());
    // The same words in UTF-8 with a BOM.
    const auto utf8 = estimate::readPriceList("\xEF\xBB\xBF" + scheme::cp1251ToUtf8(cp1251));
    ASSERT_TRUE(std::holds_alternative<estimate::PriceList>(utf8));
    EXPECT_EQ(std::get<estimate::PriceList>(utf8), examplePrices());
}

TEST(PriceFile, TheCellsOfASpreadsheetInEitherSeparator) {
    const std::string comma = "key,unit,pack,reserve,price\n", semicolon = "ЦЕНА;запас;упаковка;единица;материал\n";
    // clang-format off
    const struct {
        std::string text;
        std::size_t row;
        PriceEntry entry;
    } cases[] = {
        // A comma-separated file quotes a decimal comma and a split amount.
        {comma + "screw25,pack,\"1 000\",\"2,5\",\"1 250,00\"\n", layout::Screw25, {SaleUnit::Pack, 1000, 250, Money{125000}}},
        {semicolon + "1\u00A0250,5;5\u00A0%;1;лист;лист гипсокартонный\n", layout::Sheet, {SaleUnit::Sheet, 1, 500, Money{125050}}},
        {semicolon + "1\u202F000\u202F000;;1;шт.;Подвес пружинный с тягой\n", layout::HangerPiece, {SaleUnit::Piece, 1, 0, Money{100000000}}},
        {semicolon + "7;100%;10;УП;ПРОФИЛЬ  ПН\n", layout::GuideProfile, {SaleUnit::Pack, 10, 10000, Money{700}}},
        // The anchor by each name its row takes; the dowel's hyphen ends a word.
        {semicolon + ";;100;pack;Саморез 55 мм\n", layout::Anchor, {SaleUnit::Pack, 100, 0, {}}},
        {semicolon + ";;1;Шт;дюбель металлический\n", layout::Anchor, {SaleUnit::Piece, 1, 0, {}}},
        {semicolon + ";;100;уп.;Дюбель-гвоздь\n", layout::DowelNail, {SaleUnit::Pack, 100, 0, {}}},
        // Keys and quoted cells under either header.
        {"Материал;Единица;Упаковка;Запас;Цена\n\"screw9\";\"piece\";1;\"0\";\"1,00\"\n", layout::Screw9,
         {SaleUnit::Piece, 1, 0, Money{100}}},
        {"\"key\",unit,pack,reserve,price\n\"screw9\",piece,1,\"0\",\"1,00\"\n", layout::Screw9,
         {SaleUnit::Piece, 1, 0, Money{100}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = estimate::readPriceList(c.text);
        ASSERT_TRUE(std::holds_alternative<estimate::PriceList>(read))
            << estimate::priceErrorLine(std::get<estimate::PriceError>(read), "p.csv");
        estimate::PriceList expected = estimate::defaultPriceList();
        expected.entries[c.row] = c.entry;
        EXPECT_EQ(std::get<estimate::PriceList>(read), expected);
    }
}

TEST(PriceFile, TheSpreadsheetsFaultsWithTheirLines) {
    const std::string head = "Материал;Единица;Упаковка;Запас;Цена\n", sheet = "Лист;лист;1;0;450\n";
    // clang-format off
    const struct {
        std::string text;
        PriceProblem problem;
        int line;
        std::string cell;
    } cases[] = {
        {head + sheet + "Гвоздь;шт;1;0;1\n", PriceProblem::UnknownKey, 3, "Гвоздь"},
        {head + "Саморез 2;уп;1000;0;1\n", PriceProblem::UnknownKey, 2, "Саморез 2"},  // not a whole word
        {head + sheet + "\n саморез ;уп;1000;0;1\n", PriceProblem::AmbiguousName, 4, "саморез"},
        {head + "Дюбель;уп;100;0;1\n", PriceProblem::AmbiguousName, 2, "Дюбель"},
        {head + sheet + "sheet;лист;1;0;450\n", PriceProblem::DuplicateKey, 3, "sheet"},
        {head + "Подвес прямой;лист;1;0;1\n", PriceProblem::UnknownUnit, 2, "лист"},
        {head + "Лист;лист;1;0;450,505\n", PriceProblem::BadPrice, 2, "450,505"},
        {head + "Лист;лист;1;0;1 25,00\n", PriceProblem::BadPrice, 2, "1 25,00"},
        {head + "Лист;лист;1;0;1250 000\n", PriceProblem::BadPrice, 2, "1250 000"},
        {head + "Лист;лист;1;0;1  250\n", PriceProblem::BadPrice, 2, "1  250"},
        {head + "Лист;лист;1;0;450.00 руб.\n", PriceProblem::BadPrice, 2, "450.00 руб."},
        {head + "Лист;лист;1;5,5,5;450\n", PriceProblem::BadReserve, 2, "5,5,5"},
        {head + "Лист;лист;1;%;450\n", PriceProblem::BadReserve, 2, "%"},
        // Mixed separators: the header's rules the file.
        {head + sheet + "anchor,pack,100,0,480\n", PriceProblem::WrongCellCount, 3, "1"},
        {"Материал;Единица;Упаковка;Запас;Цена,руб\n", PriceProblem::BadHeader, 1, ""},
        {"материал;единица;упаковка;цена;цена\n", PriceProblem::BadHeader, 1, ""},
        {"материал;единица;упаковка;запас;цена;сумма\n", PriceProblem::BadHeader, 1, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        refusal(c.text, c.problem, c.line, c.cell);
    }
}

TEST(PriceFile, MoreFaultsOfTheLinesKind) {
    const std::string head = "key,unit,pack,reserve,price\n";
    // clang-format off
    const struct {
        std::string text;
        PriceProblem problem;
        int line;
    } cases[] = {
        {"", PriceProblem::BadHeader, 1},
        {"\nkey,unit,pack,reserve,price\n", PriceProblem::BadHeader, 1},
        {head + "sheet,sheet,1,0,450,\n", PriceProblem::WrongCellCount, 2},
        {head + "\"sheet,sheet,1,0,450\n", PriceProblem::WrongCellCount, 2},  // a quote left open
        {head + "sheet,sheet,2,0,450\n", PriceProblem::BadPack, 2},           // a sheet is one sheet
        {head + "anchor,pack,0,0,\n", PriceProblem::BadPack, 2},
        {head + "anchor,pack,1.5,0,\n", PriceProblem::BadPack, 2},
        {head + "anchor,pack,1000001,0,\n", PriceProblem::BadPack, 2},
        {head + "anchor,box,100,0,\n", PriceProblem::UnknownUnit, 2},
        {head + "sheet,bar,1,0,\n", PriceProblem::UnknownUnit, 2},
        {head + "anchor,pack,100,-1,\n", PriceProblem::BadReserve, 2},
        {head + "anchor,pack,100,1.234,\n", PriceProblem::BadReserve, 2},
        {head + "anchor,pack,100,0,-480\n", PriceProblem::BadPrice, 2},
        // A quoted cell over two lines: the next record's line is counted on.
        {head + "sheet,sheet,1,0,\"4\n5\"\nx,piece,1,0,\n", PriceProblem::BadPrice, 2},
        {head + "\"anchor\nx\",pack,100,0,\nscrew,pack,1,0,\n", PriceProblem::UnknownKey, 2},
        {head + "sheet,sheet,1,0,\r\nx,piece,1,0,\r\n", PriceProblem::UnknownKey, 3},
        // Not UTF-8 (a surrogate, cut short): code page 1251, and no price.
        {head + "sheet,sheet,1,0,\"45\xED\xA0\x80\"\n", PriceProblem::BadPrice, 2},
        {head + "sheet,sheet,1,0,\xC3", PriceProblem::BadPrice, 2},
        {head + std::string((1 << 20) + 1, ' '), PriceProblem::TooLarge, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        const auto read = estimate::readPriceList(c.text);
        ASSERT_TRUE(std::holds_alternative<estimate::PriceError>(read));
        EXPECT_EQ(std::get<estimate::PriceError>(read).problem, c.problem);
        EXPECT_EQ(std::get<estimate::PriceError>(read).line, c.line);
    }
    // The most a file may hold: a thousand lines.
    EXPECT_TRUE(std::holds_alternative<estimate::PriceList>(estimate::readPriceList(head + std::string(999, '\n'))));
}

TEST(PriceFile, TheUsersListLivesInTheConfigurationFolder) {
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> config = saved("XDG_CONFIG_HOME"), home = saved("HOME");
    const auto set = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    set("XDG_CONFIG_HOME", "/cfg");
    set("HOME", "/home/u");
    EXPECT_EQ(estimate::userPriceListPath(), "/cfg/ceilcalc/prices.csv");
    set("XDG_CONFIG_HOME", "relative");  // not absolute: ignored, as the base directory rules say
    EXPECT_EQ(estimate::userPriceListPath(), "/home/u/.config/ceilcalc/prices.csv");
    set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(estimate::userPriceListPath(), "/home/u/.config/ceilcalc/prices.csv");
    set("HOME", nullptr);
    EXPECT_EQ(estimate::userPriceListPath(), "");
    set("XDG_CONFIG_HOME", config ? config->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace

// ---- the purchase written -----------------------------------------------------------------------

namespace writers {

using estimate::PurchaseRow;

TEST(PurchaseWritten, TheBuyCellInTheProgramsWords) {
    const auto counted = [](std::int64_t units, std::int64_t pieces, int bar = 0) {
        PurchaseRow r;
        r.counted = true;
        r.units = units;
        r.pieces = pieces;
        r.barLength = bar;
        return r;
    };
    const PriceEntry sheet{SaleUnit::Sheet, 1, 0, {}}, bar{SaleUnit::Bar, 1, 0, {}}, piece{SaleUnit::Piece, 1, 0, {}};
    // clang-format off
    const struct {
        std::size_t row;
        PurchaseRow purchase;
        PriceEntry entry;
        std::string cell;
    } cases[] = {
        {layout::Sheet, counted(1, 1), sheet, "1 лист"},
        {layout::Sheet, counted(3, 3), sheet, "3 листа"},
        {layout::Sheet, counted(7, 7), sheet, "7 листов"},
        {layout::Sheet, counted(12, 12), sheet, "12 листов"},
        {layout::Sheet, counted(21, 21), sheet, "21 лист"},
        {layout::Sheet, counted(114, 114), sheet, "114 листов"},
        {layout::Sheet, counted(0, 0), sheet, "0 листов"},
        {layout::MainProfile, counted(19, 19, 4000), bar, "19 хл. по 4000 мм"},
        {layout::ConnectorPiece, counted(152, 152), piece, "152 шт."},
        {layout::Screw25, counted(3, 3000), {SaleUnit::Pack, 1000, 0, {}}, "3 уп. × 1000 = 3000 шт."},
        {layout::MainProfile, counted(2, 20, 3000), {SaleUnit::Pack, 10, 0, {}}, "2 уп. × 10 = 20 хл. по 3000 мм"},
        {layout::Sheet, counted(1, 50), {SaleUnit::Pack, 50, 0, {}}, "1 уп. × 50 = 50 листов"},
        {layout::Anchor, counted(0, 0), {SaleUnit::Pack, 100, 0, {}}, "0 уп."},
        {layout::Anchor, PurchaseRow{}, {SaleUnit::Pack, 100, 0, {}}, ""},  // nothing to buy from
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(estimate::buyCell(c.row, c.purchase, c.entry), c.cell);
    }
}

TEST(PurchaseWritten, UnderTheToolsTableWithinEightyColumns) {
    estimate::testing::Calculated c("5", "4");
    estimate::Estimate e = c.estimate();
    e.prices = examplePrices();
    e.prices.entries[layout::Anchor].price.reset();
    const std::string table = estimate::textTable(e, true);
    const std::size_t at = table.find("\n\nК покупке");
    ASSERT_NE(at, std::string::npos);
    // By the layout's counts (19 ПП bars against the norm's 20); the anchors unpriced; "~" marks a
    // no-break space. The amounts' columns name the currency once, in the header.
    std::string expected =
        "\n\nК покупке по раскладке:\n"
        "Наименование материала                 К покупке               Цена, ₽ Сумма, "
        "₽\n"
        "Лист гипсокартонный 1200x2500x12,5 мм. 7 листов                 450,00 3~150,00\n"
        "Профиль ПП 60x27                       19 хл. по 3000 мм        210,50 3~999,50\n"
        "Профиль ПН 28x27                       6 хл. по 3000 мм         180,00 1~080,00\n"
        "Удлинитель профилей ПП 60x27           4 шт.                     12,00    48,00\n"
        "Соединитель профилей одноуровневый     27 шт.                     9,50   256,50\n"
        "Подвес прямой                          21 шт.                    14,00   294,00\n"
        "Саморез 25 мм.                         1 уп. × 1000 = 1000 шт.  650,00   650,00\n"
        "Саморез 9 мм.                          1 уп. × 1000 = 1000 шт.  520,00   520,00\n"
        "-                                      1 уп. × 100 = 100 шт.\n"
        "Дюбель-гвоздь забивной RDK 6/40        1 уп. × 100 = 100 шт.    390,00   390,00\n"
        "Итого: 10~388,00~₽\n"
        "Без цены: 1 из 10 материалов.\n";
    for (std::size_t n; (n = expected.find('~')) != std::string::npos;) expected.replace(n, 1, "\u00A0");
    EXPECT_EQ(table.substr(at), expected);
    // The lines before it are the table's as it was.
    EXPECT_EQ(table.substr(0, at + 1), estimate::textTable(c.estimate(), true).substr(0, at + 1));

    // Without the layout's columns: by the norm, in its 3000 mm bars; unpriced, no amounts.
    e.prices = estimate::defaultPriceList();
    const std::string plain = estimate::textTable(e, false);
    EXPECT_NE(plain.find("\n\nК покупке по норме:\nНаименование материала                 К покупке\n"
                         "Лист гипсокартонный 1200x2500x12,5 мм. 7 листов\nПрофиль ПП 60x27                       "
                         "20 хл. по 3000 мм\n"),
              std::string::npos)
        << plain;
    EXPECT_TRUE(plain.ends_with("\nБез цены: 10 из 10 материалов.\n")) << plain;
}

TEST(PurchaseWritten, JsonAndCsvCarryPlainAmounts) {
    estimate::testing::Calculated c("10", "10");
    estimate::Estimate e = c.estimate();
    e.prices = examplePrices();
    e.prices.entries[layout::Sheet].price.reset();
    e.prices.entries[layout::Screw25].reserveHundredths = 550;  // 5.5 %
    const estimate::Purchase p = estimate::purchase(e);
    const std::int64_t screws = *e.rows[layout::Screw25].byLayout;
    const std::int64_t boxes = (screws * 10550 + 9'999'999) / 10'000'000;

    const std::string json = estimate::json(e, true);
    EXPECT_NE(json.find("\"quantity\": \"" + e.rows[layout::Screw25].quantity +
                        "\", \"sale_unit\": \"pack\", \"pack\": 1000, \"reserve\": 5.5, \"buy_units\": " +
                        std::to_string(boxes) + ", \"buy_pieces\": " + std::to_string(boxes * 1000) +
                        ", \"price\": \"650.00\", \"cost\": \"" + estimate::plainMoney({boxes * 65000}) + "\"}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"quantity\": \"34\", \"sale_unit\": \"sheet\", \"pack\": 1, \"reserve\": 0, "
                        "\"buy_units\": 34, \"buy_pieces\": 34}"),
              std::string::npos)
        << json;  // no price, no cost
    EXPECT_NE(json.find("], \"buy_from\": \"layout\", \"total_cost\": \"" + estimate::plainMoney(p.total) +
                        "\", \"unpriced\": 1, \"layout\": "),
              std::string::npos)
        << json;

    const std::string csv = estimate::csv(e);
    EXPECT_NE(csv.find(",pack,1000,5.5," + std::to_string(boxes) + "," + std::to_string(boxes * 1000) + ",,650.00," +
                       estimate::plainMoney({boxes * 65000}) + "\r\n"),
              std::string::npos)
        << csv;
    EXPECT_TRUE(csv.ends_with("\r\ntotal,Итого" + std::string(19, ',') + estimate::plainMoney(p.total) + "\r\n"))
        << csv;
}

}  // namespace writers
