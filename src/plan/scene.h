#pragma once
// The plan of a frame layout as plain data, no toolkit: what there is to draw, in millimetres of
// the room, each piece with its part kind and its index into the layout's vector. It is built
// from a layout once; a view (scale, origin, what is visible) then picks from it (frame.h), and
// the back ends (QPainter in plan_painter.h, SVG in svg.h) only paint what was picked.
//
// The room's (0, 0) corner is drawn top left, x (the length) to the right, y (the width) down.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout.h"
#include "layout/list_tables.h"

namespace plan {

// The parts, in the order they are drawn (sheets at the bottom).
enum class Part : std::uint8_t { Sheet, Guide, Main, Insert, Connector, Hanger, Joint, CutLine, Room, Dowel, Origin };
inline constexpr int kPartCount = 11;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kBlack{0, 0, 0}, kWhite{0xFF, 0xFF, 0xFF};

// How a part is drawn, in one table every back end reads: its colour, its line's width in device
// pixels and whether the line is dashed.
struct PartStyle {
    Rgb colour;
    double width = 1.0;
    bool dashed = false;
};
const PartStyle& partStyle(Part part);
// The legend's name of the part, UTF-8; on an outline the start corner is named by its
// coordinates, the walls having numbers instead of the rectangle's letters.
std::string partLabel(Part part, bool outline = false);

// One thing to draw, in mm of the room.
enum class Shape : std::uint8_t {
    Line,    // (x0, y0)–(x1, y1), x0 <= x1 and y0 <= y1
    Box,     // the rectangle x0..x1 × y0..y1
    Marker,  // a point (x0, y0): a connector's square, a hanger's circle, a joint's cross
    Tick,    // a dowel at (x0, y0) on a wall, (x1, y1) the unit step into the room
};
struct Primitive {
    Shape shape;
    Part part;
    int index;  // into the layout's vector of that part (Insert: inserts, or rows for a whole row)
    double x0, y0, x1, y1;
};

// Where each part's primitives lie in Scene::items.
struct Range {
    std::size_t begin = 0, end = 0;
    bool empty() const { return begin == end; }
};

// A dimension line's text and where it goes, mm along its side from the room's start corner.
enum class Side : std::uint8_t { Top, Right, Bottom, Left };
struct Dimension {
    int from, to;  // mm
    std::string text;
};
struct DimensionSide {
    Side side;
    int length;                      // the side's length, mm
    std::vector<int> chain;          // start walls' sides: the lines crossing it, in order (mm)
    std::vector<Dimension> spacings; // far sides: each distinct spacing at its first place
};

// An outline's wall as drawn: from corner i to corner i + 1, the unit step out of the room, its
// length ("2.5 м") and its number from 1.
struct OutlineWall {
    layout::Point a, b;
    int outX = 0, outY = 0;
    std::string length, number;
};

// The scene refers to its layout for the marks and the tooltips' texts: the layout outlives it.
class Scene {
public:
    explicit Scene(const layout::Layout& layout);

    const layout::Layout& layout() const { return *layout_; }

    std::vector<Primitive> items;  // in drawing order, each part's contiguous
    Range inserts, rows, mains, guides, cutLines, sheets, room, connectors, hangers, joints, dowels;
    // The main profiles' pieces along the mains: not drawn (the whole mains are), but marked and
    // hit.
    Range mainPieces;

    // The spacings (mm) that decide how dense the lines and markers are.
    double connectorPitch = 0, hangerPitch = 0;

    // Dimension lines: the start walls' sides (top: wall А, left: wall Г) with the chain of the
    // lines crossing them, the far ones (bottom, right) with their distinct spacings.
    std::array<DimensionSide, 4> dimensions;
    std::array<std::string, 4> wallLetters;  // top, right, bottom, left

    // A room of another outline than the rectangle: its corners (mm) and its walls, each with its
    // length outside the room beside it and its number as the outline's editor shows it. Empty for
    // a rectangle, which keeps the dimension lines and letters above.
    std::vector<layout::Point> outline;
    std::vector<OutlineWall> walls;

    // The title of a file's page: the heading, then the settings.
    std::vector<std::string> title;

    // The pieces' marks as the cutting lists number them: worked out on first use (a hall's take
    // ~30 ms).
    const layout::PieceMarks& marks() const;

private:
    const layout::Layout* layout_;
    mutable std::once_flag marksOnce_;
    mutable layout::PieceMarks marks_;
};

// The scene of a layout, built on first use and kept while the layout's contents stay the same:
// a window repaints the same layout many times and asks it for tooltips in between.
std::shared_ptr<const Scene> sceneOf(const layout::Layout& layout);

// What lies under a point of the room (mm), within tolerance mm, in this order: joints,
// hangers, connectors, main pieces, inserts, guides, sheet pieces (with withSheets).
struct Hit {
    Part part;
    int index;
    friend bool operator==(const Hit&, const Hit&) = default;
};
std::optional<Hit> hitAt(const Scene& scene, double x, double y, double tolerance, bool withSheets);
// Its one line for a tooltip, UTF-8.
std::string describe(const Scene& scene, Hit hit);

// The title lines of a plan file (the first the heading).
std::vector<std::string> planTitleLines(const layout::Layout& layout);

// An outline's geometry as the plan needs it (the outline's own library checks and reads it; the
// plan only draws what it was given): its area in mm², whether a point lies inside or on it, and
// whether an axis-parallel segment lies on one of its walls.
std::int64_t outlineArea(const std::vector<layout::Point>& outline);
bool insideOutline(const std::vector<layout::Point>& outline, double x, double y);
bool onOutlineWall(const std::vector<layout::Point>& outline, const layout::Segment& s);

}  // namespace plan
