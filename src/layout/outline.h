#pragma once
// A room of any right-angled outline: its corners in whole millimetres, how a builder enters it
// (walls with their turns, a template, or corner coordinates), and why one is refused.
//
// An outline is kept as its corners in order, every wall parallel to an axis, no two walls in
// one line. normalized() moves it so that its smallest x and y are 0 and turns it counter-
// clockwise; the layout reads it so (the start walls are then x = 0 and y = 0).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout.h"

namespace layout {

using Outline = std::vector<Point>;

inline constexpr int kMaxWalls = 64;
inline constexpr int kMaxClosingMismatch = 20;  // mm: a tape's error over a room, closed silently

enum class Turn { Left, Right };

// One wall as a builder measures it going round the room: its length and the turn at its end
// into the next wall (the last wall's turn leads back into the first).
struct WallEntry {
    int length = 0;  // mm
    Turn turn = Turn::Left;
};

enum class OutlineProblem {
    TooFewWalls,    // under 4
    TooManyWalls,   // over kMaxWalls
    WallTooShort,   // wall: under rules::kMinSide
    WallTooLong,    // wall: over rules::kMaxSide
    NotRightAngled, // wall: corners given that leave a wall not along an axis
    CannotClose,    // the turns do not come round to the first wall (left minus right is not ±4)
    Mismatch,       // the end misses the start by dx, dy mm (more than kMaxClosingMismatch)
    Crossing,       // wall and otherWall cross or touch
    TooLarge,       // the outline's extent over rules::kMaxSide along x or y
};

struct OutlineError {
    OutlineProblem problem;
    int wall = -1;       // 0-based, where the problem names one
    int otherWall = -1;  // Crossing: the second wall
    int dx = 0, dy = 0;  // Mismatch: where the last wall ends minus where the first starts, mm
    int length = 0;      // WallTooShort, WallTooLong: the wall's length, mm (0 or less: none left)
    friend bool operator==(const OutlineError&, const OutlineError&) = default;
};

struct OutlineReading {
    Outline corners;  // normalized; empty when refused
    std::optional<OutlineError> error;
};

// Walls in order, the first along +x from (0, 0). A mismatch up to kMaxClosingMismatch along
// either axis is taken up by the last wall along that axis.
OutlineReading outlineFromWalls(const std::vector<WallEntry>& walls);
// Corners in order (either way round); a corner in the middle of a straight wall is dropped.
OutlineReading outlineFromCorners(const std::vector<Point>& corners);
// The same checks on corners already read (the layout's own guard).
std::optional<OutlineError> checkOutline(const Outline& corners);

// The walls of an outline going round it from its first corner (for the editor and the files).
std::vector<WallEntry> wallsOf(const Outline& corners);

// Templates with their few dimensions, mm. L: a rectangle a x b with a c x d cut out of its
// corner at (a, b); T: a bar a x b (along x, on top) over a stem c wide (centred) and d deep;
// U: a rectangle a x b with a c x d notch cut into the middle of its top side.
enum class Template { Rectangle, L, T, U };
struct TemplateSize {
    int a = 0, b = 0, c = 0, d = 0;
};
OutlineReading outlineFromTemplate(Template kind, const TemplateSize& size);

std::int64_t area(const Outline& corners);       // mm²
std::int64_t perimeter(const Outline& corners);  // mm
Rect bounds(const Outline& corners);
bool isRectangle(const Outline& corners);
Outline normalized(const Outline& corners);
// Whether a point lies inside or on the outline.
bool contains(const Outline& corners, Point p);

// A rectangle's outline, (0, 0) to (length, width).
Outline rectangleOutline(const Room& room);

// "X1,Y1 X2,Y2 ..." in metres, the point as decimal separator, blanks (or ';') between the corners.
struct CornersReading {
    std::vector<Point> corners;  // mm, rounded to the nearest
    std::string error;           // empty when read; else what is wrong, in English, naming the corner
};
CornersReading readCorners(std::string_view text);
// The same corners written back so (whole millimetres as metres, no trailing zeros).
std::string cornersText(const Outline& corners);

}  // namespace layout
