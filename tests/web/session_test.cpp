// The page's session against the window's behaviour and the command-line tool's digits.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "estimate/json_reader.h"
#include "estimate/spreadsheet_prices.h"
#include "resgen/sounds.h"
#include "web/session.h"

namespace {

using estimate::jsontree::Value;

// A reply that does not parse fails the test with its first 200 characters, but the caller still
// gets an empty Value and carries on.
Value parsed(const std::string& json) {
    auto result = estimate::jsontree::parse(json);
    EXPECT_TRUE(result.value) << json.substr(0, 200);
    return result.value ? *result.value : Value{};
}

std::string text(const Value& state, const char* control) {
    const Value* c = state.find("controls")->find(control);
    return c && c->find("text") ? c->find("text")->text : "<none>";
}

// Key by key, as a browser reports them: each keystroke at the caret the field left.
Value typeKeys(web::Session& session, const char* field, const std::string& keys) {
    // The caret is read back from the latest reply before each key, so a key that is rewritten or
    // refused does not misplace the next one. Keys are sent byte by byte, which suits ASCII only:
    // a Cyrillic letter in UTF-8 would be split in two.
    Value state = parsed(session.state());
    for (char key : keys) {
        const Value* c = state.find("controls")->find(field);
        // Numbers keep their JSON spelling in text, hence stoi. Both are copied out before state
        // is replaced, since c points into the old tree.
        const int start = std::stoi(c->find("selStart")->text), end = std::stoi(c->find("selEnd")->text);
        state = parsed(session.edit(field, "type", start, end, std::string(1, key)));
    }
    return state;
}

// The exit status and the error stream are dropped, so a run that the tool refuses shows up in the
// caller as output that differs from the page's.
std::string cliOutput(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    cli::run(args, out, err);
    return out.str();
}

TEST(WebSession, KeysPicksAndPressGiveTheToolsEstimate) {
    struct Case {
        const char *length, *width;
        int material, distance;
        bool reinforced;
        std::vector<std::string_view> args;
    };
    // The combo indexes pair with the tool's words: material 1 is concrete and 2 is wood, distance
    // 1 is near and 2 is far. Index 0 means that nothing is picked and the option is left off the
    // command line. The first length is typed with a comma, "4,2", and must give what the tool
    // gives for 4.2.
    const Case cases[] = {
        {"4,2", "3.6", 1, 1, false, {"--length", "4.2", "--width", "3.6", "--material", "concrete", "--distance", "near"}},
        {"12.345", "7", 2, 2, true,
         {"--frame", "reinforced", "--length", "12.345", "--width", "7", "--material", "wood", "--distance", "far"}},
        {"0.3", "200", 0, 0, false, {"--length", "0.3", "--width", "200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        web::Session session;
        if (c.reinforced) session.click("ReinforcedFrameRadio");
        typeKeys(session, "LengthEdit", c.length);
        typeKeys(session, "WidthEdit", c.width);
        if (c.material) session.pick("BaseMaterialCombo", c.material);  // the tool picks only what it is given
        if (c.distance) session.pick("DistanceCombo", c.distance);
        const Value pressed = parsed(session.click("CalculateButton"));
        EXPECT_EQ(pressed.find("pressed")->kind, estimate::jsontree::Kind::Boolean);
        EXPECT_TRUE(pressed.find("pressed")->boolean);

        std::vector<std::string_view> args = c.args;
        // The format's value has to stay the last argument: the second comparison overwrites
        // args.back() to turn the same command from csv into table.
        for (std::string_view a : {"--layout", "--format", "csv"}) args.push_back(a);
        const Value estimate = parsed(session.estimate({}));
        EXPECT_EQ(estimate.find("csv")->text, cliOutput(args));
        args.back() = "table";
        EXPECT_EQ(estimate.find("text")->text, cliOutput(args));
    }
}

TEST(WebSession, ARefusedKeystrokeIsPutBackWithTheCaret) {
    web::Session session;
    typeKeys(session, "LengthEdit", "4.2");
    // The caret stands at 3, after the last character of "4.2". A second point, a letter and a
    // minus are tried there in turn, and since none changes the field the next one starts from the
    // same text.
    for (const char* key : {".", "x", "-"}) {
        const Value state = parsed(session.edit("LengthEdit", "type", 3, 3, key));
        EXPECT_EQ(text(state, "LengthEdit"), "4.2") << key;
        EXPECT_EQ(state.find("controls")->find("LengthEdit")->find("selStart")->text, "3") << key;
    }
    // A paste is cleaned as the window cleans it; backspace and delete act on the selection.
    EXPECT_EQ(text(parsed(session.edit("LengthEdit", "paste", 0, 3, " 5,75\n")), "LengthEdit"), "5.75");
    // These steps build on one another. Backspace at 4 takes the last digit of 5.75 and leaves
    // 5.7; deleting the selection from 0 to 2 then removes "5." and leaves 7.
    EXPECT_EQ(text(parsed(session.edit("LengthEdit", "backspace", 4, 4, "")), "LengthEdit"), "5.7");
    EXPECT_EQ(text(parsed(session.edit("LengthEdit", "delete", 0, 2, "")), "LengthEdit"), "7");
    // A refused "set" keeps the previous text instead of emptying the field.
    EXPECT_EQ(text(parsed(session.edit("LengthEdit", "set", 0, 0, "abc")), "LengthEdit"), "7");
}

TEST(WebSession, SoundsBoxesAndNotesAreReportedOnce) {
    web::Session session;
    session.state();  // the start's sound
    // The click's own reply has to be kept, because it carries the box: the state() asked for
    // afterwards already finds the list empty. The sounds of the press below behave the same way.
    Value state = parsed(session.click("InfoButton"));
    ASSERT_EQ(state.find("boxes")->items.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test on the info
    // text.
    EXPECT_EQ(state.find("boxes")->items[0].find("text")->text.rfind("Металлический каркас", 0), 0u);
    EXPECT_TRUE(parsed(session.state()).find("boxes")->items.empty());

    // A zero is accepted while typing and complained about only on the press. The width of 3 is
    // valid, so its note stays empty beside the length's.
    typeKeys(session, "LengthEdit", "0");
    typeKeys(session, "WidthEdit", "3");
    state = parsed(session.click("CalculateButton"));
    EXPECT_FALSE(state.find("sounds")->items.empty());
    EXPECT_EQ(state.find("notes")->find("length")->text, "Длина должна быть больше нуля");
    EXPECT_EQ(state.find("notes")->find("width")->text, "");
    EXPECT_NE(state.find("notes")->find("results")->text, "");  // no distance chosen
    EXPECT_TRUE(parsed(session.state()).find("sounds")->items.empty());
    // The layout refuses the room with the window's sentence, and draws nothing.
    const Value estimate = parsed(session.estimate({}));
    EXPECT_EQ(estimate.find("refusal")->kind, estimate::jsontree::Kind::String);
    EXPECT_TRUE(session.planSvg(true).empty());
}

TEST(WebSession, ThePagesPlanOfATenMetreSquareRoomStaysSmall) {
    web::Session session;
    session.edit("LengthEdit", "set", 0, 0, "10");
    session.edit("WidthEdit", "set", 0, 0, "10");
    session.pick("BaseMaterialCombo", 1);
    session.pick("DistanceCombo", 1);
    session.click("CalculateButton");
    session.estimate({});
    const std::string svg = session.planSvg(true);
    // The limit is 102400 bytes. An empty plan would meet it too, which is why the next line looks
    // for a group that a drawn plan contains.
    EXPECT_LE(svg.size(), 100u * 1024u);
    EXPECT_NE(svg.find("<g class=\"main\""), std::string::npos);
}

TEST(WebSession, JobOutlinePricesAndSounds) {
    // The job functions are static and need no session. Bad input still comes back as readable
    // JSON, with the reason as a string under "error"; on success that member is present but null.
    const Value bad = parsed(web::Session::job("{\"format\": \"other\"}", {}));
    EXPECT_EQ(bad.find("error")->kind, estimate::jsontree::Kind::String);

    // The room is a 6 by 4 rectangle with a 2.5 by 1.5 corner cut out, given as six corners in
    // walking order. The same outline is measured on its own further down.
    const std::string project =
        R"({"format": "ceilcalc-project", "version": 1, "name": "Кв", "rooms": [)"
        R"({"name": "Г", "shape": "corners", "corners": "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4", "frame": "standard",)"
        R"( "base": "concrete", "distance": "near",)"
        R"( "layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0}}]})";
    const Value job = parsed(web::Session::job(project, {}));
    ASSERT_EQ(job.find("error")->kind, estimate::jsontree::Kind::Null) << job.find("error")->text;
    ASSERT_EQ(job.find("rooms")->items.size(), 1u);
    EXPECT_NE(job.find("rooms")->items[0].find("svg")->text.find("<svg"), std::string::npos);

    const Value l = parsed(web::Session::outline("0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4"));
    // 6 x 4 = 24 less the cut of 2.5 x 1.5 = 3.75 leaves 20.25. The walls are 6 + 2.5 + 2.5 + 1.5
    // + 3.5 + 4 = 20, the same as for the full rectangle.
    EXPECT_EQ(l.find("area")->text, "20.25");
    EXPECT_EQ(l.find("perimeter")->text, "20");
    EXPECT_EQ(l.find("corners")->items.size(), 6u);
    // Moving one corner from 4 to 3.9 makes the wall from 3.5,3.9 to 0,4 slanted. The outline is
    // then refused as a whole: an error and no corners, not a partial list.
    const Value open = parsed(web::Session::outline("0,0 6,0 6,2.5 3.5,2.5 3.5,3.9 0,4"));
    EXPECT_TRUE(open.find("corners")->items.empty());
    EXPECT_FALSE(open.find("error")->text.empty());

    const Value defaults = parsed(web::Session::prices(""));
    // The list that comes out must be readable as input and come out again unchanged. Empty text
    // stands for the defaults here, while an unknown key on the next line gives no list at all.
    EXPECT_EQ(parsed(web::Session::prices(defaults.find("csv")->text)).find("csv")->text, defaults.find("csv")->text);
    EXPECT_EQ(parsed(web::Session::prices("key,price\nnothing,1\n")).find("csv")->kind, estimate::jsontree::Kind::Null);
    // A chosen file as its bytes: a spreadsheet's code page comes back as the engine's list; an
    // empty file is refused rather than taken for the defaults.
    const Value spreadsheet = parsed(web::Session::priceFile(estimate::testing::spreadsheetPrices()));
    // The line breaks on both sides make this match one whole line, so extra columns or a changed
    // price would not slip through.
    EXPECT_NE(spreadsheet.find("csv")->text.find("\r\nanchor,pack,100,0,480.00\r\n"), std::string::npos)
        << spreadsheet.find("error")->text;
    EXPECT_EQ(parsed(web::Session::priceFile("")).find("csv")->kind, estimate::jsontree::Kind::Null);

    // WAVE1 is "done": its bytes, base64 of 6718 bytes.
    EXPECT_EQ(web::Session::soundBase64("WAVE1").size(), (resgen::soundResource(1).size() + 2) / 3 * 4);
    EXPECT_TRUE(web::Session::soundBase64("WAVE9x").empty());
}

// The job's print: the three-room flat with the example prices, its money as the tool buys it.
TEST(WebSession, TheJobsPrintCarriesEveryRoomAndTheToolsMoney) {
    const std::string layout = R"("layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0})";
    // The shape argument is a piece of JSON with its own keys, pasted in as it stands. Nothing is
    // escaped, so a name with a quote or a backslash would break the project.
    auto room = [&](const std::string& name, const std::string& shape) {
        return "{\"name\": \"" + name + "\", " + shape + R"(, "frame": "standard", "base": "concrete", "distance": "near", )" +
               layout + "}";
    };
    auto project = [](const std::string& name, const std::vector<std::string>& rooms) {
        std::string out = R"({"format": "ceilcalc-project", "version": 1, "name": ")" + name + R"(", "rooms": [)";
        // The separator goes before every room but the first, as JSON allows no trailing comma.
        for (std::size_t i = 0; i < rooms.size(); ++i) out += (i ? ", " : "") + rooms[i];
        return out + "]}";
    };
    const std::string kitchen = room("Кухня", R"("shape": "rectangle", "length": "3", "width": "2.5")");
    const std::string living = room("Гостиная", R"("shape": "corners", "corners": "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4")");
    const std::string corridor = room("Коридор", R"("shape": "rectangle", "length": "1.2", "width": "4")");
    const std::string flat = project("Квартира на Садовой", {kitchen, living, corridor});

    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ceilcalc-job-print-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string projectPath = (dir / "flat.ceilcalc.json").string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool opens it.
    std::ofstream(projectPath) << flat;
    const std::string pricesPath = std::string(CEILCALC_SOURCE_DIR) + "/docs/prices.example.csv";
    std::ifstream pricesFile(pricesPath);
    std::stringstream prices;
    // The page takes the prices as text and the tool takes them as a path; both come from this one
    // file, so a difference in money cannot come from the prices.
    prices << pricesFile.rdbuf();

    struct Case {
        bool buyFromNorm;
        std::vector<std::string_view> args;
    };
    // Buying by layout corresponds to the tool's --layout, and buying by norm to leaving it out.
    // The arguments are views into projectPath and pricesPath, which must outlive the cases.
    const Case cases[] = {
        {false, {"--project", projectPath, "--prices", pricesPath, "--layout"}},
        {true, {"--project", projectPath, "--prices", pricesPath}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buyFromNorm ? "by norm" : "by layout");
        web::EstimateOptions options;
        options.pricesCsv = prices.str();
        options.buyFromNorm = c.buyFromNorm;
        const Value print = parsed(web::Session::jobPrint(flat, options));
        ASSERT_EQ(print.find("error")->kind, estimate::jsontree::Kind::Null);
        EXPECT_FALSE(print.find("single")->boolean);
        EXPECT_NE(print.find("title")->text.find("Квартира на Садовой"), std::string::npos);
        const auto& sections = print.find("sections")->items;
        // Three rooms and the totals after them. The loop and sections[3] below index without
        // checking, so a wrong count has to end the test here.
        ASSERT_EQ(sections.size(), 4u);
        const char* headings[] = {"1. Кухня", "2. Гостиная", "3. Коридор", "Итого по объекту"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(sections[i].find("heading")->text, headings[i]);
            EXPECT_EQ(sections[i].find("rows")->items.size(), 10u);
            // Each room's plan; the packs bought once make the rooms' money no part of a sum.
            EXPECT_EQ(sections[i].find("svg")->kind, i < 3 ? estimate::jsontree::Kind::String : estimate::jsontree::Kind::Null);
            EXPECT_EQ(sections[i].find("moneyNotes")->items.size(), i < 3 ? 1u : 0u);
        }
        // The ninth cell of the totals row is compared as printed text, not as a number. The
        // newline in the search keeps a shorter sum from matching the beginning of a longer one.
        const std::string total = sections[3].find("total")->items[8].text;
        const std::string tool = cliOutput(c.args);
        EXPECT_NE(tool.find("Итого: " + total + "\n"), std::string::npos) << total << "\n" << tool;
    }

    // A lone unnamed rectangle prints as the one-room estimate; a named one has its heading and
    // no totals; a room not above zero says why and stays out of the totals.
    const std::string lone = room("", R"("shape": "rectangle", "length": "3", "width": "2.5")");
    const Value single = parsed(web::Session::jobPrint(project("", {lone}), {}));
    EXPECT_TRUE(single.find("single")->boolean);
    ASSERT_EQ(single.find("sections")->items.size(), 1u);
    EXPECT_EQ(single.find("sections")->items[0].find("heading")->text, "");
    EXPECT_EQ(single.find("sections")->items[0].find("notes")->items.size(), 1u);
    const Value named = parsed(web::Session::jobPrint(project("", {kitchen}), {}));
    EXPECT_FALSE(named.find("single")->boolean);
    ASSERT_EQ(named.find("sections")->items.size(), 1u);
    const std::string zero = room("Чулан", R"("shape": "rectangle", "length": "0", "width": "2")");
    const Value withZero = parsed(web::Session::jobPrint(project("Кв", {kitchen, zero}), {}));
    const auto& parts = withZero.find("sections")->items;
    // The refused room keeps its section between the kitchen and the totals, and it keeps its
    // number: the warning in the totals calls it "2. Чулан".
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_NE(parts[1].find("refusal")->text.find("больше нуля"), std::string::npos);
    EXPECT_TRUE(parts[1].find("rows")->items.empty());
    ASSERT_EQ(parts[2].find("warnings")->items.size(), 1u);
    EXPECT_NE(parts[2].find("warnings")->items[0].text.find("2. Чулан"), std::string::npos);
    EXPECT_EQ(parts[0].find("moneyNotes")->items.size(), 0u);  // one room counted: nothing to sum

    std::filesystem::remove_all(dir);
}

// What the room editor says while a template's sizes and the walls are typed: nothing typed yet
// asks for them (never "контур замкнут" or "Углы «» не прочитаны").
TEST(WebSession, TheRoomEditorsLinesAskForWhatIsNotTyped) {
    // The sizes are given in the order in which the refusals name them; for L that is length,
    // width, cut along the length, cut along the width. A null corners or refusal means that the
    // reply must hold an empty string there.
    struct TemplateCase {
        const char* kind;
        std::array<std::string, 4> sizes;
        const char *corners, *refusal;
    };
    // A lone space counts as not typed. With some sizes given only the missing one is asked for,
    // but text that is no number is reported ahead of the blanks after it. The accepted L puts its
    // inner corner at 6 - 2.5 = 3.5 and 4 - 1.5 = 2.5. In the last case the cut is as long as the
    // room, so wall 5 is left with 6 - 6 = 0 m, under the 0.3 m it needs.
    const TemplateCase templates[] = {
        {"L", {"", "", "", ""}, nullptr, "Введите размеры: длина, ширина, вырез вдоль длины и вырез вдоль ширины."},
        {"U", {" ", "", "", ""}, nullptr, "Введите размеры: длина, ширина, ширина выреза и глубина выреза."},
        {"L", {"6", "4", "2,5", ""}, nullptr, "Введите: вырез вдоль ширины."},
        {"T", {"6", "x", "", ""}, nullptr, "Ширина перекладины: «x» — не число."},
        {"L", {"6", "4", "2,5", "1.5"}, "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4", nullptr},
        {"L", {"6", "4", "6", "1.5"}, nullptr, "Стена 5 при таких размерах не получается: ей нужно не меньше 0.3 м."},
    };
    for (const TemplateCase& c : templates) {
        SCOPED_TRACE(c.sizes[0] + "|" + c.sizes[1] + "|" + c.sizes[2] + "|" + c.sizes[3]);
        const Value t = parsed(web::Session::roomTemplate(c.kind, c.sizes));
        // The four size names are given even when the sizes are refused.
        EXPECT_EQ(t.find("names")->items.size(), 4u);
        EXPECT_EQ(t.find("corners")->text, c.corners ? c.corners : "");
        EXPECT_EQ(t.find("refusal")->text, c.refusal ? c.refusal : "");
    }

    struct WallsCase {
        const char* walls;
        const char* closing;
    };
    // Of the two blank walls, 2 and 4, only the first is asked for. With 2.49 the walk ends 2.5 -
    // 2.49 = 0.01 m short, and the last wall takes up those 10 mm. A turn applies at the end of
    // its wall: with "right" on wall 2 the walk goes 3,0 then 3,2.5 then 6,2.5 then 6,5, which is
    // the 6000 and 5000 mm reported as a gap.
    const WallsCase walls[] = {
        {"[]", "Введите длины стен по порядку обхода комнаты: тогда будет видно, замкнут ли контур."},
        {R"([{"length":""},{"length":""},{"length":" "},{"length":""}])",
         "Введите длины стен по порядку обхода комнаты: тогда будет видно, замкнут ли контур."},
        {R"([{"length":"3"},{"length":""},{"length":"3"},{"length":""}])",
         "Введите длину стены 2: тогда будет видно, замкнут ли контур."},
        {R"([{"length":"3"},{"length":"2,5"},{"length":"3"},{"length":"2.5"}])",
         "Последняя стена приходит в начало первой: контур замкнут."},
        {R"([{"length":"3"},{"length":"2.5"},{"length":"3"},{"length":"2.49"}])",
         "Последняя стена кончается в 0 мм по длине и 10 мм по ширине от начала первой: расхождение взято "
         "последней стеной."},
        {R"([{"length":"3"},{"length":"2.5","turn":"right"},{"length":"3"},{"length":"2.5"}])",
         "Последняя стена кончается в 6000 мм по длине и 5000 мм по ширине от начала первой."},
    };
    for (const WallsCase& c : walls) {
        SCOPED_TRACE(c.walls);
        EXPECT_EQ(parsed(web::Session::wallsClosing(c.walls)).find("closing")->text, c.closing);
    }

    EXPECT_EQ(parsed(web::Session::outline(" ")).find("error")->text,
              "Углы не заданы: введите их по порядку обхода комнаты, X,Y в метрах.");
    // The second corner has no Y. Text that was typed but cannot be read is quoted back whole,
    // unlike the blank above.
    EXPECT_EQ(parsed(web::Session::outline("0,0 6")).find("error")->text, "Углы «0,0 6» не прочитаны.");
}

}  // namespace
