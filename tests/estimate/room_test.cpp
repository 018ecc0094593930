// Rooms of any outline: the outline read from its texts, its norms exactly as the calculation
// computes them, the job's totals with the profiles packed over every room, and its writers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calculated.h"
#include "estimate/json_reader.h"
#include "estimate/room.h"
#include "estimate/writers.h"
#include "layout/bar_packing.h"

namespace estimate {
namespace {

using layout::Turn;

RoomInput rectangleRoom(const std::string& length, const std::string& width) {
    RoomInput room;
    room.job.length = length;
    room.job.width = width;
    room.job.base = layout::BaseCeiling::Concrete;
    room.job.distance = layout::Distance::Near;
    return room;
}

RoomInput cornersRoom(const std::string& corners, const std::string& name = {}) {
    RoomInput room = rectangleRoom({}, {});
    room.name = name;
    room.shape = Shape::Corners;
    room.corners = corners;
    return room;
}

RoomInput wallsRoom(const std::vector<WallText>& walls) {
    RoomInput room = rectangleRoom({}, {});
    room.shape = Shape::Walls;
    room.walls = walls;
    return room;
}

std::string point(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

Snapshot normsOfRoom(const RoomInput& room) { return normsOf(room, readOutline(room)).shown; }

void expectSameDigits(const Snapshot& a, const Snapshot& b, const std::string& what) {
    EXPECT_EQ(a.area, b.area) << what;
    EXPECT_EQ(a.perimeter, b.perimeter) << what;
    EXPECT_EQ(a.anchorName, b.anchorName) << what;
    EXPECT_EQ(a.hangerName, b.hangerName) << what;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        EXPECT_EQ(a.rows[i].quantity, b.rows[i].quantity) << what << ", row " << kCatalogue[i].key;
        EXPECT_EQ(a.rows[i].norm, b.rows[i].norm) << what << ", row " << kCatalogue[i].key;
    }
}

// A rectangle typed as its two texts, as its corners and as its walls gives the main window's
// digits every way: the area's product and the perimeter's sum in the calculation's precision.
TEST(RoomNorms, RectangleGivenEveryWayHasTheWindowsDigits) {
    const std::vector<std::pair<std::string, std::string>> sizes = {
        {"0,3", "0,3"},
        {"2,5", "0,3"},
        {"4,3", "5,5"},
        {"7,35", "5,15"},
        {"12,345", "3,3"},
        {"12,345", "12,345"},
        {"200", "200"},
        {"200", "0,3"},
        {"1,111", "9,999"},
        {"4,2", "3,6"},
        {"0,7", "0,1234"} /* the width rounds to 123 mm: refused as a wall, still a window's press */,
        {"5", "4"},
        {"33,333", "66,667"},
        {"0,301", "0,3"},
        {"0,344", "0,3"},
        // Where area or perimeter in the last bit decides a count: 3.125 × 0.352 is 1.1 m², whose
        // ПП count 1.1 + 0.4 lies on a tie that the product's last bit decides (1 in the window).
        {"3,125", "0,352"},
        {"3,75", "1,08"},
        {"2,4", "2,25"},
        {"1,84", "0,625"},
    };
    for (const layout::Frame frame : {layout::Frame::Standard, layout::Frame::Reinforced}) {
        for (const auto& [length, width] : sizes) {
            const std::string what = length + " x " + width;
            RoomInput typed = rectangleRoom(length, width);
            typed.job.frame = frame;
            // The main window itself, for the texts' path.
            testing::Calculated window(point(length), point(width));  // the window turns a typed comma into the point
            if (frame == layout::Frame::Reinforced) {
                window.form.radio("ReinforcedFrameRadio").memoryControl().click();
                window.loop.runPending();
                window.form.combo("DistanceCombo").memoryControl().choose(1);
                window.loop.runPending();
            }
            window.form.combo("BaseMaterialCombo").memoryControl().choose(1);
            window.loop.runPending();
            window.form.button("CalculateButton").click();
            window.loop.runPending();
            const Snapshot shown = normsOfRoom(typed);
            expectSameDigits(shown, snapshot(window.form), what + " (window)");

            const RoomOutline outline = readOutline(typed);
            if (outline.refused()) continue;  // no outline to give it as
            const std::string l = point(length), w = point(width);
            RoomInput corners = cornersRoom("0,0 " + l + ",0 " + l + "," + w + " 0," + w);
            corners.job.frame = frame;
            expectSameDigits(normsOfRoom(corners), shown, what + " (corners)");
            RoomInput walls =
                wallsRoom({{length, Turn::Left}, {width, Turn::Left}, {length, Turn::Left}, {width, Turn::Left}});
            walls.job.frame = frame;
            expectSameDigits(normsOfRoom(walls), shown, what + " (walls)");
        }
    }
}

// An outline's counts are its area's and perimeter's: an L of 20 m² and 18 m shows the digits
// of the 5 x 4 m rectangle, whose area and perimeter are the same.
TEST(RoomNorms, AnOutlineCountsByItsAreaAndPerimeter) {
    const RoomInput l = cornersRoom("0,0 4.5,0 4.5,4 4,4 4,4.5 0,4.5");
    const RoomOutline outline = readOutline(l);
    ASSERT_FALSE(outline.refused());
    EXPECT_EQ(layout::area(outline.outline), 20'000'000);
    EXPECT_EQ(layout::perimeter(outline.outline), 18'000);
    expectSameDigits(normsOfRoom(l), normsOfRoom(rectangleRoom("5", "4")), "L 4.5 x 4.5 less 0.5 x 0.5");

    // The typed norms go over the frame's set, as in the window.
    RoomInput typed = l;
    typed.norms[0] = "0,5";
    const Snapshot shown = normsOfRoom(typed);
    EXPECT_EQ(shown.rows[0].norm, "0.5");
    EXPECT_EQ(shown.rows[0].quantity, "10");
    // No distance: the window's warning, and no hanger named.
    RoomInput noDistance = l;
    noDistance.job.distance = layout::Distance::None;
    EXPECT_TRUE(normsOf(noDistance, outline).warnNoDistance);
    EXPECT_FALSE(normsOf(l, outline).warnNoDistance);
}

TEST(RoomOutline, RefusalsNameTheWallOrTheText) {
    struct Case {
        RoomInput room;
        std::optional<layout::OutlineProblem> problem;
        std::optional<layout::RoomProblem> side;
        int wall;
        std::string refused;
    };
    const std::vector<WallText> good = {{"6", Turn::Left}, {"4", Turn::Left}, {"6", Turn::Left}, {"4", Turn::Left}};
    auto withWall = [&](std::size_t i, std::string text) {
        std::vector<WallText> walls = good;
        walls[i].length = std::move(text);
        return wallsRoom(walls);
    };
    const std::vector<Case> cases = {
        {withWall(2, ""), {}, layout::RoomProblem::Empty, 2, ""},
        {withWall(1, "4м"), {}, layout::RoomProblem::NotANumber, 1, "4м"},
        {withWall(3, "-4"), {}, layout::RoomProblem::NotPositive, 3, "-4"},
        {withWall(0, "0,2"), layout::OutlineProblem::WallTooShort, {}, 0, "0,2"},
        {withWall(0, "201"), layout::OutlineProblem::WallTooLong, {}, 0, "201"},
        {withWall(1, "4,1"), layout::OutlineProblem::Mismatch, {}, -1, ""},
        {rectangleRoom("abc", "4"), {}, layout::RoomProblem::NotANumber, -1, "abc"},
        {rectangleRoom("5", "0,2"), {}, layout::RoomProblem::TooSmall, -1, "0,2"},
        {cornersRoom("0,0 6,0 6,4 3,4 3,5"), layout::OutlineProblem::NotRightAngled, {}, -1, ""},
    };
    for (const Case& c : cases) {
        const RoomOutline o = readOutline(c.room);
        const std::string what = c.room.job.length + "|" + c.room.corners + "|" + std::to_string(c.wall);
        EXPECT_TRUE(o.refused()) << what;
        EXPECT_TRUE(o.outline.empty()) << what;
        EXPECT_EQ(o.error ? std::optional(o.error->problem) : std::nullopt, c.problem) << what;
        EXPECT_EQ(o.sideError ? std::optional(o.sideError->problem) : std::nullopt, c.side) << what;
        if (c.wall >= 0) {
            EXPECT_TRUE(o.wall == c.wall || (o.error && o.error->wall == c.wall)) << what;
        }
        EXPECT_EQ(o.refusedText, c.refused) << what;
        EXPECT_FALSE(outlineRefusalLine(o).empty()) << what;
        EXPECT_FALSE(outlineRefusalSentence(o).empty()) << what;
    }
    // Corners that are not a list of points: the reader's reason, the text kept.
    const RoomOutline bad = readOutline(cornersRoom("0,0 6;0"));
    EXPECT_FALSE(bad.cornersError.empty());
    EXPECT_EQ(bad.refusedText, "0,0 6;0");

    // Walls and corners of the same room read to the same normalized outline.
    const RoomOutline walls = readOutline(wallsRoom({{"6", Turn::Left},
                                                     {"2,5", Turn::Left},
                                                     {"2,5", Turn::Right},
                                                     {"1,5", Turn::Left},
                                                     {"3,5", Turn::Left},
                                                     {"4", Turn::Left}}));
    const RoomOutline corners = readOutline(cornersRoom("0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4"));
    ASSERT_FALSE(walls.refused());
    EXPECT_EQ(walls.outline, corners.outline);
}

Project threeRooms() {
    Project p;
    p.name = "Квартира";
    p.rooms = {cornersRoom("0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4", "Гостиная"), rectangleRoom("3", "2,5"),
               rectangleRoom("1,2", "4")};
    p.rooms[1].name = "Кухня";
    p.rooms[2].name = "Коридор";
    return p;
}

const Date kDate{2026, 12, 16};

// Each room keeps its own counts; the totals sum them, but for the profiles, whose pieces are
// packed over the whole job: never more bars than the rooms' own, never fewer than the metres need.
TEST(Job, TotalsSumTheRoomsAndPackTheProfilesTogether) {
    const JobEstimate job = makeJobEstimate(threeRooms(), kDate);
    ASSERT_EQ(job.rooms.size(), 3u);
    for (const RoomEstimate& room : job.rooms) {
        ASSERT_TRUE(room.estimate.layout) << room.input.name;
        // The room alone gives the same counts.
        Project alone;
        alone.rooms = {room.input};
        const JobEstimate one = makeJobEstimate(alone, kDate);
        for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
            EXPECT_EQ(one.rooms[0].estimate.rows[i].byNorm, room.estimate.rows[i].byNorm);
            EXPECT_EQ(one.rooms[0].estimate.rows[i].byLayout, room.estimate.rows[i].byLayout);
        }
    }
    EXPECT_EQ(job.rooms[0].estimate.area, "20.25");
    EXPECT_EQ(job.rooms[0].estimate.perimeter, "20");
    EXPECT_EQ(job.rooms[0].estimate.input.outline.size(), 6u);
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        std::int64_t norm = 0, laid = 0;
        for (const RoomEstimate& room : job.rooms) {
            norm += *room.estimate.rows[i].byNorm;
            laid += *room.estimate.rows[i].byLayout;
        }
        EXPECT_EQ(job.total[i].byNorm, norm) << kCatalogue[i].key;
        ASSERT_TRUE(job.total[i].byLayout);
        if (kCatalogue[i].measure != Measure::ProfileBars) {
            EXPECT_EQ(*job.total[i].byLayout, laid) << kCatalogue[i].key;
            continue;
        }
        const auto& uses = kCatalogue[i].count == layout::MainProfile ? job.mainProfile : job.guideProfile;
        ASSERT_EQ(uses.size(), 1u);
        std::int64_t net = 0;
        for (const RoomEstimate& room : job.rooms) {
            const layout::Layout& l = *room.estimate.layout;
            net += (kCatalogue[i].count == layout::MainProfile ? l.mainProfile : l.guideProfile).net;
        }
        EXPECT_EQ(uses[0].net, net);
        EXPECT_LE(*job.total[i].byLayout, laid) << kCatalogue[i].key;
        EXPECT_GE(*job.total[i].byLayout, (net + 2999) / 3000) << kCatalogue[i].key;
        EXPECT_EQ(job.total[i].layoutBar, 3000);
    }
}

// Offcuts of one room serve another: five corridors of 4.5 x 1 m each take 2 guide bars for
// their 11 m (3 + 3 + 3 + 1.5 + 0.5 + ...), together fewer than 5 × 2.
TEST(Job, OffcutsOfOneRoomServeAnother) {
    Project p;
    for (int i = 0; i < 5; ++i) p.rooms.push_back(rectangleRoom("4,5", "1"));
    const JobEstimate job = makeJobEstimate(p, kDate);
    const std::int64_t alone = *job.rooms[0].estimate.rows[2].byLayout;
    EXPECT_LT(*job.total[2].byLayout, 5 * alone);
}

TEST(Job, ARefusedRoomStaysInTheJobAndCountsInNoTotal) {
    Project p = threeRooms();
    const JobEstimate whole = makeJobEstimate(p, kDate);
    p.rooms.push_back(wallsRoom({{"6", Turn::Left}, {"4", Turn::Left}, {"6", Turn::Left}}));
    p.rooms.push_back(rectangleRoom("-5", "4"));  // the window counts it, negative
    p.rooms.push_back(rectangleRoom("3000", "2,5"));  // millimetres typed as metres: priced by nobody
    const JobEstimate job = makeJobEstimate(p, kDate);
    ASSERT_EQ(job.rooms.size(), 6u);
    EXPECT_TRUE(job.rooms[3].outline.refused());
    EXPECT_FALSE(job.rooms[3].estimate.layout);
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        EXPECT_EQ(job.total[i].byNorm, whole.total[i].byNorm);
        EXPECT_EQ(job.total[i].byLayout, whole.total[i].byLayout);
    }
    EXPECT_NE(
        jobTextTable(job, true)
            .find("Не вошли в итог (контур или размеры не приняты): Помещение 4, Помещение 5, Помещение 6."),
        std::string::npos);

    // Nothing counted at all: no totals.
    Project none;
    none.rooms = {p.rooms[3]};
    const JobEstimate empty = makeJobEstimate(none, kDate);
    for (const TotalRow& row : empty.total) {
        EXPECT_FALSE(row.byNorm);
        EXPECT_FALSE(row.byLayout);
    }
}

// One price list for the job and each of its rooms, set at once: no room keeps an older one.
TEST(Job, IsPricedAsAWholeWithEveryRoom) {
    JobEstimate job = makeJobEstimate(threeRooms(), kDate);
    PriceList list = defaultPriceList();
    for (PriceEntry& e : list.entries) e.price = Money{1000};
    priceJob(job, list, BuyFrom::Norm);
    EXPECT_EQ(job.prices, list);
    EXPECT_EQ(job.buyFrom, BuyFrom::Norm);
    for (const RoomEstimate& room : job.rooms) {
        EXPECT_EQ(room.estimate.prices, list);
        EXPECT_EQ(room.estimate.buyFrom, BuyFrom::Norm);
        EXPECT_EQ(purchase(room.estimate).unpriced, 0);
    }
}

// A room from an L, T or U template is read from its sizes, as the editor shows them; a size
// left empty or not a number is named as the drawing names it.
TEST(RoomOutline, ATemplateIsReadFromItsSizes) {
    auto templated = [](layout::Template kind, std::array<std::string, 4> sizes) {
        RoomInput room = cornersRoom("");
        room.shapeTemplate = TemplateText{kind, std::move(sizes)};
        return room;
    };
    const RoomOutline l = readOutline(templated(layout::Template::L, {"6", "4", "2,5", "1.5"}));
    ASSERT_FALSE(l.refused()) << outlineRefusalLine(l);
    EXPECT_EQ(l.outline, readOutline(cornersRoom("0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4")).outline);
    struct Case {
        layout::Template kind;
        std::array<std::string, 4> sizes;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {layout::Template::L, {"", "", "", ""}, "template size a is not given",
         "Введите размеры: длина, ширина, вырез вдоль длины и вырез вдоль ширины."},
        {layout::Template::L, {"6", "", "2", "1"}, "template size b is not given", "Введите: ширина."},
        {layout::Template::T, {"6", "2", "x", "3"}, "template size c: \"x\" is not a number",
         "Ширина ножки: «x» — не число."},
        // Numbers that make no outline: the outline's own reason.
        {layout::Template::U, {"6", "4", "2", "-1"}, "wall 4 has no length left with these sizes, under the 0.3 m a wall needs",
         "Стена 4 при таких размерах не получается: ей нужно не меньше 0.3 м."},
    };
    for (const Case& c : cases) {
        const RoomOutline o = readOutline(templated(c.kind, c.sizes));
        EXPECT_TRUE(o.refused()) << c.english;
        EXPECT_EQ(outlineRefusalLine(o), c.english);
        EXPECT_EQ(outlineRefusalSentence(o), c.russian);
    }
}

TEST(Job, RoomsOnDifferentBarsArePackedPerLength) {
    Project p = threeRooms();
    p.rooms[2].job.settings.barLength = 4000;
    JobEstimate job = makeJobEstimate(p, kDate);
    ASSERT_EQ(job.mainProfile.size(), 2u);
    EXPECT_EQ(job.mainProfile[0].barLength, 3000);
    EXPECT_EQ(job.mainProfile[1].barLength, 4000);
    EXPECT_EQ(job.total[1].layoutBar, 0);
    EXPECT_EQ(*job.total[1].byLayout, job.mainProfile[0].bars + job.mainProfile[1].bars);
    // Such a row is bought by its norm (no one bar length to buy), and the text names both lengths.
    const std::string text = jobTextTable(job, true);
    EXPECT_NE(text.find("шт. по 3000 мм"), std::string::npos);
    EXPECT_NE(text.find("шт. по 4000 мм"), std::string::npos);

    // totalUp after one room changed: the totals follow it.
    job.rooms[2].input.job.settings.barLength = 3000;
    relayout(job.rooms[2].estimate, job.rooms[2].input.job.settings);
    totalUp(job);
    EXPECT_EQ(job.mainProfile.size(), 1u);
    EXPECT_EQ(job.total[1].layoutBar, 3000);
}

// The JSON reads back with the rooms' one-room objects named and the totals keyed.
TEST(JobWriters, JsonHasTheRoomsAndTheTotals) {
    const JobEstimate job = makeJobEstimate(threeRooms(), kDate);
    const jsontree::Parsed parsed = jsontree::parse(jobJson(job, true));
    ASSERT_TRUE(parsed.value) << (parsed.error ? parsed.error->column : 0);
    const jsontree::Value& v = *parsed.value;
    EXPECT_EQ(v.find("name")->text, "Квартира");
    EXPECT_EQ(v.find("date")->text, "16.12.2026");
    const jsontree::Value& rooms = *v.find("rooms");
    ASSERT_EQ(rooms.items.size(), 3u);
    EXPECT_EQ(rooms.items[0].find("name")->text, "Гостиная");
    EXPECT_EQ(rooms.items[0].find("area")->text, "20.25");
    EXPECT_EQ(rooms.items[0].find("corners")->text, "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4");
    EXPECT_EQ(rooms.items[1].find("perimeter")->text, "11");
    ASSERT_TRUE(rooms.items[2].find("layout"));
    EXPECT_EQ(rooms.items[2].find("rows")->items.size(), kCatalogue.size());
    const jsontree::Value& total = *v.find("total");
    ASSERT_EQ(total.items.size(), kCatalogue.size());
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        EXPECT_EQ(total.items[i].find("key")->text, kCatalogue[i].key);
        EXPECT_EQ(total.items[i].find("norm_quantity")->text, std::to_string(*job.total[i].byNorm));
        EXPECT_EQ(total.items[i].find("layout_quantity")->text, std::to_string(*job.total[i].byLayout));
    }
    EXPECT_EQ(total.items[1].find("layout_bar_mm")->text, "3000");
    // Without the layout, no layout numbers.
    const jsontree::Parsed plain =
        jsontree::parse(jobJson(makeJobEstimate(threeRooms(), kDate, WithLayout::No), false));
    ASSERT_TRUE(plain.value);
    EXPECT_EQ(plain.value->find("total")->items[0].find("layout_quantity")->kind, jsontree::Kind::Null);
    EXPECT_FALSE(plain.value->find("rooms")->items[0].find("layout"));
}

// The CSV: the one CSV's columns after "room", each room's rows and then the job's, so that a
// spreadsheet filtering the room column sums a room or reads the totals.
TEST(JobWriters, CsvIsTheOneCsvWithTheRoomInFront) {
    const JobEstimate job = makeJobEstimate(threeRooms(), kDate);
    const std::string text = jobCsv(job, true);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    const std::string one = csv(job.rooms[0].estimate, true);
    EXPECT_EQ(lines[0], "room," + one.substr(0, one.find("\r\n")));
    // 3 rooms and the totals: 10 materials and the purchase's total line each.
    ASSERT_EQ(lines.size(), 1u + 4 * 11);
    EXPECT_EQ(lines[1].rfind("Гостиная,sheet,", 0), 0u);
    EXPECT_EQ(lines[34].rfind("Итого по объекту,sheet,", 0), 0u);
    // Cells counted outside quotes (a name holds a comma).
    auto cells = [](const std::string& line) {
        std::size_t n = 1;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            n += c == ',' && !quoted;
        }
        return n;
    };
    for (const std::string& line : lines) EXPECT_EQ(cells(line), cells(lines[0])) << line;
    EXPECT_NE(
        lines[34].find("," + std::to_string(*job.total[0].byNorm) + "," + std::to_string(*job.total[0].byLayout) + ","),
        std::string::npos);
}

// The totals show a norm only where every room has it: a reinforced kitchen among standard
// rooms leaves the frame's rows without one, the sheets' row keeps its 0.34.
TEST(JobWriters, TotalsShowANormOnlyWhereTheRoomsShareIt) {
    Project p = threeRooms();
    p.rooms[1].job.frame = layout::Frame::Reinforced;
    const std::string text = jobCsv(makeJobEstimate(p, kDate), true);
    const std::size_t totals = text.find("Итого по объекту,");
    ASSERT_NE(totals, std::string::npos);
    EXPECT_NE(text.find("Итого по объекту,sheet,\"Лист гипсокартонный 1200x2500x12,5 мм.\",0.34,шт.на 1 кв.м,", totals),
              std::string::npos);
    EXPECT_NE(text.find("Итого по объекту,main-profile,Профиль ПП 60x27,,,", totals), std::string::npos);
}

TEST(JobWriters, TextHasEachRoomUnderItsHeadingThenTheTotals) {
    const JobEstimate job = makeJobEstimate(threeRooms(), kDate);
    const std::string text = jobTextTable(job, true);
    const std::size_t name = text.find("Объект: Квартира, 16.12.2026");
    const std::size_t first = text.find("== Гостиная: площадь 20.25 кв.м., периметр 20 пог.м. ==");
    const std::size_t corners = text.find("Углы, м: 0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4");
    const std::size_t kitchen = text.find("== Кухня: площадь 7.5 кв.м., периметр 11 пог.м. ==");
    const std::size_t total =
        text.find("== Итого по объекту: помещений 3, площадь 32.55 кв.м., периметр 41.4 пог.м. ==");
    const std::size_t buy = text.find("К покупке по раскладке:");
    EXPECT_EQ(name, 0u);
    EXPECT_LT(name, first);
    EXPECT_LT(first, corners);
    EXPECT_LT(corners, kitchen);
    EXPECT_LT(kitchen, total);
    EXPECT_LT(total, buy);
    EXPECT_EQ(text.find("К покупке по", buy + 1), std::string::npos);  // bought once, for the job
    // Each room's table is the one-room table.
    EXPECT_NE(text.find(roomText(job.rooms[1].estimate, true)), std::string::npos);
}

}  // namespace
}  // namespace estimate
