// The toolkit-free estimate: its catalogue against the form, what it reads and computes once,
// the difference as numbers, the refusal sentences and the one CSV.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "calculator/texts.h"
#include "estimate/calculated.h"
#include "estimate/catalogue.h"
#include "estimate/estimate.h"
#include "estimate/format.h"
#include "estimate/refusal.h"
#include "estimate/writers.h"
#include "layout/list_tables.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"

namespace {

using estimate::testing::Calculated;
using estimate::testing::layoutOf;

std::vector<std::string> csvLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(Catalogue, NamesTheFormsRowsAndTheLayoutsCountsOnce) {
    Calculated c("5", "4");
    std::set<std::string_view> keys, elements;
    std::set<int> counts;
    for (const estimate::Material& m : estimate::catalogue()) {
        SCOPED_TRACE(std::string(m.key));
        keys.insert(m.key);
        counts.insert(m.count);
        // Each element exists on the form as the kind the window attaches to it.
        EXPECT_EQ(c.form.label(m.nameLabel).name(), m.nameLabel);
        EXPECT_EQ(c.form.label(m.quantityLabel).name(), m.quantityLabel);
        EXPECT_EQ(c.form.edit(m.normField).name(), m.normField);
        EXPECT_EQ(c.form.label(m.unitLabel).name(), m.unitLabel);
        for (std::string_view e : {m.nameLabel, m.quantityLabel, m.normField, m.unitLabel}) elements.insert(e);
        EXPECT_EQ(m.measure != estimate::Measure::Pieces,
                  m.count == layout::Sheet || m.count == layout::MainProfile || m.count == layout::GuideProfile);
        EXPECT_EQ(estimate::materialOfKey(m.key), m.count);
    }
    EXPECT_EQ(keys.size(), std::size_t(layout::kMaterialCount));
    EXPECT_EQ(counts.size(), std::size_t(layout::kMaterialCount));
    EXPECT_EQ(elements.size(), std::size_t(4 * layout::kMaterialCount));
    EXPECT_FALSE(estimate::materialOfKey("Sheet"));
}

TEST(Estimate, ReadsTheFormAndComputesTheLayoutOnce) {
    Calculated c("5", "4");
    const std::uint64_t before = estimate::layoutComputations();
    const estimate::Estimate e = c.estimate();
    EXPECT_EQ(estimate::layoutComputations() - before, 1u);
    EXPECT_EQ(e.input.length, "5");
    EXPECT_EQ(e.input.width, "4");
    EXPECT_EQ(e.input.distance, layout::Distance::Near);
    EXPECT_EQ(e.area, "20");
    EXPECT_EQ(e.perimeter, "18");
    EXPECT_EQ(estimate::frameName(e.input.frame), "1200x500 мм.");
    EXPECT_EQ(estimate::baseName(e.input.base), "—");
    EXPECT_EQ(estimate::distanceName(e.input.distance), "Меньше 120 мм.");
    ASSERT_TRUE(e.layout);
    const layout::Layout direct = layoutOf(5000, 4000);
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        EXPECT_EQ(e.rows[i].byLayout, direct.counts[i]) << i;
        EXPECT_EQ(std::to_string(e.rows[i].byNorm.value_or(-1)), e.rows[i].quantity) << i;
    }
    EXPECT_EQ(e.rows[layout::Sheet].byNorm, 7);
    EXPECT_EQ(estimate::difference(e.rows[layout::MainProfile]), (estimate::Difference{-1, false}));  // 20, 19
    EXPECT_TRUE(e.warnings.empty());

    // Without a layout asked for, none is computed; a new setting recomputes the same estimate.
    const std::uint64_t plain = estimate::layoutComputations();
    estimate::Estimate norm = c.estimate({}, estimate::WithLayout::No);
    EXPECT_EQ(estimate::layoutComputations(), plain);
    EXPECT_FALSE(norm.layout);
    EXPECT_FALSE(norm.rows[0].byLayout);
    layout::Settings four;
    four.barLength = 4000;
    estimate::relayout(norm, four);
    EXPECT_EQ(estimate::layoutComputations() - plain, 1u);
    ASSERT_TRUE(norm.layout);
    EXPECT_EQ(norm.rows[layout::MainProfile].layoutBar, 4000);
    EXPECT_EQ(norm.rows[layout::MainProfile].byLayout, layoutOf(5000, 4000, four).counts[layout::MainProfile]);
}

TEST(Estimate, ARefusedRoomKeepsTheNormAndTheReasonAsACode) {
    Calculated small("0.2", "4");
    const std::uint64_t before = estimate::layoutComputations();
    const estimate::Estimate e = small.estimate();
    EXPECT_EQ(estimate::layoutComputations(), before);
    EXPECT_FALSE(e.layout);
    ASSERT_TRUE(e.refusal);
    EXPECT_EQ(e.refusal->side, layout::Side::Length);
    EXPECT_EQ(e.refusal->problem, layout::RoomProblem::TooSmall);
    EXPECT_EQ(e.refusedText, "0.2");
    EXPECT_FALSE(estimate::refused(e));  // the norm is still an estimate
    EXPECT_FALSE(estimate::difference(e.rows[0]));
    EXPECT_EQ(estimate::differenceCell(e.rows[0]), "");

    Calculated negative("5", "-2", 0);
    const estimate::Estimate n = negative.estimate();
    EXPECT_TRUE(estimate::refused(n));
    EXPECT_TRUE(n.warnings.empty());  // no warning where nothing is estimated
    Calculated noDistance("5", "4", 0);
    EXPECT_EQ(noDistance.estimate().warnings, std::vector<estimate::Warning>{estimate::Warning::NoDistance});

    // Millimetres typed as metres: the norm column counts 3000 x 2500 m as calculated, but
    // nothing is bought or priced from it.
    Calculated millimetres("3000", "2500", 1);
    estimate::Estimate m = millimetres.estimate();
    EXPECT_EQ(m.area, "7500000");
    EXPECT_TRUE(estimate::refused(m));
    m.prices.entries[0].price = estimate::Money{45000};
    EXPECT_FALSE(estimate::purchase(m).available);
}

TEST(Refusal, OneReasonInEnglishAndRussian) {
    using P = layout::RoomProblem;
    using S = layout::Side;
    const std::tuple<S, P, const char*, const char*, const char*> cases[] = {
        {S::Length, P::Empty, "", "the length is empty", "Длина потолка не задана."},
        {S::Width, P::NotANumber, "abc", "the width \"abc\" is not a number", "Ширина потолка не является числом."},
        {S::Length, P::NotPositive, "-5", "the length -5 is not above zero", "Длина потолка должна быть больше нуля."},
        {S::Width, P::TooSmall, "0.1", "the width 0.1 m is under 0.3 m", "Ширина потолка меньше 0.3 м."},
        {S::Length, P::TooLarge, "300", "the length 300 m is over 200 m",
         "Длина потолка больше 200 м: размеры вводятся в метрах, не в миллиметрах."},
    };
    for (const auto& [side, problem, text, english, russian] : cases) {
        SCOPED_TRACE(english);
        EXPECT_EQ(estimate::refusalLine({side, problem}, text), english);
        EXPECT_EQ(estimate::refusalSentence({side, problem}), russian);
    }
    EXPECT_EQ(estimate::lowerFirst("Длина потолка"), "длина потолка");
    EXPECT_EQ(estimate::lowerFirst("Ширина"), "ширина");
    EXPECT_EQ(estimate::lowerFirst("Ёж"), "ёж");
    EXPECT_EQ(estimate::lowerFirst("Abc"), "abc");
    EXPECT_EQ(estimate::lowerFirst("—"), "—");
}

TEST(Difference, PiecesOrMetresOfBarsOfDifferentLengths) {
    auto row = [](std::optional<std::int64_t> norm, std::optional<std::int64_t> byLayout, int normBar, int layoutBar) {
        estimate::Row r;
        r.byNorm = norm;
        r.quantity = norm ? std::to_string(*norm) : "";
        r.byLayout = byLayout;
        r.normBar = normBar;
        r.layoutBar = layoutBar;
        return r;
    };
    struct Case {
        estimate::Row row;
        std::optional<estimate::Difference> difference;
        const char* cell;
    } cases[] = {
        {row(20, 19, 0, 0), estimate::Difference{-1, false}, "-1"},
        {row(7, 9, 0, 0), estimate::Difference{2, false}, "+2"},
        {row(7, 7, 3000, 3000), estimate::Difference{0, false}, "0"},
        {row(20, 19, 3000, 4000), estimate::Difference{16000, true}, "+16 пог.м"},
        {row(150, 87, 3000, 4000), estimate::Difference{-102000, true}, "-102 пог.м"},
        {row(3, 2, 3000, 4000), estimate::Difference{-1000, true}, "-1 пог.м"},
        {row(std::nullopt, 19, 0, 0), std::nullopt, ""},
        {row(20, std::nullopt, 3000, 0), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(estimate::difference(c.row), c.difference);
        EXPECT_EQ(estimate::differenceCell(c.row), c.cell);
    }
}

TEST(Csv, OneFormatWithTheLayoutsColumnsAndTheDifference) {
    Calculated c("5", "4");
    layout::Settings four;
    four.barLength = 4000;
    const estimate::Estimate e = c.estimate(four);
    // The purchase's columns follow the layout's, and a total line ends the file (no prices here:
    // the default list, its cost cells empty).
    const std::vector<std::string> lines = csvLines(estimate::csv(e));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0],
              "key,name,norm,unit,quantity,layout,layout_net,layout_net_unit,layout_waste_percent,"
              "difference,difference_unit,norm_bar_mm,layout_bar_mm,"
              "sale_unit,pack,reserve,buy_units,buy_pieces,buy_bar_mm,price,cost");
    const std::int64_t mains = *e.rows[layout::MainProfile].byLayout;
    const std::string m = std::to_string(mains);
    EXPECT_EQ(
        lines[1],
        "sheet,\"Лист гипсокартонный 1200x2500x12,5 мм.\",0.34,шт.на 1 кв.м,7,7,20,кв.м,4.8,0,шт,,,sheet,1,0,7,7,,,");
    EXPECT_EQ(lines[2], "main-profile,Профиль ПП 60x27,1.0,шт.на 1 кв.м,20," + m + ",49.26,пог.м," +
                            estimate::percent(e.layout->mainProfile.wastePercent) + "," +
                            estimate::metres(mains * 4000 - 20 * 3000) + ",пог.м,3000,4000,bar,1,0," + m + "," + m +
                            ",4000,,");
    EXPECT_EQ(lines[11], "total,Итого" + std::string(19, ','));
    // The label's trailing blank is not part of the name.
    EXPECT_EQ(lines[7].rfind("screw25,Саморез 25 мм.,23,шт.на 1 кв.м,460,", 0), 0u) << lines[7];
    // Without the layout the same columns, its own left empty.
    const std::vector<std::string> plain = csvLines(estimate::csv(c.estimate({}, estimate::WithLayout::No)));
    // and the purchase by the norm's count in its 3000 mm bars.
    ASSERT_EQ(plain.size(), 12u);
    EXPECT_EQ(plain[0], lines[0]);
    EXPECT_EQ(plain[2], "main-profile,Профиль ПП 60x27,1.0,шт.на 1 кв.м,20,,,,,,,3000,,bar,1,0,20,20,3000,,");
}

TEST(Csv, QuotesCommasQuotesAndLineBreaksOnly) {
    // A name as a project file might bring it: every field goes through the one quoting.
    estimate::Snapshot shown;
    shown.rows[0] = {"Лист \"А\", 12,5 мм", "0.34", "шт.на 1 кв.м", "7"};
    shown.rows[1] = {"Профиль\rПП", "1.0", "шт.\nна 1 кв.м", "20"};
    estimate::JobInput job;
    job.length = "5";
    job.width = "4";
    const estimate::Estimate e = estimate::makeEstimate(job, shown, {}, false, estimate::WithLayout::No);
    const std::string text = estimate::csv(e);
    EXPECT_NE(text.find("\r\nsheet,\"Лист \"\"А\"\", 12,5 мм\",0.34,шт.на 1 кв.м,7,"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nmain-profile,\"Профиль\rПП\",1.0,\"шт.\nна 1 кв.м\",20,"), std::string::npos) << text;
    EXPECT_EQ(layout::csvField("plain"), "plain");
    EXPECT_EQ(layout::csvField("a\rb"), "\"a\rb\"");
}

TEST(Format, NumbersAndPatterns) {
    EXPECT_EQ(estimate::metres(49260), "49.26");
    EXPECT_EQ(estimate::metres(-8000), "-8");
    EXPECT_EQ(estimate::metres(-500), "-0.5");
    EXPECT_EQ(estimate::squareMetres(20'000'000), "20");
    EXPECT_EQ(estimate::percent(12.345), "12.3");
    EXPECT_EQ(estimate::fill("%2 и %1, %3 % и %", {"a", "b"}), "b и a, %3 % и %");
    EXPECT_EQ(estimate::dateText({2026, 1, 5}), "05.01.2026");
}

}  // namespace
