// The project file: the JSON reader under it, what a file must hold, every refusal with its field's
// path, the round trip, and saving and loading through the file system.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "estimate/catalogue.h"
#include "estimate/format.h"
#include "estimate/json_reader.h"
#include "estimate/project.h"
#include "estimate/refusal.h"

namespace {

namespace fs = std::filesystem;
using estimate::Project;
using estimate::ProjectProblem;
using estimate::RoomInput;
using estimate::Shape;
namespace jt = estimate::jsontree;

// ---- the JSON reader ----------------------------------------------------------------------------

TEST(JsonReader, ReadsTheGrammarAndRefusesWhatIsNotInIt) {
    // clang-format off
    const struct {
        // Input handed to the parser as it stands. The bytes written as \xEF, \xff and the like
        // are raw, so a row can hold text that is not valid UTF-8, which the NotUtf8 rows rely on.
        const char* text;
        // Empty means the text must parse. Otherwise it is the one problem the parser must report,
        // at the position beside it.
        std::optional<jt::Problem> problem;
        // Both count from 1 and are compared only when a problem is expected, so rows that parse
        // leave them at their defaults. In `{"a": 1,}` the closing brace is the ninth character,
        // and the error is put there, on the character that cannot follow, not on the comma before
        // it.
        int line = 1, column = 1;
    } cases[] = {
        {"{\"a\": [1, -0.5, 2e3, 1E-2, true, false, null, \"x\"]}", std::nullopt},
        {" \r\n\t[]\n", std::nullopt},
        {"\xEF\xBB\xBF{}", std::nullopt},                        // a byte-order mark is skipped
        {"", jt::Problem::UnexpectedEnd, 1, 1},
        {"{\"a\": 1,}", jt::Problem::UnexpectedChar, 1, 9},     // no trailing comma
        {"{\"a\": 1}\n x", jt::Problem::TrailingText, 2, 2},
        {"[01]", jt::Problem::BadNumber, 1, 3},
        {"[1.]", jt::Problem::BadNumber, 1, 4},
        {"[.5]", jt::Problem::BadNumber, 1, 2},
        {"[+1]", jt::Problem::BadNumber, 1, 2},
        {"[NaN]", jt::Problem::BadNumber, 1, 2},
        {"[Infinity]", jt::Problem::BadNumber, 1, 2},
        {"[-]", jt::Problem::BadNumber, 1, 3},
        {"[1e]", jt::Problem::BadNumber, 1, 4},
        {"[tru]", jt::Problem::UnexpectedChar, 1, 2},
        {"[\"a\tb\"]", jt::Problem::ControlInString, 1, 4},     // a raw tab must be escaped
        {"[\"\\x\"]", jt::Problem::BadEscape, 1, 3},
        {"[\"\\ud800\"]", jt::Problem::BadEscape, 1, 3},        // a high surrogate alone
        {"[\"\\udc00\"]", jt::Problem::BadEscape, 1, 3},        // a low one alone
        {"[\"\\ud800\\u0041\"]", jt::Problem::BadEscape, 1, 3}, // a high one with no low one after it
        {"[\"\\u12\"]", jt::Problem::BadEscape, 1, 7},
        {"[\"абв\xff\"]", jt::Problem::NotUtf8, 1, 6},          // columns count characters
        {"[\"\xc0\xaf\"]", jt::Problem::NotUtf8, 1, 3},         // an overlong '/'
        {"[\"\xed\xa0\x80\"]", jt::Problem::NotUtf8, 1, 3},     // a surrogate written as UTF-8
        {"\xd0", jt::Problem::NotUtf8, 1, 1},
        {"{\"a\": 1, \"b\": 2,\n \"a\": 3}", jt::Problem::DuplicateKey, 2, 2},
        {"{\"a\" 1}", jt::Problem::UnexpectedChar, 1, 6},
        {"[1 2]", jt::Problem::UnexpectedChar, 1, 4},
        {"[\"abc", jt::Problem::UnexpectedEnd, 1, 6},
        {"{\"a\": [1, {\"b\": ", jt::Problem::UnexpectedEnd, 1, 17},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const jt::Parsed parsed = jt::parse(c.text);
        // ASSERT rather than EXPECT, because the checks below dereference parsed.error; going on
        // without one would read an empty optional.
        ASSERT_EQ(parsed.error.has_value(), c.problem.has_value());
        // Together with the line above this pins the result to one of two states: a value and no
        // error, or an error and no value. A parse that fails part of the way must not hand back
        // the part it had read.
        ASSERT_NE(parsed.value.has_value(), c.problem.has_value());
        if (c.problem) {
            EXPECT_EQ(parsed.error->problem, *c.problem);
            EXPECT_EQ(parsed.error->line, c.line);
            EXPECT_EQ(parsed.error->column, c.column);
        }
    }
}

TEST(JsonReader, ResolvesEscapesToUtf8AndKeepsNumbersAsWritten) {
    const jt::Parsed parsed =
        jt::parse(R"({"s": "\"\\\/\b\f\n\r\t\u0000\u0416\ud83d\ude00", "n": -12.50e+3, "k": "Ж😀"})");
    ASSERT_TRUE(parsed.value);
    EXPECT_EQ(parsed.value->find("s")->text, std::string("\"\\/\b\f\n\r\t\0Ж😀", 9 + 2 + 4));
    // A number stays the text it was written as: the trailing zero and the plus in the exponent
    // would be lost if it went through a double. That is what lets wholeNumber work from digits
    // and an error quote a value as the file has it.
    EXPECT_EQ(parsed.value->find("n")->text, "-12.50e+3");
    EXPECT_EQ(parsed.value->find("k")->text, "Ж😀");
    EXPECT_EQ(parsed.value->find("missing"), nullptr);
}

TEST(JsonReader, BoundsTheDepthSoThatNoFileExhaustsTheStack) {
    // Exactly kMaxDepth nested arrays, all closed, must still be read, so the limit itself is
    // allowed and the first level past it is not.
    const std::string deepest = std::string(jt::kMaxDepth, '[') + std::string(jt::kMaxDepth, ']');
    EXPECT_TRUE(jt::parse(deepest).value);
    const std::string deeper = std::string(jt::kMaxDepth + 1, '[') + std::string(jt::kMaxDepth + 1, ']');
    ASSERT_TRUE(jt::parse(deeper).error);
    EXPECT_EQ(jt::parse(deeper).error->problem, jt::Problem::TooDeep);
    // Each bracket is one character on the first line, so the column equals the depth reached. The
    // error stands on the first bracket beyond the limit, not on the last one accepted.
    EXPECT_EQ(jt::parse(deeper).error->column, jt::kMaxDepth + 1);
    // A million openings, as a hostile file would have them: refused at the limit, not crashed.
    EXPECT_EQ(jt::parse(std::string(1'000'000, '[')).error->problem, jt::Problem::TooDeep);
    // Braces fail sooner and for another reason: after the first `{` a key or a closing brace must
    // follow, so the second `{` is a wrong character before depth comes into it.
    EXPECT_EQ(jt::parse(std::string(1'000'000, '{')).error->problem, jt::Problem::UnexpectedChar);
}

// The value must not be worked out by way of a double or by looping over the exponent. 30000e-1 is
// whole once its point is shifted, 0e999999999999 is zero whatever its exponent, and
// 1e-999999999999 has to be turned down without being expanded.
TEST(JsonReader, WholeNumbersAreReadExactlyFromTheirDigits) {
    // clang-format off
    const struct {
        const char* literal;
        // Empty stands for both kinds of refusal, a number that is not whole and one outside the
        // range; wholeNumber does not tell them apart.
        std::optional<long long> value;
    } cases[] = {
        {"3000", 3000}, {"3e3", 3000}, {"3000.000", 3000}, {"30000e-1", 3000}, {"0", 0}, {"-0", 0}, {"0e999999999999", 0},
        {"3000.5", std::nullopt}, {"1e-1", std::nullopt}, {"-1", std::nullopt},             // a fraction, below the range
        {"1000001", std::nullopt}, {"1e400", std::nullopt}, {"9007199254740993", std::nullopt}, // beyond it
        {"1e-999999999999", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        // The range here runs from 0 to 1,000,000. The lower bound is itself accepted, since "0"
        // and "-0" give 0, while "-1" and "1000001" fall just outside and give nothing.
        EXPECT_EQ(jt::wholeNumber(c.literal, 0, 1'000'000), c.value);
    }
}

// ---- projects -----------------------------------------------------------------------------------

RoomInput rectangle(std::string name, std::string length, std::string width) {
    // The shape is left at its default, which the writer puts down as "rectangle". Lengths are the
    // texts a user typed, not numbers, so a caller may pass "5,5", an empty text or words.
    RoomInput room;
    room.name = std::move(name);
    room.job.length = std::move(length);
    room.job.width = std::move(width);
    return room;
}

// An L-shaped room of 6 × 4 m with a 1.5 × 1.5 m corner cut out, entered wall by wall.
RoomInput lShapedByWalls() {
    RoomInput room;
    room.name = "Коридор";
    room.shape = Shape::Walls;
    using layout::Turn;
    // Each turn is taken at the end of its wall. Walked from the first wall, 6 one way is matched
    // by 1.5 + 4.5 back, and 2.5 + 1.5 by the last 4. Five left turns less one right make four, a
    // full circle, so the outline closes.
    room.walls = {{"6", Turn::Left}, {"2.5", Turn::Left}, {"1.5", Turn::Right},
                  {"1.5", Turn::Left}, {"4.5", Turn::Left}, {"4", Turn::Left}};
    return room;
}

// Every field's worth of difference: quotes, backslashes, control characters, Cyrillic, an
// emoji, each shape, each choice away from its default, norms typed over the set's.
Project variedProject() {
    // Meant for the round trip: a field the writer drops or the reader leaves at its default shows
    // up as a difference in expectSame. A field added to the room needs a value here other than
    // its default, and a line in expectSame, or its loss goes unseen.
    Project p;
    p.name = "Квартира на \"Садовой\" \\ 2 😀";
    RoomInput living = rectangle("Гостиная \"большая\"", "5,5", "4");
    living.job.frame = layout::Frame::Reinforced;
    living.job.base = layout::BaseCeiling::Concrete;
    living.job.distance = layout::Distance::Far;
    living.norms[0] = "0,5";
    // An empty text is not the same as no value: a norm that was never typed is an empty optional
    // and is left out of the file. The two must stay apart through writing and reading.
    living.norms[9] = "";  // a cleared field is kept cleared
    // The numbers differ from each other and from the 3000, 0 and 0 of an untouched room, so
    // neither a lost field nor two swapped on one side of the round trip can pass.
    living.job.settings = {layout::MainsDirection::AlongWidth, 4000, 600, 1200};
    p.rooms.push_back(living);

    RoomInput hall = lShapedByWalls();
    // Holds a real tab, a backslash followed by the letter t, a line break and the control
    // character 1. The writer has to escape the backslash as well as the tab, or both would read
    // back as tabs.
    hall.name = "Прихожая\twith\\tab\nи строка\x01";
    // The shape is Walls, so this length is not in use. It has to survive as typed, since the
    // reader does not check it as a number.
    hall.job.length = "abc";  // the rectangle's texts of a room entered otherwise are kept too
    hall.job.base = layout::BaseCeiling::Wood;
    hall.job.distance = layout::Distance::Near;
    hall.job.settings.mains = layout::MainsDirection::AlongLength;
    hall.norms[5] = "1,2e0";
    p.rooms.push_back(hall);

    RoomInput kitchen = rectangle("Кухня 🍳", "", "не число");  // a rectangle's texts are as typed, not checked
    kitchen.shape = Shape::Corners;
    // The same L as lShapedByWalls, given as corner points. The double space is deliberate: the
    // text must come back character for character, not rebuilt from the parsed points.
    kitchen.corners = "0,0 6,0 6,2.5 4.5,2.5  4.5,4 0,4";
    // A single wall could not make an outline, yet the file must still open. The outline check
    // applies to the shape in use, here the corners, and the list of walls is merely carried
    // along.
    kitchen.walls = {{"3", layout::Turn::Right}};
    p.rooms.push_back(kitchen);

    // An L from its template: its four sizes kept beside the corners they give.
    RoomInput study = rectangle("Кабинет", "", "");
    study.shape = Shape::Corners;
    study.corners = "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4";
    // The sizes match the corners above: 6 by 4 overall, with a corner of 2.5 by 1.5 cut out,
    // which puts the inner corner at 6 - 2.5 = 3.5 and 4 - 1.5 = 2.5.
    study.shapeTemplate = estimate::TemplateText{layout::Template::L, {"6", "4", "2,5", "1,5"}};
    p.rooms.push_back(study);
    return p;
}

// Compares field by field so that a failure names the field that was lost. A fatal check here
// leaves only this helper, not the test that called it, so a caller's later lines still run.
void expectSame(const Project& a, const Project& b) {
    EXPECT_EQ(a.name, b.name);
    // Fatal, because the loop indexes both lists by the length of the first. The check on the
    // walls further down is fatal for the same reason.
    ASSERT_EQ(a.rooms.size(), b.rooms.size());
    for (std::size_t i = 0; i < a.rooms.size(); ++i) {
        SCOPED_TRACE(i);
        const RoomInput &x = a.rooms[i], &y = b.rooms[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.shape, y.shape);
        EXPECT_EQ(x.job.length, y.job.length);
        EXPECT_EQ(x.job.width, y.job.width);
        EXPECT_EQ(x.job.frame, y.job.frame);
        EXPECT_EQ(x.job.base, y.job.base);
        EXPECT_EQ(x.job.distance, y.job.distance);
        EXPECT_EQ(x.job.settings.mains, y.job.settings.mains);
        EXPECT_EQ(x.job.settings.barLength, y.job.settings.barLength);
        EXPECT_EQ(x.job.settings.hangerSpacing, y.job.settings.hangerSpacing);
        EXPECT_EQ(x.job.settings.drop, y.job.settings.drop);
        ASSERT_EQ(x.walls.size(), y.walls.size());
        for (std::size_t k = 0; k < x.walls.size(); ++k) {
            EXPECT_EQ(x.walls[k].length, y.walls[k].length);
            EXPECT_EQ(x.walls[k].turn, y.walls[k].turn);
        }
        EXPECT_EQ(x.corners, y.corners);
        // Once both are known to be present or both absent, testing x alone is enough before
        // either is dereferenced.
        ASSERT_EQ(x.shapeTemplate.has_value(), y.shapeTemplate.has_value());
        if (x.shapeTemplate) {
            EXPECT_EQ(x.shapeTemplate->kind, y.shapeTemplate->kind);
            EXPECT_EQ(x.shapeTemplate->sizes, y.shapeTemplate->sizes);
        }
        // Compares all the slots at once, including which of them are unset, so a cleared norm
        // that came back as missing fails here.
        EXPECT_EQ(x.norms, y.norms);
    }
}

TEST(ProjectFile, ReadsBackExactlyWhatItWrote) {
    const Project p = variedProject();
    const std::string text = estimate::writeProject(p);
    const estimate::ProjectReading read = estimate::readProject(text);
    // The message is built only when the check fails, which is when an error is there to be
    // dereferenced. The same holds for the other checks that stream projectErrorLine(*read.error)
    // after expecting no error.
    ASSERT_FALSE(read.error) << estimate::projectErrorLine(*read.error);
    ASSERT_TRUE(read.project);
    expectSame(*read.project, p);
    // And writes it again to the same bytes: a reopened job saved unchanged is the same file.
    EXPECT_EQ(estimate::writeProject(*read.project), text);
}

TEST(ProjectFile, IsWrittenTwoSpaceIndentedInTheDocumentedOrder) {
    Project p;
    p.name = "Дом";
    RoomInput room = rectangle("Гостиная", "5,5", "4");
    // Norms sit in numbered slots and are written under a material's key: slot 1 comes out as
    // "main-profile" and slot 8 as "anchor". Unset slots are left out, and a room with none set
    // gets `{}`. Reordering the materials would move a user's norms to other keys, and this test
    // would show it.
    room.norms[1] = "2,1";
    room.norms[8] = "0,7";
    p.rooms.push_back(room);
    RoomInput corridor = lShapedByWalls();
    // Two walls do not close, and reading such a file would refuse it. The writer does not judge
    // what it is given, so the cut list just keeps the expected text short.
    corridor.walls.resize(2);
    p.rooms.push_back(corridor);
    // The expected text is exact to the byte, including the line break after the last brace. Each
    // wall stands on one line of its own, an empty list is `[]`, and a room without a template has
    // no "template" field at all.
    EXPECT_EQ(estimate::writeProject(p), R"({
  "format": "ceilcalc-project",
  "version": 1,
  "name": "Дом",
  "rooms": [
    {
      "name": "Гостиная",
      "shape": "rectangle",
      "length": "5,5",
      "width": "4",
      "walls": [],
      "corners": "",
      "frame": "standard",
      "base": "none",
      "distance": "none",
      "norms": {
        "main-profile": "2,1",
        "anchor": "0,7"
      },
      "layout": {
        "mains": "auto",
        "bar_mm": 3000,
        "hanger_spacing_mm": 0,
        "drop_mm": 0
      }
    },
    {
      "name": "Коридор",
      "shape": "walls",
      "length": "",
      "width": "",
      "walls": [
        {"length": "6", "turn": "left"},
        {"length": "2.5", "turn": "left"}
      ],
      "corners": "",
      "frame": "standard",
      "base": "none",
      "distance": "none",
      "norms": {},
      "layout": {
        "mains": "auto",
        "bar_mm": 3000,
        "hanger_spacing_mm": 0,
        "drop_mm": 0
      }
    }
  ]
}
)");
}

// A one-room file written by hand, as small as the format allows.
std::string minimalFile(std::string_view room = R"("name": "Кухня", "shape": "rectangle", "length": "3", "width": "2,5",
      "frame": "standard", "base": "none", "distance": "none",
      "layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0})") {
    // The room argument is the inside of the object, without its braces. A rectangle may omit
    // "walls", "corners", "norms" and "template", and the default does. Many tests search this
    // text for exact fragments, and the column checks count its first line, so changing a space or
    // a line break here breaks them.
    return R"({"format": "ceilcalc-project", "version": 1, "name": "Дом",
  "rooms": [{)" + std::string(room) + "}]}";
}

// Changes the first match only, which is why a fault put into rooms(3) is expected under rooms[0].
// The text is taken by value, so the caller's base file stays as it was for the next case.
std::string replaced(std::string text, std::string_view what, std::string_view with) {
    const std::size_t at = text.find(what);
    // A fragment that is no longer found must fail loudly; otherwise the case would test the
    // unchanged file. It is EXPECT and not ASSERT because a fatal check cannot be used in a
    // function that returns a value.
    EXPECT_NE(at, std::string::npos) << what;
    // Skips the replacement when nothing was found, since replacing at npos would throw
    // std::out_of_range and hide the failure just reported.
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The two long names mark the limit from below: 200 Latin letters and 200 Cyrillic ones both pass,
// although the second takes 400 bytes, so the limit counts characters. A version written 1.0 is
// the same as 1, and a field the reader does not know is passed over whatever it contains.
TEST(ProjectFile, TakesWhatAHandOrALaterVersionMayLeave) {
    // clang-format off
    const std::string cases[] = {
        minimalFile(),
        "\xEF\xBB\xBF" + minimalFile(),                                                    // a byte-order mark
        replaced(minimalFile(), "\"version\": 1", "\"version\": 1.0, \"saved_by\": {\"app\": [1, {}]}"),  // unknown fields
        replaced(minimalFile(), "\"Кухня\"", "\"\\u041a\\u0443\\u0445\\u043d\\u044f \\ud83c\\udf73\""),   // escapes
        replaced(minimalFile(), "\"3\"", "\"три\""),                // a rectangle's texts are not checked here
        // walls typed with the decimal comma, as the fields take it
        replaced(minimalFile(), "\"shape\": \"rectangle\"", R"("shape": "walls", "walls": [{"length": "6", "turn": "left"},
            {"length": "2,5", "turn": "left"}, {"length": "2,5", "turn": "right"}, {"length": "1,5", "turn": "left"},
            {"length": "3,5", "turn": "left"}, {"length": "4", "turn": "left"}])"),
        replaced(minimalFile(), "\"name\": \"Кухня\"", "\"name\": \"" + std::string(200, 'x') + "\""),
        replaced(minimalFile(), "\"name\": \"Кухня\"", "\"name\": \"" + [] { std::string s; for (int i = 0; i < 200; ++i) s += "Ж"; return s; }() + "\""),
    };
    // clang-format on
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const estimate::ProjectReading read = estimate::readProject(text);
        EXPECT_FALSE(read.error) << estimate::projectErrorLine(*read.error);
        ASSERT_TRUE(read.project);
        EXPECT_EQ(read.project->rooms.size(), 1u);
        // None of these files has "norms", and the slot must come back unset rather than as an
        // empty text, which would mean a field the user had cleared.
        EXPECT_FALSE(read.project->rooms[0].norms[0]);
    }
    // Index 3 is the row with the escaped name, so a row added above it must move this number too.
    // The last two escapes form one surrogate pair and become a single emoji.
    EXPECT_EQ(estimate::readProject(cases[3]).project->rooms[0].name, "Кухня 🍳");
}

// Builds a file of n rooms with empty names, which are allowed. It does not stop at the limits: 0
// gives an empty list and 1001 one room too many, and both are used to provoke a refusal.
std::string rooms(std::size_t n) {
    std::string text = R"({"format": "ceilcalc-project", "version": 1, "name": "", "rooms": [)";
    for (std::size_t i = 0; i < n; ++i) {
        // The comma goes before each room but the first, as a trailing one would make the text
        // invalid JSON.
        text += i ? ", " : "";
        text += R"({"name": "", "shape": "rectangle", "length": "3", "width": "3", "frame": "standard", "base": "none",
                   "distance": "none", "layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0}})";
    }
    return text + "]}";
}

TEST(ProjectFile, RefusesEachFaultNamingItsField) {
    const std::string ok = minimalFile();
    // A closed 6 by 4 rectangle entered by walls, valid as it stands, so each case made from it
    // has only the fault put into it. The one below does the same for corners.
    const std::string walls = replaced(ok, R"("shape": "rectangle")", R"("shape": "walls", "walls": [
      {"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}, {"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}])");
    const std::string corners = replaced(ok, R"("shape": "rectangle")", R"("shape": "corners", "corners": "0,0 6,0 6,4 0,4")");
    std::string longName;
    // 201 characters, one more than the longest name accepted above.
    for (int i = 0; i < 201; ++i) longName += "Ж";
    // clang-format off
    const struct {
        std::string text;
        ProjectProblem problem;
        // Where the fault is, from the top of the file: members joined by dots, array elements by
        // an index from 0. "rooms[0].walls[2].length" is the length of the first room's third
        // wall. It is empty when the whole document is not an object.
        std::string path;
        // What it holds depends on the problem. WrongType gives the type that was needed, BadValue
        // the text found or, for a list of the wrong size, its count, and Missing nothing. A long
        // value is cut to 40 characters and an ellipsis: the long name keeps 80 bytes, since each
        // Ж takes two.
        std::string detail;
    } cases[] = {
        {"[1, 2]", ProjectProblem::NotAProject, "", ""},
        {replaced(ok, "ceilcalc-project", "ceilcalc-prices"), ProjectProblem::NotAProject, "format", "ceilcalc-prices"},
        {replaced(ok, R"("format": "ceilcalc-project",)", ""), ProjectProblem::NotAProject, "format", ""},
        {replaced(ok, "\"version\": 1", "\"version\": 2"), ProjectProblem::NewerVersion, "version", "2"},
        {replaced(ok, "\"version\": 1", "\"version\": 100000000000000000000"), ProjectProblem::NewerVersion, "version", "100000000000000000000"},
        {replaced(ok, "\"version\": 1", "\"version\": 0"), ProjectProblem::BadValue, "version", "0"},
        {replaced(ok, "\"version\": 1", "\"version\": 1.5"), ProjectProblem::BadValue, "version", "1.5"},
        {replaced(ok, "\"version\": 1", "\"version\": -3"), ProjectProblem::BadValue, "version", "-3"},
        {replaced(ok, "\"version\": 1", "\"version\": \"1\""), ProjectProblem::WrongType, "version", "number"},
        {replaced(ok, "\"version\": 1,", ""), ProjectProblem::Missing, "version", ""},
        {replaced(ok, "\"name\": \"Дом\",", ""), ProjectProblem::Missing, "name", ""},
        {replaced(ok, "\"name\": \"Дом\"", "\"name\": null"), ProjectProblem::WrongType, "name", "string"},
        {R"({"format": "ceilcalc-project", "version": 1, "name": ""})", ProjectProblem::Missing, "rooms", ""},
        {R"({"format": "ceilcalc-project", "version": 1, "name": "", "rooms": {}})", ProjectProblem::WrongType, "rooms", "array"},
        {R"({"format": "ceilcalc-project", "version": 1, "name": "", "rooms": []})", ProjectProblem::BadValue, "rooms", "0"},
        {rooms(1001), ProjectProblem::BadValue, "rooms", "1001"},
        {replaced(rooms(3), R"("shape": "rectangle")", R"("shape": 1)"), ProjectProblem::WrongType, "rooms[0].shape", "string"},
        {replaced(ok, "rectangle", "circle"), ProjectProblem::BadValue, "rooms[0].shape", "circle"},
        {replaced(ok, R"("frame": "standard",)", ""), ProjectProblem::Missing, "rooms[0].frame", ""},
        {replaced(ok, "\"standard\"", "\"Standard\""), ProjectProblem::BadValue, "rooms[0].frame", "Standard"},
        {replaced(ok, R"("base": "none")", R"("base": "steel")"), ProjectProblem::BadValue, "rooms[0].base", "steel"},
        {replaced(ok, R"("distance": "none")", R"("distance": "close")"), ProjectProblem::BadValue, "rooms[0].distance", "close"},
        {replaced(ok, R"("length": "3")", R"("length": 3)"), ProjectProblem::WrongType, "rooms[0].length", "string"},
        {replaced(ok, R"("width": "2,5",)", ""), ProjectProblem::Missing, "rooms[0].width", ""},
        {replaced(ok, R"("length": "3")", "\"length\": \"" + std::string(1001, '3') + "\""), ProjectProblem::BadValue, "rooms[0].length",
         std::string(40, '3') + "…"},
        {replaced(ok, "\"Кухня\"", "\"" + longName + "\""), ProjectProblem::BadValue, "rooms[0].name", longName.substr(0, 80) + "…"},
        {replaced(ok, "\"layout\"", "\"norms\": {\"sheet\": \"1\", \"screws\": \"2\"}, \"layout\""), ProjectProblem::BadValue, "rooms[0].norms.screws", "screws"},
        {replaced(ok, "\"layout\"", "\"norms\": {\"sheet\": 1}, \"layout\""), ProjectProblem::WrongType, "rooms[0].norms.sheet", "string"},
        {replaced(ok, "\"layout\"", "\"norms\": [], \"layout\""), ProjectProblem::WrongType, "rooms[0].norms", "object"},
        {replaced(ok, R"(,
      "layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0})", ""), ProjectProblem::Missing, "rooms[0].layout", ""},
        {replaced(ok, "\"auto\"", "\"along\""), ProjectProblem::BadValue, "rooms[0].layout.mains", "along"},
        {replaced(ok, "\"bar_mm\": 3000", "\"bar_mm\": 3500"), ProjectProblem::BadValue, "rooms[0].layout.bar_mm", "3500"},
        {replaced(corners, R"("corners": "0,0 6,0 6,4 0,4")", R"("corners": "", "template": {"kind": "Z", "sizes": ["6", "4", "2", "1"]})"),
         ProjectProblem::BadValue, "rooms[0].template.kind", "Z"},
        {replaced(corners, R"("corners": "0,0 6,0 6,4 0,4")", R"("corners": "", "template": {"kind": "L", "sizes": ["6", "4", "2"]})"),
         ProjectProblem::BadValue, "rooms[0].template.sizes", "3"},
        {replaced(corners, R"("corners": "0,0 6,0 6,4 0,4")", R"("corners": "", "template": {"kind": "L", "sizes": ["6", "4", 2, "1"]})"),
         ProjectProblem::WrongType, "rooms[0].template.sizes[2]", "string"},
        {replaced(corners, R"("corners": "0,0 6,0 6,4 0,4")", R"("corners": "", "template": {"kind": "L", "sizes": ["6", "", "2", "1"]})"),
         ProjectProblem::BadValue, "rooms[0].template.sizes[1]", ""},
        {replaced(ok, "\"bar_mm\": 3000", "\"bar_mm\": 3000.5"), ProjectProblem::BadValue, "rooms[0].layout.bar_mm", "3000.5"},
        {replaced(ok, "\"bar_mm\": 3000", "\"bar_mm\": \"3000\""), ProjectProblem::WrongType, "rooms[0].layout.bar_mm", "number"},
        {replaced(ok, "\"hanger_spacing_mm\": 0", "\"hanger_spacing_mm\": 299"), ProjectProblem::BadValue, "rooms[0].layout.hanger_spacing_mm", "299"},
        {replaced(ok, "\"drop_mm\": 0", "\"drop_mm\": -1"), ProjectProblem::BadValue, "rooms[0].layout.drop_mm", "-1"},
        {replaced(ok, "\"drop_mm\": 0", "\"drop_mm\": 1e9"), ProjectProblem::BadValue, "rooms[0].layout.drop_mm", "1e9"},
        {replaced(ok, ", \"drop_mm\": 0", ""), ProjectProblem::Missing, "rooms[0].layout.drop_mm", ""},
        {replaced(walls, R"("shape": "walls", "walls")", R"("shape": "walls", "wall")"), ProjectProblem::Missing, "rooms[0].walls", ""},
        {replaced(walls, R"({"length": "4", "turn": "left"}])", R"("4"])"), ProjectProblem::WrongType, "rooms[0].walls[3]", "object"},
        {replaced(walls, R"({"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}])", R"({"turn": "left"}, {"length": "4", "turn": "left"}])"), ProjectProblem::Missing, "rooms[0].walls[2].length", ""},
        {replaced(walls, R"("6", "turn": "left")", R"("6", "turn": "up")"), ProjectProblem::BadValue, "rooms[0].walls[0].turn", "up"},
        {replaced(walls, R"("4", "turn": "left"}, {"length": "6")", R"("четыре", "turn": "left"}, {"length": "6")"), ProjectProblem::BadValue,
         "rooms[0].walls[1].length", "четыре"},
        {replaced(walls, R"("4", "turn": "left"}, {"length": "6")", R"("", "turn": "left"}, {"length": "6")"), ProjectProblem::BadValue,
         "rooms[0].walls[1].length", ""},
        {replaced(corners, "\"0,0 6,0 6,4 0,4\"", "\"0,0 6;0\""), ProjectProblem::BadValue, "rooms[0].corners", "0,0 6;0"},
        {replaced(corners, R"("corners": "0,0 6,0 6,4 0,4")", R"("corners": ["0,0"])"), ProjectProblem::WrongType, "rooms[0].corners", "string"},
        {replaced(corners, R"(, "corners": "0,0 6,0 6,4 0,4")", ""), ProjectProblem::Missing, "rooms[0].corners", ""},
        {replaced(rooms(3), R"({"name": "", "shape": "rectangle")", R"(7, {"name": "", "shape": "rectangle")"), ProjectProblem::WrongType, "rooms[0]", "object"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Cut short because some cases, such as the one with 1001 rooms, would flood the output of
        // a failure.
        SCOPED_TRACE(c.text.substr(0, 600));
        const estimate::ProjectReading read = estimate::readProject(c.text);
        EXPECT_FALSE(read.project);  // nothing half-opened
        // Fatal, since the error is dereferenced by the lines that follow.
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->problem, c.problem) << estimate::projectErrorLine(*read.error);
        EXPECT_EQ(read.error->path, c.path);
        EXPECT_EQ(read.error->detail, c.detail);
    }
    // And a file a hand broke: where, as an editor counts lines and characters.
    const estimate::ProjectReading broken = estimate::readProject(replaced(ok, "\"Дом\",", "\"Дом\"\u00a0,"));
    ASSERT_TRUE(broken.error);
    // The no-break space put before the comma looks like a space in an editor but is not one of
    // the four white-space characters JSON allows.
    EXPECT_EQ(broken.error->problem, ProjectProblem::NotJson);
    EXPECT_EQ(broken.error->line, 1);
    // The name's closing quote is the 58th character of the line and the no-break space comes
    // next. Counted in bytes it would be the 62nd, as each of the three Cyrillic letters takes
    // two.
    EXPECT_EQ(broken.error->column, 59);  // characters, not bytes: the name is Cyrillic
}

TEST(ProjectFile, RefusesAnOutlineThatTheEditorWouldRefuse) {
    using layout::OutlineProblem;
    const std::string ok = minimalFile();
    // Takes the inside of the array, without its brackets, and turns the valid rectangle into a
    // room entered by walls. The rectangle's length and width stay in the file and play no part in
    // the outline.
    auto wallsFile = [&](std::string_view walls) {
        return replaced(ok, R"("shape": "rectangle")", R"("shape": "walls", "walls": [)" + std::string(walls) + "]");
    };
    auto cornersFile = [&](std::string_view corners) {
        return replaced(ok, R"("shape": "rectangle")", R"("shape": "corners", "corners": ")" + std::string(corners) + "\"");
    };
    std::string many;
    // 65 walls that all turn left could not close either, so this row also fixes which problem is
    // named first: the count, before the turns are looked at.
    for (int i = 0; i < 65; ++i) many += std::string(i ? ", " : "") + R"({"length": "1", "turn": "left"})";
    // clang-format off
    const struct {
        std::string text;
        // Points at the whole list or text, not at one wall, because an outline fails as a whole.
        // The wall at fault, where there is one, is named inside the outline problem.
        std::string path;
        // The rows differ by one feature each. Three left turns and a right leave the walk half a
        // circle short, so it cannot close; walls of 6 and 5 facing each other turn properly but
        // do not meet; and in the last row the wall at x = 4 runs down to y = 1, across the bottom
        // wall at y = 2.
        layout::OutlineProblem problem;
        // Counted from 0, so 1 is the wall of 0.1 m in its row and 2 the one of 250 m. A row left
        // at -1 does not check the index.
        int wall = -1;
    } cases[] = {
        {wallsFile(R"({"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}, {"length": "6", "turn": "left"})"),
         "rooms[0].walls", OutlineProblem::TooFewWalls},
        {wallsFile(many), "rooms[0].walls", OutlineProblem::TooManyWalls},
        {wallsFile(R"({"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}, {"length": "6", "turn": "left"}, {"length": "4", "turn": "right"})"),
         "rooms[0].walls", OutlineProblem::CannotClose},
        {wallsFile(R"({"length": "6", "turn": "left"}, {"length": "0.1", "turn": "left"}, {"length": "6", "turn": "left"}, {"length": "4", "turn": "left"})"),
         "rooms[0].walls", OutlineProblem::WallTooShort, 1},
        {wallsFile(R"({"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}, {"length": "250", "turn": "left"}, {"length": "4", "turn": "left"})"),
         "rooms[0].walls", OutlineProblem::WallTooLong, 2},
        {wallsFile(R"({"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}, {"length": "5", "turn": "left"}, {"length": "4", "turn": "left"})"),
         "rooms[0].walls", OutlineProblem::Mismatch},
        {cornersFile("0,0 6,0 6,4"), "rooms[0].corners", OutlineProblem::TooFewWalls},
        {cornersFile("0,0 6,0 6,4 3,5 0,4"), "rooms[0].corners", OutlineProblem::NotRightAngled},
        {cornersFile("2,2 8,2 8,6 4,6 4,1 3,1 3,6 2,6"), "rooms[0].corners", OutlineProblem::Crossing},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const estimate::ProjectReading read = estimate::readProject(c.text);
        EXPECT_FALSE(read.project);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->problem, ProjectProblem::BadOutline) << estimate::projectErrorLine(*read.error);
        EXPECT_EQ(read.error->path, c.path);
        EXPECT_EQ(read.error->detail, "Кухня");  // the room's name, for the sentence
        // The outline's own problem is carried along with the file's error, and
        // projectErrorSentence builds its wording from it. It must be present before the checks
        // below may look inside.
        ASSERT_TRUE(read.error->outline);
        EXPECT_EQ(read.error->outline->problem, c.problem);
        if (c.wall >= 0) {
            EXPECT_EQ(read.error->outline->wall, c.wall);
        }
    }
}

TEST(ProjectFile, RefusesAFileOverTheLimitBeforeReadingIt) {
    std::string huge = rooms(1);
    // Position 1 is just after the opening brace, so the padding becomes the file's first field
    // and the text stays valid JSON. The spaces alone are as long as the limit, and the rest of
    // the file takes it over, so size is the only reason to refuse it.
    huge.insert(1, "\"padding\": \"" + std::string(estimate::kMaxProjectBytes, ' ') + "\", ");
    const estimate::ProjectReading read = estimate::readProject(huge);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->problem, ProjectProblem::TooLarge);
    // Just under the limit: a thousand rooms with their unknown extras are read.
    std::string large = rooms(1000);
    // The field adds 15 characters around its spaces: 12 before them and 3 after. Taking off 20
    // therefore leaves the file 5 bytes under the limit. The subtraction is unsigned, so
    // rooms(1000) must itself be shorter than the limit by more than 20 bytes.
    large.insert(1, "\"padding\": \"" + std::string(estimate::kMaxProjectBytes - large.size() - 20, ' ') + "\", ");
    // Guards the sum above: if the file had grown past the limit, the failure would be reported
    // here and not as a refusal by the reader.
    ASSERT_LE(large.size(), estimate::kMaxProjectBytes);
    const estimate::ProjectReading big = estimate::readProject(large);
    ASSERT_TRUE(big.project);
    EXPECT_EQ(big.project->rooms.size(), 1000u);
}

TEST(ProjectFile, TellsWhatIsWrongInOneLineAndOneRussianSentence) {
    const std::string ok = minimalFile();
    // Only for texts that are refused, since the error is dereferenced without a check. It returns
    // a copy, so the error outlives the temporary reading it came from.
    auto errorOf = [](const std::string& text) { return *estimate::readProject(text).error; };
    const estimate::ProjectError frame = errorOf(replaced(ok, "\"standard\"", "\"big\""));
    // The message lists the words the field accepts, so a word added for the frame has to be added
    // to both expected texts here.
    EXPECT_EQ(estimate::projectErrorLine(frame), "rooms[0].frame: \"big\" is not allowed: one of standard or reinforced");
    EXPECT_EQ(estimate::projectErrorSentence(frame),
              "Поле rooms[0].frame: значение «big» не подходит — допустимо: standard или reinforced.");

    // The comma before the field is removed with it. Left behind, it would stand before the
    // closing brace and the file would fail as JSON, not for its missing field.
    const estimate::ProjectError missing = errorOf(replaced(ok, R"(, "drop_mm": 0)", ""));
    EXPECT_EQ(estimate::projectErrorLine(missing), "rooms[0].layout.drop_mm: a required field is missing");
    EXPECT_EQ(estimate::projectErrorSentence(missing), "В файле нет обязательного поля rooms[0].layout.drop_mm.");

    // The old layout object is moved into an unknown field "x", which keeps the braces balanced
    // and the file valid JSON, so only the type of "layout" is wrong.
    const estimate::ProjectError type = errorOf(replaced(ok, R"("layout": {)", R"("layout": [], "x": {)"));
    EXPECT_EQ(estimate::projectErrorLine(type), "rooms[0].layout: must be an object");
    EXPECT_EQ(estimate::projectErrorSentence(type), "Поле rooms[0].layout должно быть объектом {...}.");

    const estimate::ProjectError json = errorOf("{\"format\": \"ceilcalc-project\",\n  \"version\": 1,}");
    // A file that is not JSON has no field to name, so the message gives a position instead. The
    // brace after the trailing comma is the 16th character of the second line, counting its two
    // leading spaces.
    EXPECT_EQ(estimate::projectErrorLine(json), "line 2, column 16: not JSON: a character that cannot stand here");
    EXPECT_EQ(estimate::projectErrorSentence(json), "Файл повреждён: строка 2, позиция 16 — здесь не может стоять этот знак.");

    const estimate::ProjectError newer = errorOf(replaced(ok, "\"version\": 1", "\"version\": 3"));
    EXPECT_EQ(estimate::projectErrorLine(newer), "version 3 is of a newer ceilcalc (this one reads version 1)");
    EXPECT_EQ(estimate::projectErrorSentence(newer),
              "Файл сохранён более новой версией программы (версия файла 3, эта программа читает версию 1): обновите ceilcalc.");

    const estimate::ProjectError material = errorOf(replaced(ok, "\"layout\"", "\"norms\": {\"screw\": \"1\"}, \"layout\""));
    // An unknown key under "norms" is a BadValue like a wrong word for the frame, but it has a
    // sentence of its own that speaks of a material and lists no allowed values.
    EXPECT_EQ(estimate::projectErrorSentence(material), "Поле rooms[0].norms.screw: неизвестный материал «screw».");

    const estimate::ProjectError wall = errorOf(replaced(ok, R"("shape": "rectangle")", R"("shape": "walls", "walls": [
      {"length": "6", "turn": "left"}, {"length": "четыре", "turn": "left"}])"));
    // The file has only two walls, too few for an outline, yet the complaint is about the text of
    // the second. Each length is checked before the outline is judged, so the user hears first of
    // the field they can mend.
    EXPECT_EQ(estimate::projectErrorSentence(wall),
              "Поле rooms[0].walls[1].length: значение «четыре» не подходит — нужна длина стены в метрах, число больше нуля.");

    const estimate::ProjectError open = errorOf(replaced(ok, R"("shape": "rectangle")", R"("shape": "walls", "walls": [
      {"length": "6", "turn": "left"}, {"length": "4", "turn": "left"}, {"length": "5.9", "turn": "left"}, {"length": "4", "turn": "left"}])"));
    // The expected text is built with outlineLine itself, so this checks how the reason is wrapped
    // with the path and the room's name, and not the wording of the reason. The opposite walls
    // here differ by 0.1 m, 6 against 5.9.
    EXPECT_EQ(estimate::projectErrorLine(open), "rooms[0].walls: the outline of room \"Кухня\" is refused: " +
                                                   estimate::outlineLine(*open.outline));
    // The outline's sentence normally opens with a capital; here it continues after a colon, hence
    // lowerFirst.
    EXPECT_EQ(estimate::projectErrorSentence(open),
              "Контур помещения «Кухня» (поле rooms[0].walls) не принят: " +
                  estimate::lowerFirst(estimate::outlineSentence(*open.outline)));

    // A hostile nesting inside a field this version does not know: refused at the 64th level (the
    // file's own object is the first).
    const estimate::ProjectError deep = errorOf(replaced(ok, "\"version\": 1,", "\"later\": " + std::string(100'000, '[') + ","));
    // 40 characters come before the first bracket, and the file's object already takes one level.
    // The brackets at 41 to 103 fill levels 2 to 64, and the one at 104 is the first too deep.
    // Being unknown does not exempt a field: its content is still parsed, and so still bounded.
    EXPECT_EQ(estimate::projectErrorSentence(deep), "Файл повреждён: строка 1, позиция 104 — вложенность глубже 64 уровней.");

    const estimate::ProjectError none = errorOf(rooms(0));
    // The count comes from the same error the refusal cases expect for an empty list: BadValue on
    // "rooms" with detail "0".
    EXPECT_EQ(estimate::projectErrorSentence(none), "В проекте 0 помещений, а должно быть от 1 до 1000.");
}

// ---- files --------------------------------------------------------------------------------------

class ProjectFiles : public ::testing::Test {
protected:
    // The process id and the test's name go into the folder's name, so tests run side by side in
    // separate processes do not touch each other's files.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ceilcalc-project-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, and a run that was killed never reached TearDown, so a folder of
        // this name may already be there with old files that names() would then report.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A folder a test made read-only is made writable again, or nothing in it could go.
        std::error_code ec;
        // The iterator gives a folder before it goes into it, so the permissions are restored
        // before increment tries to open that folder. The calls take an error code instead of
        // throwing, and any error ends the walk.
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory()) fs::permissions(it->path(), fs::perms::owner_all, ec);
        }
        // Runs even if the walk stopped early, and its own failure is ignored: leftovers in the
        // temporary folder should not fail a test that passed.
        fs::remove_all(dir, ec);
    }
    std::string contents(const fs::path& path) {
        // Binary, so that the bytes are compared as they lie on disk with no conversion of line
        // ends. A file that cannot be opened gives an empty text, not an error.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Nothing but the expected names: no temporary file left behind.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        // Lists the top level only, folders as well as files. The order of a directory listing is
        // unspecified, hence the sort before it is compared.
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The test's own folder, made anew by SetUp and removed with everything in it by TearDown.
    // Tests should write nowhere else.
    fs::path dir;
};

TEST_F(ProjectFiles, SavesAndLoadsAndSavesOverAnOldFile) {
    const std::string path = (dir / "Квартира.ceilcalc.json").string();
    Project p = variedProject();
    // An empty result means the save succeeded; otherwise it holds the reason as text.
    ASSERT_EQ(estimate::saveProject(path, p), std::nullopt);
    // One room fewer makes the second file shorter than the first. If old bytes were left past the
    // new end, the comparison of contents below would catch them.
    p.rooms.pop_back();
    ASSERT_EQ(estimate::saveProject(path, p), std::nullopt);
    EXPECT_EQ(contents(path), estimate::writeProject(p));
    const estimate::ProjectReading read = estimate::loadProject(path);
    ASSERT_TRUE(read.project);
    expectSame(*read.project, p);
    EXPECT_EQ(names(), std::vector<std::string>{"Квартира.ceilcalc.json"});
}

TEST_F(ProjectFiles, AFailedSaveSaysWhyAndLeavesTheOldFileWhole) {
    // Into a folder that is not there.
    EXPECT_EQ(estimate::saveProject((dir / "missing" / "a.ceilcalc.json").string(), variedProject()),
              std::string(std::strerror(ENOENT)));
    // Over a name a folder holds: the rename fails after the temporary file was written.
    fs::create_directories(dir / "taken.ceilcalc.json" / "inside");
    // The folder of that name is not empty, so it cannot simply be replaced by the new file.
    const std::optional<std::string> taken = estimate::saveProject((dir / "taken.ceilcalc.json").string(), variedProject());
    ASSERT_TRUE(taken);
    // Only that some reason is given is checked, not its wording, unlike the missing folder above,
    // where the system's text for ENOENT is expected.
    EXPECT_FALSE(taken->empty());
    EXPECT_TRUE(fs::is_directory(dir / "taken.ceilcalc.json" / "inside"));
    // Shows two things: the temporary file was removed after the failed rename, and the earlier
    // save did not create the folder "missing" to make room for itself.
    EXPECT_EQ(names(), std::vector<std::string>{"taken.ceilcalc.json"});
}

TEST_F(ProjectFiles, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
    const fs::path folder = dir / "shared";
    fs::create_directories(folder);
    const std::string path = (folder / "a.ceilcalc.json").string();
    ASSERT_EQ(estimate::saveProject(path, variedProject()), std::nullopt);
    // Taken before the folder is locked, to compare with at the end.
    const std::string old = contents(path);
    // Without write permission on the folder no file can be created or renamed in it, though the
    // old file itself could still be written. A save that overwrote the file in place would
    // succeed here and fail the test. The execute bit stays so that the file can still be reached
    // and read.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not hold root back, so the save would succeed. TearDown still runs after
    // a skip and opens the folder up again.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    Project other = variedProject();
    other.name = "другое";
    // The different name makes the new contents differ from the old, so the comparison below could
    // not pass if the save had gone through.
    EXPECT_EQ(estimate::saveProject(path, other), std::string(std::strerror(EACCES)));
    EXPECT_EQ(contents(path), old);
}

TEST_F(ProjectFiles, LoadingSaysWhyAFileIsNotRead) {
    const estimate::ProjectReading missing = estimate::loadProject((dir / "none.ceilcalc.json").string());
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->problem, ProjectProblem::CannotRead);
    EXPECT_EQ(missing.error->detail, std::strerror(ENOENT));
    // The detail holds the system's own text, but the sentence for the user says in Russian that
    // there is no such file.
    EXPECT_EQ(estimate::projectErrorSentence(*missing.error), "Файл не прочитан: такого файла нет.");

    const estimate::ProjectReading folder = estimate::loadProject(dir.string());
    ASSERT_TRUE(folder.error);
    // Given a folder, loading has to fail as a file that cannot be read, not as an empty text that
    // is then reported as broken JSON.
    EXPECT_EQ(folder.error->problem, ProjectProblem::CannotRead);

    // A file of a gigabyte (sparse: it takes no disk) is refused from its first few megabytes.
    const fs::path huge = dir / "huge.ceilcalc.json";
    // The temporary stream is closed at the end of this statement, so the brace is on disk before
    // the file is resized.
    std::ofstream(huge) << "{";
    // 2 to the power 30 bytes. The part past the brace reads back as zeros.
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    const estimate::ProjectReading big = estimate::loadProject(huge.string());
    ASSERT_TRUE(big.error);
    // A brace followed by zero bytes is not JSON either, so getting TooLarge and not NotJson shows
    // that the size is judged before the text is parsed.
    EXPECT_EQ(big.error->problem, ProjectProblem::TooLarge);
}

}  // namespace
