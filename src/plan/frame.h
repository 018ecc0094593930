#pragma once
// What a view of a plan scene draws, in device units, for any back end: the one place where the
// parts outside the visible rectangle are culled, dense parts merged or left out (inserts into
// whole rows, markers closer than a few pixels), lines thinned, and the marks, dimension texts,
// legend, scale bar and title placed by their texts' widths. The back ends (QPainter, SVG) paint
// a Frame's operations in order and decide nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plan/scene.h"

namespace plan {

struct Pt {
    double x = 0, y = 0;
};
struct Box {  // device rectangle, x0 <= x1, y0 <= y1 where not empty
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    bool empty() const { return !(x1 > x0 && y1 > y0); }
};

// Where the room lands on the device: a device point = origin + scale · (x, y) in mm.
struct Placement {
    double scale = 1.0;  // device units per millimetre
    Pt origin;           // device position of the room's (0, 0)
    Box visible;         // device rectangle worth drawing; empty: everything
};

struct Layers {
    bool sheets = true;
    bool dimensions = true;  // with the walls' letters and the start corner
    bool marks = true;       // the pieces' marks (П…, Н…, Л…) and the mains' and rows' (М…, Р…)
};

// The fonts a plan writes in: the device's own, its bold, and the marks' (0.85 of it).
enum class Font : std::uint8_t { Plain, Bold, Mark };

// Text measures of the back end's fonts, device units.
class Metrics {
public:
    virtual ~Metrics() = default;
    virtual double height(Font font) const = 0;
    virtual double ascent(Font font) const = 0;
    virtual double descent(Font font) const = 0;
    virtual double advance(Font font, std::string_view utf8) const = 0;
};

struct Pen {
    Rgb colour;
    double width = 1;      // device units; 0: a one-pixel hairline
    bool none = false;     // no outline
    bool dashed = false;
    bool flatCap = false;  // else square ends
};
struct Brush {
    Rgb colour;
    bool none = true;
};

struct Op {
    enum Kind : std::uint8_t {
        Lines,     // pairs of points [first, first + 2·count)
        Rects,     // outlined/filled rectangles, points as corner pairs
        Ellipses,  // circles: centre points, radius rx
        Polygon,   // a filled polygon of points [first, first + count)
        Fill,      // a rectangle filled with the brush, no outline (points: its corners)
        Text,      // text at at (baseline start), or, with translate, at at + offset, rotated -90° with vertical
    };
    Kind kind;
    Part part = Part::Room;  // what it draws, for a back end that groups by part
    bool antialias = true;   // false: as the device draws by default (a file's title)
    Pen pen;
    Brush brush;
    std::uint32_t first = 0, count = 0;
    double rx = 0;
    // Text
    Font font = Font::Plain;
    bool translate = false, vertical = false;
    Pt at, offset;
    std::string text;
};

struct Frame {
    std::vector<Op> ops;
    std::vector<Pt> points;
    double px = 1;  // one screen pixel in device units
};

// Room for the dimension lines around the room, in device units of the given font height.
double dimensionMargin(double fontHeight);
// The whole room with its dimension lines centred in target.
Placement fitPlacement(const layout::Room& room, const Box& target, double fontHeight);

// A sheet layer of more pieces than this is left out of a whole-page plan (it would be a grey
// blur): a 200 m hall has about 14,000 pieces.
bool sheetsTooDense(const layout::Layout& layout, double scale);

// The plan in view: px is one screen pixel in device units, device the device's own visible
// rectangle (for marks placed as in the whole drawing where view.visible is empty); marks, where
// given, replace the scene's.
void composePlan(Frame& frame, const Scene& scene, const Placement& view, const Layers& layers, const Metrics& metrics,
                 const Box& device, const layout::PieceMarks* marks = nullptr);

// How the legend names the start corner: by the rectangle's wall letters, by its coordinates on
// an outline (whose walls are numbered), or not at all where no corner of an outline is there.
enum class OriginLabel : std::uint8_t { Letters, Coordinates, None };
OriginLabel originLabel(const Scene& scene);

// The legend, items left to right wrapping at the area's width; returns its height.
double composeLegend(Frame& frame, const Box& area, bool withSheets, const Metrics& metrics,
                     OriginLabel origin = OriginLabel::Letters);
double legendHeight(const Metrics& metrics, double width, bool withSheets, OriginLabel origin = OriginLabel::Letters);

// A scale bar of a round length, left-aligned in area; returns its height.
double composeScaleBar(Frame& frame, const Placement& view, const Box& area, const Metrics& metrics);
double scaleBarHeight(double fontHeight);

// The plan fitted to the top of area with its legend and scale bar under it. With
// dropDenseSheets, a sheet layer too dense to read is left out (layers.sheets cleared).
Placement planWithLegendPlacement(const Scene& scene, const Box& area, const Metrics& metrics, Layers& layers,
                                  bool dropDenseSheets);
Placement composePlanWithLegend(Frame& frame, const Scene& scene, const Box& area, Layers layers,
                                bool dropDenseSheets, const Metrics& metrics, const Box& device);

// The title wrapped at width (the first line bold) over the plan with its legend and scale bar:
// the page of a PDF, SVG or PNG file.
struct TitleLine {
    std::string text;
    bool bold;
};
std::vector<TitleLine> wrappedTitle(const Scene& scene, const Metrics& metrics, double width);
double titleHeight(const Scene& scene, const Metrics& metrics, double width);
void composeSheet(Frame& frame, const Scene& scene, const Box& area, const Layers& layers, const Metrics& metrics,
                  const Box& device);

// A file's picture: 1600 device pixels along the room's longer side with its dimension lines,
// the room's proportions, the title above and the legend under it.
struct Size {
    int width = 0, height = 0;
};
Size pictureSize(const Scene& scene, const Layers& layers, const Metrics& metrics);
inline constexpr int kPictureFont = 14;  // pixels

}  // namespace plan
