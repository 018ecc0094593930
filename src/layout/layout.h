#pragma once
// The frame layout of a suspended ceiling: where every profile, hanger and sheet goes, in
// whole millimetres, and the counts that layout really takes. It is a second answer beside
// the norm calculation, computed from the same inputs; it knows nothing of the window.
//
// Coordinates: the room's corner where the length and width walls meet is (0, 0); x runs
// along the length L, y along the width W. The start walls are x = 0 and y = 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/rules.h"

namespace layout {

// The rule figures other folders read (ranges, defaults, what is bought), named in rules.h.
using rules::kMaxHangerSpacing;
using rules::kMaxSide;
using rules::kMinHangerSpacing;
using rules::kMinSide;
using rules::kRodLengths;
using rules::kSheetLength;
using rules::kSheetWidth;

// ---- the geometry ---------------------------------------------------------------------------

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Axis-parallel, a before b.
struct Segment {
    Point a, b;
    int length() const { return (b.x - a.x) + (b.y - a.y); }
    friend bool operator==(const Segment&, const Segment&) = default;
};

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 < x1, y0 < y1
    std::int64_t area() const { return std::int64_t(x1 - x0) * (y1 - y0); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// ---- the room -------------------------------------------------------------------------------

struct Room {
    int length = 0;  // mm, along x
    int width = 0;   // mm, along y
};

enum class Side { Length, Width };
enum class RoomProblem { Empty, NotANumber, NotPositive, TooSmall, TooLarge };
struct RoomError {
    Side side;
    RoomProblem problem;
};

// Reads one side from its field's text (code page 1251) with the calculation's number check
// and ParseReal, rounded to the nearest millimetre (halves away from zero).
struct SideReading {
    int millimetres = 0;
    std::optional<RoomProblem> problem;
};
SideReading readSide(std::string_view text);

struct RoomReading {
    Room room;
    std::optional<RoomError> error;  // the length is checked first
};
RoomReading readRoom(std::string_view lengthText, std::string_view widthText);
std::optional<RoomError> checkRoom(const Room& room);

// ---- the settings ---------------------------------------------------------------------------

enum class Frame { Standard, Reinforced };  // 1200x500 / 600x500 cells
enum class BaseCeiling { None, Concrete, Wood };
enum class Distance { None, Near, Far };
// Auto: the direction with the fewest sheets, then bars, extensions, hangers; a computed layout
// always holds the direction it used.
enum class MainsDirection { AlongLength, AlongWidth, Auto };

struct Settings {
    MainsDirection mains = MainsDirection::Auto;
    int barLength = rules::kDefaultBarLength;  // one of rules::kBarLengths, both profiles
    int hangerSpacing = 0;  // largest gap between hangers, 300..1200 mm; 0: the cell's default
    int drop = 0;           // mm from the base ceiling to the frame, for the spring hangers' rods; 0: not given
};

int mainSpacing(Frame frame);           // c: 1200 or 600
int carryingSpacing(Frame frame);       // b: 500
int defaultHangerSpacing(Frame frame);  // 900 or 1000
bool isBarLength(int mm);               // 3000 or 4000
bool isHangerSpacing(int mm);           // 300..1200

struct Input {
    Room room;  // with an outline: its bounds
    // The room's corners (layout/outline.h), normalized; empty for the rectangle of `room`.
    std::vector<Point> outline;
    Frame frame = Frame::Standard;
    BaseCeiling base = BaseCeiling::None;
    Distance distance = Distance::None;
    Settings settings;
};

// Walls: 0 is y = 0 and 1 is y = W (both along the length), 2 is x = 0 and 3 is x = L; on an
// outline, wall i runs from corner i to corner i + 1.
struct GuidePiece {
    Segment at;  // on the wall line
    int wall;
    int bar;  // index into Layout::guideProfile.used
    friend bool operator==(const GuidePiece&, const GuidePiece&) = default;
};

struct MainPiece {
    Segment at;  // on the main's axis
    int main;    // index into Layout::mains
    int bar;     // index into Layout::mainProfile.used
    friend bool operator==(const MainPiece&, const MainPiece&) = default;
};

struct Insert {
    Segment at;  // on the carrying row's axis, face to face
    int row;     // index into Layout::rows
    int bar;     // index into Layout::mainProfile.used (inserts are cut from the same bars)
    friend bool operator==(const Insert&, const Insert&) = default;
};

struct Connector {
    Point at;
    int row, main;
    friend bool operator==(const Connector&, const Connector&) = default;
};

struct Hanger {
    Point at;
    int main;
    friend bool operator==(const Hanger&, const Hanger&) = default;
};

struct Joint {  // one extension
    Point at;
    int main;
    friend bool operator==(const Joint&, const Joint&) = default;
};

struct SheetPiece {
    Rect at;
    int sheet;      // which sheet it is cut from, 0, 1, ...
    Point inSheet;  // its corner in that sheet: x along the sheet's 2500 side, y along 1200
    int length;     // along the mains (the sheet's long side)
    int width;      // across the mains
    friend bool operator==(const SheetPiece&, const SheetPiece&) = default;
};

// Profile bars: every piece packed by first-fit decreasing.
struct BarUse {
    int barLength = 0;
    int bars = 0;
    std::int64_t net = 0;       // mm of pieces
    double wastePercent = 0.0;  // of the bought length
    std::vector<int> used;      // mm used of each bar
};

struct SheetUse {
    int sheets = 0;
    std::int64_t net = 0;  // mm² of pieces (the room's area)
    double wastePercent = 0.0;
};

// The ten materials in the window's row order (estimate/catalogue.h names them).
// clang-format off
enum Material { Sheet, MainProfile, GuideProfile, Extension, ConnectorPiece, HangerPiece, Screw25, Screw9, Anchor,
                DowelNail };
inline constexpr int kMaterialCount = 10;
// clang-format on

// Every part list of a layout. Grouped so that one call empties them all and keeps their memory
// for the next layout: a member added here and not to lists() fails the size check below.
struct LayoutParts {
    std::vector<Segment> mains;  // each main profile, end to end, on its axis
    std::vector<Segment> rows;   // each carrying row, wall to wall, on its axis
    std::vector<GuidePiece> guides;
    std::vector<MainPiece> mainPieces;
    std::vector<Insert> inserts;
    std::vector<Connector> connectors;
    std::vector<Hanger> hangers;
    std::vector<Joint> joints;
    std::vector<SheetPiece> sheetPieces;
    std::vector<Point> dowels;  // every dowel-nail on the guides' lines

    auto lists() { return std::tie(mains, rows, guides, mainPieces, inserts, connectors, hangers, joints, sheetPieces, dowels); }
    auto lists() const { return std::tie(mains, rows, guides, mainPieces, inserts, connectors, hangers, joints, sheetPieces, dowels); }
    void clear() {
        std::apply([](auto&... list) { (list.clear(), ...); }, lists());
    }
};
static_assert(sizeof(LayoutParts) ==
                  std::tuple_size_v<decltype(std::declval<LayoutParts&>().lists())> * sizeof(std::vector<int>),
              "every member of LayoutParts is a part list, and lists() names each");

// What the stages take from the parts: bars, sheets, rods, screws and the ten counts. Reset as a
// whole to its defaults (so no new field is left over from the last layout), keeping the bars' lists' memory.
struct LayoutTotals {
    BarUse mainProfile, guideProfile;
    struct Rods {
        int length = 0;  // mm; 0: none to buy (direct hangers, or no drop given)
        std::int64_t count = 0;
    } rods;
    SheetUse sheets;
    std::int64_t screws25 = 0;
    std::array<std::int64_t, kMaterialCount> counts{};

    void clear() {
        std::vector<int> mainUsed = std::move(mainProfile.used), guideUsed = std::move(guideProfile.used);
        *this = {};
        mainUsed.clear();
        guideUsed.clear();
        mainProfile.used = std::move(mainUsed);
        guideProfile.used = std::move(guideUsed);
    }
};

// The settings a layout was laid with, resolved; each computation sets them all.
struct LayoutSettings {
    Input input;              // hangerSpacing and the mains' direction resolved
    bool autoMains = false;   // the direction was chosen by MainsDirection::Auto
    int mainSpacing = 0;      // c
    int carryingSpacing = 0;  // b
    bool springHangers = false;
    // Where the c-grid lays no main across the room (a room at most a band across): a row's span
    // from guide to guide, else 0. Over a, one main goes along the middle (where the room leaves
    // it kMainWallClear from both walls); at most a, the rows span wall to wall unhung.
    int wallToWallSpan = 0;
};

struct Layout : LayoutSettings, LayoutParts, LayoutTotals {
    // Empties every part list and result, keeping the lists' memory for the next layout.
    void clear() {
        static_cast<LayoutSettings&>(*this) = {};
        LayoutParts::clear();
        LayoutTotals::clear();
    }
};

// How many layouts computeLayout has computed in this process (a refused input is none): a test
// reads it around a run or a press to see the layout computed once.
std::uint64_t computations();

// The room must pass checkRoom (an outline checkOutline; the layout then takes the outline
// normalized and its bounds as the room) and the settings their checks (a drop of 0..1500 mm
// among them); otherwise std::invalid_argument.
Layout computeLayout(const Input& input);
// The same into an existing layout, reusing its memory: a hall's redraw then touches no new pages.
void computeLayout(const Input& input, Layout& out);

}  // namespace layout
