/*
 * Turns a project into JSON text and back, moves that text to and from disk, and words what went
 * wrong in English or Russian. Reading goes from the parsed tree through the project object to its
 * rooms; the first failed check throws a refusal, which readProject turns into the error it
 * returns. The same word tables serve the reader, the writer and the messages, so a written choice
 * is one the reader takes. An error carries a field path and a detail text, and the message
 * functions at the end branch on both, so the strings set while reading are a contract with them.
 * Saving writes a neighbouring temporary file, flushes it and then renames it over the target.
 */
#include "estimate/project.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "estimate/catalogue.h"
#include "estimate/format.h"
#include "estimate/json_reader.h"
#include "estimate/refusal.h"
#include "estimate/texts.h"
#include "estimate/writers.h"
#include "layout/rules.h"
#include "scheme/cp1251.h"
#include "scheme/number_text.h"

namespace estimate {

namespace {

using jsontree::Kind;
using jsontree::Value;

// A project holds 1 to this many rooms. The English message builds its number from this constant.
constexpr std::size_t kMaxRooms = 1000;
// Counted in characters, not bytes. The message in takes spells out the 200 by hand, so the two
// must change together.
constexpr std::size_t kMaxNameCharacters = 200;
// Counted in bytes, and also repeated by hand in the general message at the end of takes.
constexpr std::size_t kMaxTextBytes = 1000;
// Corners of the largest outline: 64 corners of up to "199.999,199.999" and a blank each, with
// room for blanks typed twice.
constexpr std::size_t kMaxCornersBytes = 4000;

// ---- the choices' words, one table each way -----------------------------------------------

template <typename E>
struct Word {
    E value;
    std::string_view word;
};

// These words are the file format itself: renaming one makes the files already saved with it
// unreadable. The first row of a table is also what wordOf falls back to.
constexpr Word<Shape> kShapes[] = {{Shape::Rectangle, "rectangle"}, {Shape::Walls, "walls"}, {Shape::Corners, "corners"}};
constexpr Word<layout::Template> kTemplates[] = {
    {layout::Template::L, "L"}, {layout::Template::T, "T"}, {layout::Template::U, "U"}};
constexpr Word<layout::Turn> kTurns[] = {{layout::Turn::Left, "left"}, {layout::Turn::Right, "right"}};
constexpr Word<layout::Frame> kFrames[] = {{layout::Frame::Standard, "standard"}, {layout::Frame::Reinforced, "reinforced"}};
constexpr Word<layout::BaseCeiling> kBases[] = {
    {layout::BaseCeiling::None, "none"}, {layout::BaseCeiling::Concrete, "concrete"}, {layout::BaseCeiling::Wood, "wood"}};
constexpr Word<layout::Distance> kDistances[] = {
    {layout::Distance::None, "none"}, {layout::Distance::Near, "near"}, {layout::Distance::Far, "far"}};
constexpr Word<layout::MainsDirection> kMains[] = {{layout::MainsDirection::Auto, "auto"},
                                                   {layout::MainsDirection::AlongLength, "along-length"},
                                                   {layout::MainsDirection::AlongWidth, "along-width"}};

// A value without a row in its table is written as the table's first word, so a new enumerator
// needs its row here before it can be saved and read back as itself.
template <typename E, std::size_t N>
std::string_view wordOf(const Word<E> (&words)[N], E value) {
    for (const auto& w : words) {
        if (w.value == value) return w.word;
    }
    return words[0].word;
}

// A value shown in a message: a long one cut, so that a sentence stays a sentence.
std::string shown(std::string_view text) {
    // Counted in characters, so Cyrillic text is not cut twice as short as Latin.
    constexpr std::size_t kShown = 40;
    if (jsontree::characters(text) <= kShown) return std::string(text);
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. At the start
        // of the 41st character the count is 40, so the loop stops there and the cut keeps 40
        // whole characters, never half of one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == kShown) break;
    }
    return std::string(text.substr(0, i)) + "…";
}

// Why a text is not JSON: the English words are the error's detail, the Russian the sentence's.
struct JsonProblemWords {
    jsontree::Problem problem;
    std::string_view english, russian;
};
// The English words are stored as the error's detail, and projectErrorSentence finds the Russian
// ones by comparing that detail. They must therefore stay different from one another and be stored
// unchanged.
constexpr JsonProblemWords kJsonProblems[] = {
    {jsontree::Problem::NotUtf8, "not UTF-8 text", texts::JsonNotUtf8},
    {jsontree::Problem::UnexpectedEnd, "the text ends inside a value", texts::JsonUnexpectedEnd},
    {jsontree::Problem::UnexpectedChar, "a character that cannot stand here", texts::JsonUnexpectedChar},
    {jsontree::Problem::ControlInString, "a control character inside a string", texts::JsonControlInString},
    {jsontree::Problem::BadEscape, "a bad escape after a backslash", texts::JsonBadEscape},
    {jsontree::Problem::BadNumber, "a badly written number", texts::JsonBadNumber},
    {jsontree::Problem::TooDeep, "nested deeper than 64 levels", texts::JsonTooDeep},
    {jsontree::Problem::DuplicateKey, "a key given twice in one object", texts::JsonDuplicateKey},
    {jsontree::Problem::TrailingText, "more text after the end of the data", texts::JsonTrailingText},
};

// ---- reading ------------------------------------------------------------------------------

// Thrown inside the reader only, caught in readProject: every check is one line where it stands.
struct Refusal {
    ProjectError error;
};

// Line and column stay 0 because only a JSON syntax error has a place in the text; a refusal is
// located by its path. Being noreturn, it may end a function that has a value to return.
[[noreturn]] void refuse(ProjectProblem problem, std::string path, std::string detail = {}) {
    throw Refusal{ProjectError{problem, std::move(path), std::move(detail), 0, 0, std::nullopt}};
}

// The word becomes the detail of a WrongType error, and projectErrorSentence compares it with the
// same literals to choose the Russian noun. A word changed here must be changed there too.
std::string_view kindWord(Kind kind) {
    switch (kind) {
    case Kind::String: return "string";
    case Kind::Number: return "number";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
    default: return "value";
    }
}

// An empty path stands for the root object: joining "" and "name" gives "name", while "rooms[2]"
// and "name" give "rooms[2].name".
std::string join(const std::string& path, std::string_view key) { return path.empty() ? std::string(key) : path + "." + std::string(key); }
// The index in a path counts from 0, so the first room is "rooms[0]".
std::string indexed(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Hands back the same node, so a check can wrap an access in place. The reference points into the
// parsed tree and holds as long as the tree does.
const Value& typed(const Value& v, Kind kind, const std::string& path) {
    if (v.kind != kind) refuse(ProjectProblem::WrongType, path, std::string(kindWord(kind)));
    return v;
}

// A null result means the key is absent. A key that is present with the wrong kind of value is
// still refused, even where the field is optional.
const Value* optionalField(const Value& object, std::string_view key, Kind kind, const std::string& path) {
    const Value* v = object.find(key);
    return v ? &typed(*v, kind, join(path, key)) : nullptr;
}

// Absence and a wrong type are separate problems: the type is checked inside optionalField, so
// only a missing key reaches the refusal here.
const Value& field(const Value& object, std::string_view key, Kind kind, const std::string& path) {
    const Value* v = optionalField(object, key, kind, path);
    if (!v) refuse(ProjectProblem::Missing, join(path, key));
    return *v;
}

// The limit is in bytes, and a text exactly at it passes. Whether the text makes a sensible number
// is not asked here.
std::string text(const Value& v, const std::string& path, std::size_t maxBytes = kMaxTextBytes) {
    typed(v, Kind::String, path);
    if (v.text.size() > maxBytes) refuse(ProjectProblem::BadValue, path, shown(v.text));
    return v.text;
}

// The character limit is the one that decides: 200 characters of at most 4 bytes each are 800
// bytes, below the 1000 that text allows.
std::string name(const Value& object, const std::string& path) {
    const std::string out = text(field(object, "name", Kind::String, path), join(path, "name"));
    if (jsontree::characters(out) > kMaxNameCharacters) refuse(ProjectProblem::BadValue, join(path, "name"), shown(out));
    return out;
}

// The comparison is exact, so "Rectangle" is refused where "rectangle" is read. The field is
// required whatever the room's shape.
template <typename E, std::size_t N>
E choice(const Value& object, std::string_view key, const Word<E> (&words)[N], const std::string& path) {
    const std::string& word = field(object, key, Kind::String, path).text;
    for (const auto& w : words) {
        if (w.word == word) return w.value;
    }
    refuse(ProjectProblem::BadValue, join(path, key), shown(word));
}

// The range 0..1000000 is applied first, so the cast to int cannot overflow and the field's own
// test sees no negative number. Either failure gives the same BadValue with the number as it was
// written.
int millimetres(const Value& object, std::string_view key, const std::string& path, bool (*allowed)(int)) {
    const Value& v = field(object, key, Kind::Number, path);
    const std::optional<long long> mm = jsontree::wholeNumber(v.text, 0, 1'000'000);
    if (!mm || !allowed(static_cast<int>(*mm))) refuse(ProjectProblem::BadValue, join(path, key), shown(v.text));
    return static_cast<int>(*mm);
}

// Unlike the other refusals, the detail here is the room's name and not the offending text; both
// message functions print it as the name. The fault itself travels in the outline member.
void refuseOutline(const std::string& path, const std::string& roomName, const layout::OutlineError& error) {
    throw Refusal{ProjectError{ProjectProblem::BadOutline, path, roomName, 0, 0, error}};
}

// The walls' or the corners' outline must close: a file is refused as the editor refuses what is
// typed, through the same reading ("2,5" is 2.5 there as in a field). A rectangle's two texts are
// not: the window shows a bad side as it shows a typed one.
void checkOutline(const RoomInput& room, const std::string& path) {
    if (room.shape == Shape::Rectangle) return;
    // The faults are taken from the most telling to the least: an outline that was read but does
    // not work, then a template size, then a wall's length, and last the corners text as a whole.
    const RoomOutline read = readOutline(room);
    if (!read.refused()) return;
    const std::string at = join(path, room.shape == Shape::Walls ? "walls" : "corners");
    if (read.error) refuseOutline(at, room.name, *read.error);
    // A negative index means that no single size is to blame. Index 2, for instance, gives the
    // path "template.sizes[2]" under the room, and the message quotes that size.
    if (room.shapeTemplate && read.templateSize >= 0) {
        const auto i = static_cast<std::size_t>(read.templateSize);
        refuse(ProjectProblem::BadValue, indexed(join(join(path, "template"), "sizes"), i),
               shown(room.shapeTemplate->sizes[i]));
    }
    if (room.shape == Shape::Walls && read.wall >= 0) {
        const auto i = static_cast<std::size_t>(read.wall);
        refuse(ProjectProblem::BadValue, join(indexed(at, i), "length"), shown(room.walls[i].length));
    }
    // The corners text is passed whole, not through shown: projectErrorLine reads it again with
    // readCorners to name the bad corner, and a text cut at 40 characters could fail for another
    // reason. The Russian sentence shortens it when printing.
    refuse(ProjectProblem::BadValue, at, room.corners);
}

// Fields are checked in the order written here and the first fault ends the reading, so a room
// with several faults reports one. Keys that are not looked up are passed over silently; the
// members of norms are the exception.
RoomInput readRoomObject(const Value& v, const std::string& path) {
    typed(v, Kind::Object, path);
    RoomInput room;
    room.name = name(v, path);
    room.shape = choice(v, "shape", kShapes, path);
    // The fields of the other ways of entry are kept when present (a room switched back finds
    // its texts), and required only for the room's own.
    auto sideText = [&](std::string_view key) {
        // A rectangle must have both sides, though their texts may be empty. For the other shapes
        // a missing side becomes an empty text.
        const Value* t = room.shape == Shape::Rectangle ? &field(v, key, Kind::String, path)
                                                        : optionalField(v, key, Kind::String, path);
        return t ? text(*t, join(path, key)) : std::string();
    };
    room.job.length = sideText("length");
    room.job.width = sideText("width");
    const Value* walls = room.shape == Shape::Walls ? &field(v, "walls", Kind::Array, path)
                                                    : optionalField(v, "walls", Kind::Array, path);
    if (walls) {
        const std::string wallsPath = join(path, "walls");
        // More walls than an outline may have are refused before their texts are read.
        if (walls->items.size() > static_cast<std::size_t>(layout::kMaxWalls) && room.shape == Shape::Walls) {
            refuseOutline(wallsPath, room.name, layout::OutlineError{layout::OutlineProblem::TooManyWalls});
        }
        // Every listed wall needs a length and a turn, even in a room of another shape. The length
        // stays a text here; whether it reads as a number is settled by checkOutline, and only for
        // a room entered by its walls.
        for (std::size_t i = 0; i < walls->items.size(); ++i) {
            const std::string at = indexed(wallsPath, i);
            const Value& wall = typed(walls->items[i], Kind::Object, at);
            WallText w;
            w.length = text(field(wall, "length", Kind::String, at), join(at, "length"));
            w.turn = choice(wall, "turn", kTurns, at);
            room.walls.push_back(std::move(w));
        }
    }
    const Value* corners = room.shape == Shape::Corners ? &field(v, "corners", Kind::String, path)
                                                        : optionalField(v, "corners", Kind::String, path);
    if (corners) room.corners = text(*corners, join(path, "corners"), kMaxCornersBytes);
    // A template's own sizes: the room is read from them (its corners text follows from them).
    if (const Value* t = optionalField(v, "template", Kind::Object, path); t && room.shape == Shape::Corners) {
        // A template is taken up only for a room entered by corners. In other rooms it must still
        // be an object, but its content is dropped, and roomJson follows the same rule when
        // writing.
        const std::string at = join(path, "template");
        TemplateText shape;
        shape.kind = choice(*t, "kind", kTemplates, at);
        const Value& sizes = field(*t, "sizes", Kind::Array, at);
        // The count must match exactly because the loop below uses one index for both lists. The
        // detail of the refusal is the number of sizes found.
        if (sizes.items.size() != shape.sizes.size())
            refuse(ProjectProblem::BadValue, join(at, "sizes"), std::to_string(sizes.items.size()));
        for (std::size_t i = 0; i < shape.sizes.size(); ++i)
            shape.sizes[i] = text(sizes.items[i], indexed(join(at, "sizes"), i));
        room.shapeTemplate = std::move(shape);
    }

    room.job.frame = choice(v, "frame", kFrames, path);
    room.job.base = choice(v, "base", kBases, path);
    room.job.distance = choice(v, "distance", kDistances, path);

    if (const Value* norms = optionalField(v, "norms", Kind::Object, path)) {
        const std::string normsPath = join(path, "norms");
        // The keys are walked instead of looked up, so that an unknown one is noticed. Materials
        // that are not listed keep an unset norm, which is different from a norm given as an empty
        // text.
        for (const auto& [key, value] : norms->members) {
            const std::optional<layout::Material> m = materialOfKey(key);
            // A material this program does not know would be left out of the sums unseen.
            if (!m) refuse(ProjectProblem::BadValue, join(normsPath, key), shown(key));
            // The key leads to a material, but norms are stored by position in the catalogue, so
            // the position has to be searched for.
            for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
                if (kCatalogue[i].count == *m) room.norms[i] = text(value, join(normsPath, key));
            }
        }
    }

    const std::string layoutPath = join(path, "layout");
    const Value& l = field(v, "layout", Kind::Object, path);
    layout::Settings& s = room.job.settings;
    s.mains = choice(l, "mains", kMains, layoutPath);
    s.barLength = millimetres(l, "bar_mm", layoutPath, layout::isBarLength);
    // 0 is let through beside the real spacings, as it stands for the cell's default. The lambda
    // must capture nothing, since millimetres takes a plain function pointer.
    s.hangerSpacing = millimetres(l, "hanger_spacing_mm", layoutPath, [](int mm) { return mm == 0 || layout::isHangerSpacing(mm); });
    // An upper bound is enough, as millimetres has already turned negative numbers away.
    s.drop = millimetres(l, "drop_mm", layoutPath, [](int mm) { return mm <= layout::rules::kMaxDrop; });

    // This must come last: it needs the name for its message, and the shape, walls, corners and
    // template for the outline.
    checkOutline(room, path);
    return room;
}

// The format mark is checked first and the version second, so a foreign JSON file is called no
// project and a newer one is called newer, before a missing field could be blamed.
Project readProjectObject(const Value& root) {
    if (root.kind != Kind::Object) refuse(ProjectProblem::NotAProject, {});
    const Value* format = root.find("format");
    if (!format || format->kind != Kind::String || format->text != kProjectFormat) {
        // The detail stays empty where the mark is absent or is not a text.
        refuse(ProjectProblem::NotAProject, "format", format && format->kind == Kind::String ? shown(format->text) : std::string());
    }
    const Value& version = field(root, "version", Kind::Number, {});
    if (!jsontree::wholeNumber(version.text, kProjectVersion, kProjectVersion)) {
        // A later version is told apart from a value no version ever had (0, -1, 1.5).
        const bool whole = version.text.find_first_of(".eE-") == std::string::npos;
        // The number is read up to 18 digits; a longer one made of digits alone has to be a later
        // version too, as JSON allows no leading zeros. So a 20-digit number is NewerVersion,
        // while 1.5 has a point, does not read as whole and is BadValue.
        const std::optional<long long> v = jsontree::wholeNumber(version.text, kProjectVersion, 999'999'999'999'999'999);
        refuse(v || (whole && version.text.size() > 18) ? ProjectProblem::NewerVersion : ProjectProblem::BadValue, "version",
               shown(version.text));
    }
    Project project;
    project.name = name(root, {});
    const Value& rooms = field(root, "rooms", Kind::Array, {});
    // An empty list is refused as well as one too long. The messages know this case by the path
    // "rooms" and print the detail as a count.
    if (rooms.items.empty() || rooms.items.size() > kMaxRooms) {
        refuse(ProjectProblem::BadValue, "rooms", std::to_string(rooms.items.size()));
    }
    for (std::size_t i = 0; i < rooms.items.size(); ++i) project.rooms.push_back(readRoomObject(rooms.items[i], indexed("rooms", i)));
    return project;
}

// ---- writing ------------------------------------------------------------------------------

void key(std::string& out, int indent, std::string_view name) {
    // The indent counts levels of two blanks, so level 3 starts at column 7.
    out.append(static_cast<std::size_t>(indent) * 2, ' ');
    jsonString(out, name);
    out += ": ";
}

// JSON forbids a comma after an object's last member, so the comma belongs to the field before.
// The callers write their closing members by hand, without one.
void stringField(std::string& out, int indent, std::string_view name, std::string_view value, bool last = false) {
    key(out, indent, name);
    jsonString(out, value);
    out += last ? "\n" : ",\n";
}

// Writes the texts of every way of entry whatever the shape, so that a room switched to another
// shape keeps them over a save. It ends without a comma or line break, because writeProject knows
// whether another room follows.
void roomJson(std::string& out, const RoomInput& room) {
    out += "    {\n";
    stringField(out, 3, "name", room.name);
    stringField(out, 3, "shape", wordOf(kShapes, room.shape));
    stringField(out, 3, "length", room.job.length);
    stringField(out, 3, "width", room.job.width);
    key(out, 3, "walls");
    if (room.walls.empty()) {
        out += "[],\n";
    } else {
        out += "[\n";
        for (std::size_t i = 0; i < room.walls.size(); ++i) {
            out += "        {\"length\": ";
            jsonString(out, room.walls[i].length);
            out += ", \"turn\": ";
            jsonString(out, wordOf(kTurns, room.walls[i].turn));
            out += i + 1 < room.walls.size() ? "},\n" : "}\n";
        }
        out += "      ],\n";
    }
    stringField(out, 3, "corners", room.corners);
    // The same condition as in readRoomObject: a template kept by a room of another shape is not
    // written.
    if (room.shapeTemplate && room.shape == Shape::Corners) {
        key(out, 3, "template");
        out += "{\"kind\": ";
        jsonString(out, wordOf(kTemplates, room.shapeTemplate->kind));
        out += ", \"sizes\": [";
        for (std::size_t i = 0; i < room.shapeTemplate->sizes.size(); ++i) {
            if (i) out += ", ";
            jsonString(out, room.shapeTemplate->sizes[i]);
        }
        out += "]},\n";
    }
    stringField(out, 3, "frame", wordOf(kFrames, room.job.frame));
    stringField(out, 3, "base", wordOf(kBases, room.job.base));
    stringField(out, 3, "distance", wordOf(kDistances, room.job.distance));
    key(out, 3, "norms");
    // The members are gathered apart first, because only afterwards is it known whether there are
    // any; with none the object is written as "{}".
    std::string norms;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // An unset norm is left out and is unset again on reading. One set to an empty text is
        // written and comes back as set.
        if (!room.norms[i]) continue;
        if (!norms.empty()) norms += ",\n";
        key(norms, 4, kCatalogue[i].key);
        jsonString(norms, *room.norms[i]);
    }
    out += norms.empty() ? "{},\n" : "{\n" + norms + "\n      },\n";
    const layout::Settings& s = room.job.settings;
    key(out, 3, "layout");
    out += "{\n";
    stringField(out, 4, "mains", wordOf(kMains, s.mains));
    // The three measures are written without quotes, since millimetres accepts a JSON number and
    // refuses a text.
    key(out, 4, "bar_mm");
    out += std::to_string(s.barLength) + ",\n";
    key(out, 4, "hanger_spacing_mm");
    out += std::to_string(s.hangerSpacing) + ",\n";
    key(out, 4, "drop_mm");
    out += std::to_string(s.drop) + "\n";
    out += "      }\n";
    out += "    }";
}

// ---- files --------------------------------------------------------------------------------

std::string systemReason(int error) { return std::strerror(error); }

#ifdef _WIN32
int processId() { return _getpid(); }
// Flushing the stream hands the data only to the operating system; this call asks the system to
// put it on the disk. It has to follow fflush, or bytes still in the stream's buffer would be
// missed.
int flushToDisk(std::FILE* f) { return _commit(_fileno(f)); }
#else
int processId() { return static_cast<int>(getpid()); }
int flushToDisk(std::FILE* f) { return fsync(fileno(f)); }
#endif

}  // namespace

// The result holds either a project or an error, and a half-read project is not handed out. The
// size is checked before parsing, so an oversized text costs no tree.
ProjectReading readProject(std::string_view text) {
    ProjectReading reading;
    if (text.size() > kMaxProjectBytes) {
        reading.error = ProjectError{ProjectProblem::TooLarge, {}, {}, 0, 0, std::nullopt};
        return reading;
    }
    jsontree::Parsed parsed = jsontree::parse(text);
    if (parsed.error) {
        reading.error = ProjectError{ProjectProblem::NotJson, {}, {}, parsed.error->line, parsed.error->column, std::nullopt};
        // The detail takes the table's English words exactly, as projectErrorSentence looks them
        // up again.
        for (const auto& p : kJsonProblems) {
            if (p.problem == parsed.error->problem) reading.error->detail = p.english;
        }
        return reading;
    }
    // Only refusals are turned into an error here; any other exception, such as memory running
    // out, passes on to the caller.
    try {
        reading.project = readProjectObject(*parsed.value);
    } catch (Refusal& r) {
        reading.error = std::move(r.error);
    }
    return reading;
}

// Format and version come first, and every field the reader requires is written even when its text
// is empty.
std::string writeProject(const Project& project) {
    std::string out = "{\n";
    stringField(out, 1, "format", kProjectFormat);
    key(out, 1, "version");
    out += std::to_string(kProjectVersion) + ",\n";
    stringField(out, 1, "name", project.name);
    key(out, 1, "rooms");
    out += "[\n";
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        roomJson(out, project.rooms[i]);
        out += i + 1 < project.rooms.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

ProjectReading loadProject(const std::string& path) {
    ProjectReading reading;
    // The error number is passed in, so it is taken at the moment of failure, before another call
    // can change errno.
    auto cannot = [&](int error) {
        reading.error = ProjectError{ProjectProblem::CannotRead, {}, systemReason(error), 0, 0, std::nullopt};
        return reading;
    };
    // Binary mode keeps Windows from translating line ends, so the size limit applies to the
    // file's own bytes.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return cannot(errno);
    // At most one byte over the limit is read: a huge file (or an endless device) is refused
    // without being read whole.
    std::string text(kMaxProjectBytes + 1, '\0');
    std::size_t got = 0;
    // A single fread may return less than asked, so reading goes on until nothing comes or the
    // buffer is full. A full buffer is one byte over the limit, and readProject then answers
    // TooLarge.
    while (got < text.size()) {
        const std::size_t n = std::fread(text.data() + got, 1, text.size() - got, f);
        if (n == 0) break;
        got += n;
    }
    // Both the stream's state and errno are taken before fclose, which ends the one and may
    // overwrite the other.
    const bool failed = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    // The C standard does not oblige fread to set errno, so a failure without a number is reported
    // as a general input/output error.
    if (failed) return cannot(error ? error : EIO);
    text.resize(got);
    return readProject(text);
}

// Returns nothing on success and the system's reason on failure. The old file is left as it was
// until the rename, so a full disk or a failed write does not cost the user the last saved state.
std::optional<std::string> saveProject(const std::string& path, const Project& project) {
    namespace fs = std::filesystem;
    const std::string data = writeProject(project);
    // The temporary file stands beside the target because a rename does not work across file
    // systems. The process id keeps two running copies of the program from writing to the same
    // one.
    const std::string temporary = path + ".tmp-" + std::to_string(processId());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return systemReason(errno);
    int error = 0;
    // The order matters: the data must be on the disk before the rename, or a power cut could
    // leave the new name on an unfinished file. The first step that fails stops the chain, so
    // errno is its own.
    if (std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fflush(f) != 0 || flushToDisk(f) != 0) {
        error = errno ? errno : EIO;
    }
    // The stream is closed even after a failed write, and an earlier error is kept in preference
    // to the one from closing.
    if (std::fclose(f) != 0 && !error) error = errno ? errno : EIO;
    std::error_code ec;
    if (!error) {
        // The saved file keeps the old one's permissions (a file shared read-only stays so).
        const fs::file_status old = fs::status(path, ec);
        if (!ec && fs::is_regular_file(old)) fs::permissions(temporary, old.permissions(), ec);
        // Neither a target that does not exist yet nor permissions that cannot be copied stop the
        // save, so their error is forgotten before the rename.
        ec.clear();
        fs::rename(temporary, path, ec);
        if (ec) error = ec.value();
    }
    if (error) {
        // Removing the temporary file gets an error code of its own, so that the reason reported
        // stays that of the failed save.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return systemReason(error);
    }
#ifndef _WIN32
    // The rename itself reaches the disk only with its folder.
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent path, which means the current folder.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or flushed is not reported as a failure: the new file already
    // stands under its name.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    return std::nullopt;
}

}  // namespace estimate

namespace estimate {

namespace {

// The field a path ends in, without its index: "rooms[2].walls[0].length" is "length"; any
// member of "norms" is "norms".
std::string_view fieldOf(std::string_view path) {
    // The index goes with the cut at the bracket: "rooms[0].template.sizes[2]" first gives
    // "sizes[2]", then "sizes". For a member of norms the part before the last dot is examined, as
    // the last part is a material's key.
    std::size_t dot = path.rfind('.');
    std::string_view last = dot == std::string_view::npos ? path : path.substr(dot + 1);
    if (const std::size_t bracket = last.find('['); bracket != std::string_view::npos) last = last.substr(0, bracket);
    if (dot != std::string_view::npos) {
        const std::string_view parent = path.substr(0, dot);
        if (parent.ends_with(".norms") || parent == "norms") return "norms";
    }
    return last;
}

// The last joint replaces the comma before the final word: with " or " three words give "none,
// near or far" and two give "left or right".
template <typename E, std::size_t N>
std::string wordList(const Word<E> (&words)[N], std::string_view lastJoint) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        if (i) out += i + 1 == N ? std::string(lastJoint) : std::string(", ");
        out += words[i].word;
    }
    return out;
}

std::string catalogueKeys() {
    std::string keys;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        if (i) keys += ", ";
        keys += kCatalogue[i].key;
    }
    return keys;
}

// What a field takes, in English and in Russian ("standard or reinforced").
std::pair<std::string, std::string> takes(std::string_view path) {
    const std::string_view f = fieldOf(path);
    const std::string orRu(texts::ProjectOr);
    // The first of the pair is English and the second Russian. The words themselves stay as in the
    // file in both, since they are what the user must type there.
    auto choices = [&](const auto& words) {
        return std::pair{"one of " + wordList(words, " or "), fill(texts::ProjectChoiceTakes, {wordList(words, orRu)})};
    };
    if (f == "shape") return choices(kShapes);
    if (f == "turn") return choices(kTurns);
    if (f == "kind") return choices(kTemplates);
    if (f == "sizes") return {"four sizes in metres, as texts", std::string(texts::ProjectTemplateSizesTakes)};
    if (f == "frame") return choices(kFrames);
    if (f == "base") return choices(kBases);
    if (f == "distance") return choices(kDistances);
    if (f == "mains") return choices(kMains);
    // The limits in these texts are written by hand and must follow the tests in readRoomObject;
    // the drop's below is taken from the rules.
    if (f == "bar_mm") return {"3000 or 4000", std::string(texts::ProjectBarTakes)};
    if (f == "hanger_spacing_mm") return {"0 (the cell's default) or a whole 300..1200", std::string(texts::ProjectHangerSpacingTakes)};
    if (f == "drop_mm") {
        const std::string max = std::to_string(layout::rules::kMaxDrop);
        return {"a whole 0.." + max, fill(texts::ProjectDropTakes, {max})};
    }
    if (f == "version") return {"a whole number from 1", std::string(texts::ProjectVersionTakes)};
    if (f == "name") return {"at most 200 characters", std::string(texts::ProjectNameTakes)};
    if (f == "corners") {
        return {"corners in metres in order, \"X1,Y1 X2,Y2 ...\", the point as decimal separator",
                std::string(texts::ProjectCornersTakes)};
    }
    // Both a wall and a room have a field called length, so the whole path decides:
    // "rooms[0].walls[2].length" is a wall's, while "rooms[0].length" falls through to the general
    // text.
    if (f == "length" && path.find(".walls[") != std::string_view::npos) {
        return {"a wall's length in metres, a number above zero", std::string(texts::ProjectWallTakes)};
    }
    return {"a text of at most 1000 bytes", std::string(texts::ProjectTextTakes)};
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// The text names no file, and a place comes first only where the error has a path.
std::string projectErrorLine(const ProjectError& error) {
    const std::string at = error.path.empty() ? std::string() : error.path + ": ";
    switch (error.problem) {
    case ProjectProblem::TooLarge: return "larger than a project file can be (4 MB)";
    case ProjectProblem::NotJson:
        return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": not JSON: " + error.detail;
    case ProjectProblem::NotAProject: return "not a ceilcalc project (no \"format\": \"ceilcalc-project\")";
    case ProjectProblem::NewerVersion:
        return "version " + error.detail + " is of a newer ceilcalc (this one reads version " + std::to_string(kProjectVersion) + ")";
    case ProjectProblem::Missing: return at + "a required field is missing";
    case ProjectProblem::WrongType: {
        // Chooses the article by the first letter: "an array" and "an object", but "a string" and
        // "a number".
        const bool an = !error.detail.empty() && std::string_view("aeiou").find(error.detail[0]) != std::string_view::npos;
        return at + "must be " + (an ? "an " : "a ") + error.detail;
    }
    case ProjectProblem::BadValue: {
        if (error.path == "rooms") return at + error.detail + " rooms; a project has 1 to " + std::to_string(kMaxRooms);
        if (fieldOf(error.path) == "norms" && !materialOfKey(error.detail)) {
            return at + "unknown material " + inQuotes(error.detail) + " (one of " + catalogueKeys() + ")";
        }
        // The corners are read again to say which part is wrong. Where that reading finds no
        // fault, the general message below is used.
        if (fieldOf(error.path) == "corners") {
            const layout::CornersReading corners = layout::readCorners(error.detail);
            if (!corners.error.empty()) return at + corners.error;
        }
        return at + inQuotes(error.detail) + " is not allowed: " + takes(error.path).first;
    }
    case ProjectProblem::BadOutline: {
        const std::string why = error.outline ? outlineLine(*error.outline) : std::string("refused");
        return at + "the outline of room " + inQuotes(error.detail) + " is refused: " + why;
    }
    case ProjectProblem::CannotRead: return "cannot be read: " + error.detail;
    }
    // Reached only by a value outside the listed problems; it gives the function a result on that
    // path too.
    return at + "not a project file";
}

std::string projectErrorSentence(const ProjectError& error) {
    switch (error.problem) {
    case ProjectProblem::TooLarge: return std::string(texts::ProjectTooLarge);
    case ProjectProblem::NotJson: {
        // Stands in when the detail matches none of the table's English words.
        std::string why(texts::JsonUnexpectedChar);
        for (const auto& p : kJsonProblems) {
            if (p.english == error.detail) why = p.russian;
        }
        return fill(texts::ProjectNotJson, {std::to_string(error.line), std::to_string(error.column), why});
    }
    case ProjectProblem::NotAProject: return std::string(texts::ProjectNotAProject);
    case ProjectProblem::NewerVersion: return fill(texts::ProjectNewerVersion, {error.detail});
    case ProjectProblem::Missing: return fill(texts::ProjectMissing, {error.path});
    case ProjectProblem::WrongType: {
        const std::string_view kind = error.detail == "string" ? texts::ProjectString
                                      : error.detail == "number" ? texts::ProjectNumber
                                      : error.detail == "array"  ? texts::ProjectArray
                                                                 : texts::ProjectObject;
        return fill(texts::ProjectWrongType, {error.path, std::string(kind)});
    }
    case ProjectProblem::BadValue:
        if (error.path == "rooms") return fill(texts::ProjectRoomCount, {error.detail});
        if (fieldOf(error.path) == "norms" && !materialOfKey(error.detail)) {
            return fill(texts::ProjectUnknownMaterial, {error.path, error.detail});
        }
        // Shortening a text that was already cut changes nothing: 40 characters and the ellipsis
        // make 41, so the ellipsis is cut off and added again. Only the corners text, which
        // arrives whole, is really shortened here.
        return fill(texts::ProjectBadValue, {error.path, shown(error.detail), takes(error.path).second});
    case ProjectProblem::BadOutline:
        // The outline's sentence is set inside another one, so its capital letter is lowered.
        return fill(texts::ProjectBadOutline,
                    {error.detail, error.path, error.outline ? lowerFirst(outlineSentence(*error.outline)) : std::string()});
    case ProjectProblem::CannotRead: {
        // The system's words are English: the common reasons are said in Russian, the rest in general.
        const struct {
            int code;
            std::string_view reason;
        } known[] = {{ENOENT, texts::ReadNoFile}, {EACCES, texts::ReadNoRight}, {EPERM, texts::ReadNoRight},
                     {EISDIR, texts::ReadFolder}, {EIO, texts::ReadDiskError}};
        std::string_view why = texts::ReadFailed;
        for (const auto& k : known) {
            // The error keeps the system's words and not the number, so the reason is recognised
            // by asking for the words of each known code again. Without a match the general reason
            // stands.
            if (error.detail == std::strerror(k.code)) why = k.reason;
        }
        return fill(texts::ProjectCannotRead, {std::string(why)});
    }
    }
    return std::string(texts::ProjectNotAProject);
}

}  // namespace estimate
