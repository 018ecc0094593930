/*
 * Turns a scene measured in room millimetres into a flat list of drawing operations in device
 * units. A Builder appends to the frame's two growing lists, operations and points, and an
 * operation covers a run of points, so the order of the calls is the paint order and also fixes
 * the indexing. composePlan draws the plan at a given placement, from the sheets' fill up to the
 * dimensions; the functions after it stack a legend, a scale bar and a title around it. Heights
 * come from the same code or formulas that draw, so spacing changed in one place must stay matched
 * in the other. Sizes meant as pixels are multiplied by the frame's px, and text is sized through
 * the metrics passed in.
 */
#include "plan/frame.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "estimate/format.h"
#include "estimate/texts.h"

namespace plan {

namespace t = estimate::texts;

namespace {

// Markers closer together than this many device pixels merge into a smear: left out.
constexpr double kMinMarkerGap = 4.0;

// A device rectangle kept as corner and size, with the arithmetic of the toolkit's own rectangle
// (right = x + w), so that both back ends place everything at the same fraction of a pixel.
struct R {
    double x = 0, y = 0, w = 0, h = 0;
    // Width or height comes out negative where b lies left of or above a. Code that grows such a
    // rectangle afterwards calls normalized() first.
    static R corners(Pt a, Pt b) { return {a.x, a.y, b.x - a.x, b.y - a.y}; }
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Pt topLeft() const { return {x, y}; }
    Pt center() const { return {x + w / 2, y + h / 2}; }
    // Moves each edge by its own offset, so positive first and negative last offsets shrink: {0,
    // 0, 100, 50} adjusted by (10, 10, -10, -10) is {10, 10, 80, 30}. On a negative width the same
    // offsets work the other way round.
    R adjusted(double x1, double y1, double x2, double y2) const { return {x + x1, y + y1, w + x2 - x1, h + y2 - y1}; }
    // The same area with its corner at the top left: {100, 0, -40, 10} becomes {60, 0, 40, 10}.
    R normalized() const {
        R r = *this;
        if (r.w < 0) {
            r.x += r.w;
            r.w = -r.w;
        }
        if (r.h < 0) {
            r.y += r.h;
            r.h = -r.h;
        }
        return r;
    }
    // Touching edges do not intersect; empty rectangles intersect and contain nothing.
    bool intersects(const R& o) const {
        // The span on x as a low and a high end whatever the sign of the width: x = 100 with w =
        // -40 gives 60 to 100. The y axis follows the same pattern below.
        double l1 = x, r1 = x, l2 = o.x, r2 = o.x;
        (w < 0 ? l1 : r1) += w;
        (o.w < 0 ? l2 : r2) += o.w;
        // A rectangle without width meets nothing, so a plain line has to be given some thickness
        // before it can block a label.
        if (l1 == r1 || l2 == r2 || l1 >= r2 || l2 >= r1) return false;
        double t1 = y, b1 = y, t2 = o.y, b2 = o.y;
        (h < 0 ? t1 : b1) += h;
        (o.h < 0 ? t2 : b2) += o.h;
        return !(t1 == b1 || t2 == b2 || t1 >= b2 || t2 >= b1);
    }
    // Unlike intersects(), shared edges are accepted here: a rectangle contains itself as long as
    // it has an area.
    bool contains(const R& o) const {
        double l1 = x, r1 = x, l2 = o.x, r2 = o.x;
        (w < 0 ? l1 : r1) += w;
        (o.w < 0 ? l2 : r2) += o.w;
        if (l1 == r1 || l2 == r2 || l2 < l1 || r2 > r1) return false;
        double t1 = y, b1 = y, t2 = o.y, b2 = o.y;
        (h < 0 ? t1 : b1) += h;
        (o.h < 0 ? t2 : b2) += o.h;
        return !(t1 == b1 || t2 == b2 || t2 < t1 || b2 > b1);
    }
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(Pt a, double f) { return {a.x * f, a.y * f}; }

// The two mappings are each other's inverse: with origin (50, 20) and scale 0.1 the room point
// (1000, 500) lands on (150, 70). toRoom divides by the scale, so it needs a placement whose scale
// is not zero.
Pt toDevice(const Placement& v, double x, double y) { return {v.origin.x + x * v.scale, v.origin.y + y * v.scale}; }
Pt toRoom(const Placement& v, Pt d) { return {(d.x - v.origin.x) / v.scale, (d.y - v.origin.y) / v.scale}; }

// ---- building the operations ----------------------------------------------------------------

Pen partPen(Part part, double px) {
    // The style gives widths in pixels; px turns them into device units, so a line keeps its
    // weight against the text and the markers at any resolution.
    const PartStyle& s = partStyle(part);
    return Pen{s.colour, s.width * px, false, s.dashed, true};
}

Pen plainPen(Rgb colour, double width) { return Pen{colour, width, false, false, false}; }

Brush solid(Rgb colour) { return Brush{colour, false}; }

// Lines closer than a few pixels would merge into a solid area: they get thinner with the gap.
Pen thinned(Pen p, double gap) {
    // A line takes at most a quarter of the gap to its neighbour: with 2 units between lines a 1.5
    // wide pen is cut to 0.5.
    p.width = std::max(0.0, std::min(p.width, gap * 0.25));  // 0: a one-pixel hairline
    return p;
}

// Appends operations and their points to the frame. The shape methods add points to the newest
// operation, so another operation must not be opened between lines() and the line() calls that
// belong to it, or they would be counted on the wrong one.
struct Builder {
    Frame& f;
    bool antialias = true;

    // Opens an operation with no points yet. The reference returned points into the vector and
    // holds only until the next operation is added, so callers use it at once.
    Op& op(Op::Kind kind, Part part, const Pen& pen, const Brush& brush = {}) {
        Op o;
        o.kind = kind;
        o.part = part;
        o.antialias = antialias;
        o.pen = pen;
        o.brush = brush;
        // The run of points starts where the shared array ends now. Its length in points depends
        // on the kind: two for a line or a rectangle, one for an ellipse, one for each corner of a
        // polygon.
        o.first = std::uint32_t(f.points.size());
        f.ops.push_back(std::move(o));
        return f.ops.back();
    }
    // Starts a batch of lines; add them with line().
    Op& lines(Part part, const Pen& pen) { return op(Op::Lines, part, pen); }
    // The count goes up by one for the two points, since it counts lines here and not points.
    void line(Pt a, Pt b) {
        f.points.push_back(a);
        f.points.push_back(b);
        ++f.ops.back().count;
    }
    void rect(Part part, const Pen& pen, const Brush& brush, const R& r) {
        op(Op::Rects, part, pen, brush);
        box(r);
    }
    // A rectangle is stored as a corner and a size, not as two corners; whoever reads the points
    // has to take the second one as width and height.
    void box(const R& r) {
        f.points.push_back({r.x, r.y});
        f.points.push_back({r.w, r.h});
        ++f.ops.back().count;
    }
    void fill(Part part, const R& r, Rgb colour) {
        op(Op::Fill, part, Pen{colour, 0, true}, solid(colour));
        box(r);
    }
    // The radius sits on the operation, so one batch of ellipses shares a single size and a point
    // holds just a centre.
    void ellipse(Part part, const Pen& pen, const Brush& brush, Pt c, double r) {
        op(Op::Ellipses, part, pen, brush).rx = r;
        f.points.push_back(c);
        ++f.ops.back().count;
    }
    // The right angle lies at corner and the legs run right and down by size. The colour is that
    // of Part::Origin whichever part is passed.
    void triangle(Part part, Pt corner, double size) {
        // The start corner: a filled right triangle in the room's corner.
        op(Op::Polygon, part, Pen{kBlack, 0, true}, solid(partStyle(Part::Origin).colour));
        for (Pt p : {corner, corner + Pt{size, 0}, corner + Pt{0, size}}) f.points.push_back(p);
        f.ops.back().count = 3;
    }
    // The outline's corners on the device as one polygon: filled with brush, outlined with pen.
    void polygon(Part part, const Pen& pen, const Brush& brush, const std::vector<Pt>& corners) {
        // The corners are copied in the order given and the first is not repeated at the end.
        op(Op::Polygon, part, pen, brush);
        f.points.insert(f.points.end(), corners.begin(), corners.end());
        f.ops.back().count = std::uint32_t(corners.size());
    }
    // The point is the start of the baseline, not a corner of the text's box; callers centre a
    // text by adding half of ascent minus descent to the middle's y.
    void text(Part part, Font font, Rgb colour, Pt at, std::string s) {
        Op& o = op(Op::Text, part, plainPen(colour, 1));
        o.font = font;
        o.at = at;
        o.text = std::move(s);
    }
    // Text placed in a frame translated to at (and turned a quarter left where vertical).
    void turnedText(Part part, Font font, Rgb colour, Pt at, bool vertical, Pt offset, std::string s) {
        // The offset is measured in the moved, and perhaps turned, frame. The caller can therefore
        // centre a vertical text with the same numbers as a horizontal one.
        Op& o = op(Op::Text, part, plainPen(colour, 1));
        o.font = font;
        o.translate = true;
        o.vertical = vertical;
        o.at = at;
        o.offset = offset;
        o.text = std::move(s);
    }
};

struct RoomBox {  // the part of the room worth drawing, mm
    double x0, y0, x1, y1;
    // Counts touching as meeting, and a line without thickness can still meet the box, which
    // R::intersects() would deny. It expects the primitive's ends in rising order on both axes.
    bool meets(const Primitive& s) const { return s.x1 >= x0 && s.x0 <= x1 && s.y1 >= y0 && s.y0 <= y1; }
    bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool overlaps(const Primitive& r) const { return !(r.x1 < x0 || r.x0 > x1 || r.y1 < y0 || r.y0 > y1); }
};

RoomBox visibleBox(const Placement& view, const Box& visible, const layout::Room& room) {
    // With no visible part given the whole room counts, so nothing inside it is culled.
    if (visible.empty()) return {0, 0, double(room.length), double(room.width)};
    // The visible part is mapped back into the room, so that primitives can be tested in
    // millimetres before the cost of placing them. The corners are then sorted, as the tests need
    // low and high ends.
    const Pt a = toRoom(view, {visible.x0, visible.y0}), b = toRoom(view, {visible.x1, visible.y1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Markers at device centres: connectors' squares, hangers' circles, joints' crosses.
void markers(Builder& b, Part part, double size, const std::vector<Pt>& centres) {
    // Leaves before opening an operation, so an empty set adds nothing to the frame.
    if (centres.empty()) return;
    // The outline grows with the marker but stays at least half a unit wide: a marker of 12 gets
    // an outline of 2, a marker of 2 gets 0.5 and not 0.33.
    const Pen outline = plainPen(kBlack, std::max(0.5, size / 6));
    const Pen pen = part == Part::Joint ? partPen(part, size / 3) : outline;
    const Brush brush = part == Part::Joint ? Brush{} : solid(partStyle(part).colour);
    // One operation carries the whole set, since the markers differ just in position. Joints go in
    // as lines because their crosses have no area to fill.
    if (part == Part::Joint) b.lines(part, pen);
    else b.op(part == Part::Connector ? Op::Rects : Op::Ellipses, part, pen, brush).rx = size / 2;
    for (const Pt c : centres) {
        switch (part) {
        case Part::Connector: b.box({c.x - size / 2, c.y - size / 2, size, size}); break;
        case Part::Hanger:
            b.f.points.push_back(c);
            ++b.f.ops.back().count;
            break;
        default:
            // The two diagonals of a square of the given size make the cross; they count as two
            // lines in the batch.
            b.line({c.x - size / 2, c.y - size / 2}, {c.x + size / 2, c.y + size / 2});
            b.line({c.x - size / 2, c.y + size / 2}, {c.x + size / 2, c.y - size / 2});
        }
    }
}

// ---- dimensions ------------------------------------------------------------------------------
//
// Around the room, each side has two lanes of dimension lines and, beyond them, its wall's
// letter. The start walls' sides (top: wall А, left: wall Г) carry in the first lane the chain
// from the start wall to every line that crosses them and on to the far wall, and in the second
// the room's side. The far sides (right, bottom) carry one dimension for every distinct spacing
// of the chain (the end gaps, c, b), each at its first place; a text too long for its dimension
// goes beyond one of its ends, and where it would overlap another, the dimension moves to the
// second lane.

constexpr double kLaneGap = 0.8, kLaneStep = 1.7, kLetterZone = 1.3;  // font heights
constexpr double kTick = 3.5;                                         // pixels

// A stretch taken along a far side, in device units. The owner is the index of its spacing, so
// that a dimension is not blocked by its own line.
struct Interval {
    double a, b;
    int owner;
};

// The geometry of one side's dimension lanes, expressed as a position along the side and a
// distance outwards. Code written with at() works for all four sides without cases of its own.
struct Lanes {
    Side side;
    R room;  // device
    double fh, px;
    bool vertical() const { return side == Side::Left || side == Side::Right; }
    Pt outward() const {
        return side == Side::Top      ? Pt{0, -1}
               : side == Side::Bottom ? Pt{0, 1}
               : side == Side::Left   ? Pt{-1, 0}
                                      : Pt{1, 0};
    }
    double edge() const {
        return side == Side::Top      ? room.top()
               : side == Side::Bottom ? room.bottom()
               : side == Side::Left   ? room.left()
                                      : room.right();
    }
    // The device point at position along the side, distance out from the room's edge.
    Pt at(double along, double out) const {
        // The outward direction has one zero component, so the distance moves the point off the
        // edge while the position slides it along the side. For the left edge at x = 100, at(40,
        // 10) is (90, 40).
        const Pt o = outward();
        const double e = edge();
        return vertical() ? Pt{e + o.x * out, along} : Pt{along, e + o.y * out};
    }
    // With a font height of 10 the lanes lie 8, 25 and 42 units out. The two nearest carry
    // dimension lines; the third sets the place of the wall's letter.
    double lane(int k) const { return fh * (kLaneGap + kLaneStep * k); }
};

// Draws the line over from..to and a tick at each position in ticks. The two are given separately
// because a line may reach past its ticks to run under a text placed beside them.
void ticked(Builder& b, const Lanes& d, int lane, const std::vector<double>& ticks, double from, double to) {
    const Pen pen = plainPen(kBlack, 0.75 * d.px);
    const double out = d.lane(lane);
    b.lines(Part::Room, pen);
    b.line(d.at(from, out), d.at(to, out));
    // The tick moves by the same amount along the side and outwards, which gives the slant of 45
    // degrees.
    const double tick = kTick * d.px;
    b.lines(Part::Room, pen);
    // Slanted ticks, as on drawings.
    for (double t : ticks) b.line(d.at(t - tick, out - tick), d.at(t + tick, out + tick));
}

// The text centred at position along the side, just outside the lane's line.
void laneText(Builder& b, const Lanes& d, const Metrics& m, int lane, double along, std::string text) {
    // Clear of the ticks' outer ends.
    const Pt c = d.at(along, d.lane(lane) + kTick * d.px + m.height(Font::Plain) * 0.5);
    // Measured while the text is still whole, before it is moved into the operation. With ascent 8
    // and descent 2 the baseline falls 3 below the centre, so the glyph box reaches equally far to
    // both sides.
    const Pt offset{-m.advance(Font::Plain, text) / 2, m.ascent(Font::Plain) / 2 - m.descent(Font::Plain) / 2};
    b.turnedText(Part::Room, Font::Plain, kBlack, c, d.vertical(), offset, std::move(text));
}

// A room coordinate as a device position along a side, on x for the horizontal sides and on y for
// the vertical ones.
double along(const Placement& view, bool alongX, double mm) {
    return alongX ? view.origin.x + mm * view.scale : view.origin.y + mm * view.scale;
}

// The start walls' side: the chain in the first lane, the room's side in the second.
void chainSide(Builder& b, const Lanes& d, const Metrics& m, const Placement& view, const DimensionSide& side) {
    const bool alongX = !d.vertical();
    const int length = side.length;
    const double from = along(view, alongX, 0), to = along(view, alongX, length);
    // Device positions of the chain with the two walls added as ends. Chain values on or beyond a
    // wall are dropped, which avoids spans of zero length there.
    std::vector<double> points{from};
    for (int p : side.chain)
        if (p > 0 && p < length) points.push_back(along(view, alongX, p));
    points.push_back(to);
    double smallest = 1e18;
    // The chain must rise: two equal or falling positions make the smallest span zero or negative,
    // and the test below then leaves the whole chain out.
    for (std::size_t i = 1; i < points.size(); ++i) smallest = std::min(smallest, points[i] - points[i - 1]);
    // A chain of a single span repeats the side; a chain denser than a few pixels is a comb.
    if (points.size() > 2 && smallest >= 3 * d.px && points.size() < 4000) {
        ticked(b, d, 0, points, from, to);
        // Filtered just as the device positions were, so that index i means the same line in both
        // lists. In a side of 3000 with lines at 500 and 1700 the spans read 500, 1200 and 1300.
        std::vector<int> mm{0};
        for (int p : side.chain)
            if (p > 0 && p < length) mm.push_back(p);
        mm.push_back(length);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Taken from the millimetres and not from the device distance, so the figure carries
            // no rounding from the scale. A span too narrow for its figure keeps its ticks and
            // goes without a text.
            std::string text = std::to_string(mm[i] - mm[i - 1]);
            if (m.advance(Font::Plain, text) + 4 * d.px <= points[i] - points[i - 1])
                laneText(b, d, m, 0, (points[i] + points[i - 1]) / 2, std::move(text));
        }
    }
    // The full side is drawn even where the chain was left out, and it stays in the second lane
    // then, so the side's length does not jump as the scale changes.
    ticked(b, d, 1, {from, to}, from, to);
    laneText(b, d, m, 1, (from + to) / 2, estimate::metres(length) + std::string(t::kMetresUnit));
}

// The far side: a dimension for every distinct spacing.
void spacingSide(Builder& b, const Lanes& d, const Metrics& m, const Placement& view, const DimensionSide& side) {
    const std::vector<Dimension>& spacings = side.spacings;
    const bool alongX = !d.vertical();
    // The stretches taken in each of the two lanes, by lines and by texts.
    std::vector<Interval> used[2];
    const double pad = 5 * d.px;
    // The lines of all spacings are entered in the first lane before a text is placed. Otherwise
    // the text of an early spacing could be put over the line of one still to come.
    for (std::size_t i = 0; i < spacings.size(); ++i)
        used[0].push_back(
            {along(view, alongX, spacings[i].from) - pad, along(view, alongX, spacings[i].to) + pad, int(i)});
    // Compares strictly, so two stretches that just touch are both allowed.
    auto free = [&](int lane, double a, double b, int self) {
        for (const Interval& u : used[lane])
            if (u.owner != self && a < u.b && b > u.a) return false;
        return true;
    };
    for (std::size_t i = 0; i < spacings.size(); ++i) {
        const double a = along(view, alongX, spacings[i].from), e = along(view, alongX, spacings[i].to);
        const double w = m.advance(Font::Plain, spacings[i].text);
        // Inside, after the far end, before the near end.
        const double candidates[3] = {(a + e) / 2, e + pad + w / 2, a - pad - w / 2};
        // The text needs the padding at both ends to stand between the ticks: a text 20 wide with
        // a pad of 5 wants a span of at least 30.
        const bool inside = w + 2 * pad <= e - a;
        int lane = -1;
        // The place used if both lanes turn out to be full: just after the far end.
        double centre = candidates[1];
        // Tries the first lane, then the second, and stops at the first lane that gives the text a
        // place.
        for (int k = 0; k < 2 && lane < 0; ++k) {
            if (k == 1) {
                // Its line leaves the first lane for the second.
                std::erase_if(used[0], [&](const Interval& u) { return u.owner == int(i); });
                // In the second lane the line itself has to find space too, since just the first
                // lane was filled in beforehand.
                if (!free(1, a - pad, e + pad, int(i))) continue;
                used[1].push_back({a - pad, e + pad, int(i)});
            }
            // A text that fits inside its span is accepted without a test, because its stretch
            // lies within the one already checked or reserved for the line.
            for (int c = inside ? 0 : 1; c < 3; ++c) {
                const double lo = candidates[c] - w / 2 - pad, hi = candidates[c] + w / 2 + pad;
                if (c > 0 && !free(k, lo, hi, int(i))) continue;
                lane = k;
                centre = candidates[c];
                used[k].push_back({lo, hi, int(i)});
                break;
            }
        }
        // No place was free, but the spacing is still drawn, in the second lane, so that a
        // distinct spacing is not lost from the plan.
        if (lane < 0) lane = 1;
        // A text beside its span gets the line drawn out under it, to show which ticks it belongs
        // to. For a span from 100 to 110, a text 20 wide and a pad of 5, the centre is 125 and the
        // line runs from 100 to 135.
        const double lineFrom = std::min(a, centre - w / 2), lineTo = std::max(e, centre + w / 2);
        ticked(b, d, lane, {a, e}, inside ? a : lineFrom, inside ? e : lineTo);
        laneText(b, d, m, lane, centre, spacings[i].text);
    }
}

void wallLetter(Builder& b, const Lanes& d, const Metrics& m, double at, const std::string& letter) {
    const double r = d.fh * 0.6;
    // The centre lies 4.5 font heights out and the circle reaches 5.1, which stays inside the 5.5
    // that dimensionMargin() sets aside. Changing the lanes or the radius means checking that sum
    // again.
    const Pt c = d.at(at, d.lane(2) + r - d.fh * 0.3);
    // The white circle comes before the letter, since later operations are painted over earlier
    // ones.
    b.ellipse(Part::Room, plainPen(kBlack, 1.0 * d.px), solid(kWhite), c, r);
    b.text(Part::Room, Font::Bold, kBlack,
           {c.x - m.advance(Font::Bold, letter) / 2, c.y + m.ascent(Font::Bold) / 2 - m.descent(Font::Bold) / 2},
           letter);
}

// An outline's walls: each its length on a dimension line just outside it, and its number in a
// circle beyond, as the rectangle's letters stand beyond its sides.
void wallDimensions(Builder& b, const Scene& scene, const Placement& view, const Metrics& m, double px) {
    const double fh = m.height(Font::Plain);
    const Pen pen = plainPen(kBlack, 0.75 * px);
    const double out = fh * kLaneGap, tick = kTick * px;
    // Each wall is dimensioned on its own from the scene's ready texts; there are no lanes and no
    // search for free space, unlike on a rectangle's sides.
    for (const OutlineWall& w : scene.walls) {
        const Pt o{double(w.outX), double(w.outY)};
        const Pt a = toDevice(view, w.a.x, w.a.y), e = toDevice(view, w.b.x, w.b.y);
        const Pt la = a + o * out, le = e + o * out;
        b.lines(Part::Room, pen);
        b.line(la, le);
        b.lines(Part::Room, pen);
        // The ticks run from upper left to lower right on every wall, whichever way it faces.
        for (const Pt t : {la, le}) b.line(t - Pt{tick, tick}, t + Pt{tick, tick});
        // A wall whose outward direction has an x part runs up and down, so its text is turned.
        const bool vertical = w.outX != 0;
        const Pt mid = (la + le) * 0.5;
        const Pt c = mid + o * (tick + fh * 0.5);
        const Pt offset{-m.advance(Font::Plain, w.length) / 2, m.ascent(Font::Plain) / 2 - m.descent(Font::Plain) / 2};
        b.turnedText(Part::Room, Font::Plain, kBlack, c, vertical, offset, w.length);
        const double r = fh * 0.6;
        // The circle's centre is 2.3 font heights beyond the dimension line, which leaves the text
        // between the line and the circle.
        const Pt n = mid + o * (fh * (kLaneStep) + r);
        b.ellipse(Part::Room, plainPen(kBlack, 1.0 * px), solid(kWhite), n, r);
        b.text(Part::Room, Font::Bold, kBlack,
               {n.x - m.advance(Font::Bold, w.number) / 2, n.y + m.ascent(Font::Bold) / 2 - m.descent(Font::Bold) / 2},
               w.number);
    }
}

void dimensions(Builder& b, const Scene& scene, const Placement& view, const Metrics& m, double px) {
    // A room given by an outline has its walls dimensioned one by one; the code below serves the
    // plain rectangle.
    if (!scene.walls.empty()) return wallDimensions(b, scene, view, m, px);
    const layout::Room& room = scene.layout().input.room;
    const R r = R::corners(toDevice(view, 0, 0), toDevice(view, room.length, room.width));
    const double fh = m.height(Font::Plain);
    // The scene's dimensions and wall letters are indexed clockwise from the top: 0 top, 1 right,
    // 2 bottom, 3 left. The start walls' sides get the chain and the far ones the distinct
    // spacings.
    chainSide(b, {Side::Top, r, fh, px}, m, view, scene.dimensions[0]);
    chainSide(b, {Side::Left, r, fh, px}, m, view, scene.dimensions[3]);
    spacingSide(b, {Side::Bottom, r, fh, px}, m, view, scene.dimensions[2]);
    spacingSide(b, {Side::Right, r, fh, px}, m, view, scene.dimensions[1]);
    wallLetter(b, {Side::Top, r, fh, px}, m, r.center().x, scene.wallLetters[0]);
    wallLetter(b, {Side::Right, r, fh, px}, m, r.center().y, scene.wallLetters[1]);
    wallLetter(b, {Side::Bottom, r, fh, px}, m, r.center().x, scene.wallLetters[2]);
    wallLetter(b, {Side::Left, r, fh, px}, m, r.center().y, scene.wallLetters[3]);
}

// ---- marks -------------------------------------------------------------------------------------

// Labels placed so far and the lines they must not cover (device rectangles).
struct LabelPlacer {
    // Grows with each label written, so the order in which marks are offered decides which of them
    // get a place.
    std::vector<R> taken;
    R bounds;  // the room
    // An outline's corners on the device: a label stands inside it (its walls are taken).
    std::vector<Pt> outline;
    bool free(const R& r) const {
        if (!bounds.contains(r)) return false;
        // Testing the centre is enough: a label whose centre is inside and which meets none of the
        // walls in taken cannot reach outside.
        if (!outline.empty() && !insideDevice(r.center())) return false;
        for (const R& t : taken)
            if (t.intersects(r)) return false;
        return true;
    }
    // Counts the outline's edges crossed by a ray to the right of the point; an odd number means
    // inside. The y test comes first and holds just for edges whose ends differ in y, so the
    // division is by a value other than zero.
    bool insideDevice(Pt p) const {
        bool inside = false;
        for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
            const Pt a = outline[i], b = outline[(i + 1) % n];
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
        return inside;
    }
};

// What the label helpers share: the metrics, the colour painted behind a text and the size of a
// pixel.
struct MarkStyle {
    const Metrics& m;
    Rgb background;
    double px;
};

// A label of text along a horizontal or vertical device segment, offset to one side; tries the
// places in order and writes it at the first free one. Returns whether it was written.
bool placeAlong(Builder& b, LabelPlacer& placer, const MarkStyle& st, Part part, Pt a, Pt e, double offset,
                const std::string& text, Rgb colour, std::initializer_list<double> fractions) {
    // The longer extent decides the direction, so the ends may be given in either order.
    const bool vertical = std::abs(e.x - a.x) < std::abs(e.y - a.y);
    const double length = vertical ? std::abs(e.y - a.y) : std::abs(e.x - a.x);
    // The box has one pixel of air at each end of the text.
    const double w = st.m.advance(Font::Mark, text) + 2 * st.px, h = st.m.height(Font::Mark);
    // A label longer than its piece is given up at once, with a further two pixels kept in hand;
    // it would otherwise seem to name the neighbour as well.
    if (w + 2 * st.px > length) return false;
    for (double f : fractions) {
        // Above or to the left is tried first, then the other side, before moving on to the next
        // fraction.
        for (double side : {-1.0, 1.0}) {
            const Pt c = a + (e - a) * f;
            R r;
            if (vertical) {
                const double x = c.x + side * (offset + h / 2);
                // Width and height change places, because the text will be turned a quarter.
                r = R{x - h / 2, c.y - w / 2, h, w};
            } else {
                const double y = c.y + side * (offset + h / 2);
                r = R{c.x - w / 2, y - h / 2, w, h};
            }
            // The place is entered as taken before drawing, so later labels keep off it. The
            // background then clears whatever lies beneath the text.
            if (!placer.free(r)) continue;
            placer.taken.push_back(r);
            b.fill(part, r, st.background);
            b.turnedText(part, Font::Mark, colour, r.center(), vertical,
                         {-(w - 2 * st.px) / 2, st.m.ascent(Font::Mark) / 2 - st.m.descent(Font::Mark) / 2}, text);
            return true;
        }
    }
    return false;
}

bool placeInside(Builder& b, LabelPlacer& placer, const MarkStyle& st, const R& piece, const std::string& text,
                 Rgb colour) {
    const double w = st.m.advance(Font::Mark, text) + 2 * st.px, h = st.m.height(Font::Mark);
    // Needs two pixels of the piece visible around the label on each side, so the label still
    // reads as lying inside it.
    if (w + 4 * st.px > piece.w || h + 4 * st.px > piece.h) return false;
    // The middle first, then shifted by a fifth of the piece up, down, left and right. The first
    // free place wins.
    for (Pt f : {Pt{0.5, 0.5}, Pt{0.5, 0.3}, Pt{0.5, 0.7}, Pt{0.3, 0.5}, Pt{0.7, 0.5}}) {
        const Pt c{piece.left() + piece.w * f.x, piece.top() + piece.h * f.y};
        const R r{c.x - w / 2, c.y - h / 2, w, h};
        if (!piece.contains(r) || !placer.free(r)) continue;
        placer.taken.push_back(r);
        b.fill(Part::Sheet, r, st.background);
        b.text(Part::Sheet, Font::Mark, colour,
               {r.left() + st.px, c.y + st.m.ascent(Font::Mark) / 2 - st.m.descent(Font::Mark) / 2}, text);
        return true;
    }
    return false;
}

void marks(Builder& b, const Scene& scene, const Placement& view, const Box& visible, const Layers& layers,
           const Metrics& m, const layout::PieceMarks* given) {
    const layout::Layout& l = scene.layout();
    const double px = b.f.px;
    // Marks are placed first come, first served: pieces a little beyond the visible part take
    // part too, so that a mark at its edge lands as it does in the whole drawing.
    RoomBox box = visibleBox(view, visible, l.input.room);
    // 300 pixels turned into millimetres: at a scale of 0.1 with px = 1 the box grows by 3000 mm
    // each way. The low ends stop at the start walls.
    const double wider = 300 * px / view.scale;
    box = {std::max(0.0, box.x0 - wider), std::max(0.0, box.y0 - wider), box.x1 + wider, box.y1 + wider};
    // No piece is long enough on this scale for a mark: nothing to work out.
    const double longest =
        std::max({double(layout::kSheetLength), double(l.mainProfile.barLength), double(l.guideProfile.barLength)}) *
        view.scale;
    // Leaves before the marks are fetched from the scene, so a plan too small for labels does not
    // pay for them.
    if (longest < m.advance(Font::Mark, "П00") * 1.5) return;
    const layout::PieceMarks& marks = given ? *given : scene.marks();
    const R roomRect = R::corners(toDevice(view, 0, 0), toDevice(view, l.input.room.length, l.input.room.width));
    LabelPlacer placer;
    // Two pixels in from the room's edge, so that a label's background does not eat into the
    // frame.
    placer.bounds = roomRect.adjusted(2 * px, 2 * px, -2 * px, -2 * px);
    for (std::size_t i = 0, n = scene.outline.size(); i < n; ++i) {
        const layout::Point& a = scene.outline[i];
        const layout::Point& e = scene.outline[(i + 1) % n];
        placer.outline.push_back(toDevice(view, a.x, a.y));
        // A wall along an axis has no thickness and would block nothing, so it is widened by two
        // pixels to each side. normalized() has to come first: a wall running left or up has a
        // negative extent, and the same offsets would shorten it.
        placer.taken.push_back(R::corners(toDevice(view, a.x, a.y), toDevice(view, e.x, e.y))
                                   .normalized()
                                   .adjusted(-2 * px, -2 * px, 2 * px, 2 * px));
    }
    // The background imitates what lies under a label: the sheets' colour where they are shown,
    // white paper where not.
    const MarkStyle st{m, layers.sheets ? partStyle(Part::Sheet).colour : kWhite, px};
    // The profiles' lines are kept clear, so a mark never hides one.
    auto keepClear = [&](Range range) {
        // Lines outside the widened box are skipped, as every entry in taken is compared with each
        // label tried later.
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Primitive& s = scene.items[i];
            if (!box.meets(s)) continue;
            const Pt a = toDevice(view, s.x0, s.y0), e = toDevice(view, s.x1, s.y1);
            placer.taken.push_back(R::corners(a, e).normalized().adjusted(-2 * px, -2 * px, 2 * px, 2 * px));
        }
    };
    keepClear(scene.mains);
    keepClear(scene.rows);
    // Applies to the outline's walls and the profile lines together. Past this number no marks are
    // written, since a free place is found by going through the whole list.
    if (placer.taken.size() > 3000) return;  // too many lines on screen for marks between them
    const double markerRoom = 4 * px;
    const Rgb profile = partStyle(Part::Main).colour, dark{0x30, 0x30, 0x30};
    // The mains and rows, at their start ends.
    auto lineMarks = [&](Range range, Part part, auto mark) {
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Primitive& s = scene.items[i];
            if (!box.meets(s)) continue;
            const Pt a = toDevice(view, s.x0, s.y0), e = toDevice(view, s.x1, s.y1);
            const Pt end =
                a + (e - a) * std::min(0.5, m.height(Font::Mark) * 3 / std::max(1.0, std::hypot(e.x - a.x, e.y - a.y)));
            // The segment handed over is twice as long as that stretch, so its middle, the one
            // fraction tried, is the point just found. It does not pass the line's end, as the
            // point is at most halfway.
            placeAlong(b, placer, st, part, a, end * 2 - a, markerRoom, mark(s.index), kBlack, {0.5});
        }
    };
    // Whole lines are marked before the pieces, and so have first claim on the space.
    lineMarks(scene.mains, Part::Main, layout::mainMark);
    lineMarks(scene.rows, Part::Insert, layout::rowMark);
    // Shared by guides, main pieces, sheets and inserts in that order. If it runs out, the inserts
    // lose their marks first.
    std::size_t budget = 4000;  // labels tried: a zoomed-in window never needs more
    auto pieceMarks = [&](Range range, Part part, const std::vector<std::string>& texts, double offset, Rgb colour,
                          std::initializer_list<double> fractions) {
        for (std::size_t i = range.begin; i < range.end && budget; ++i) {
            const Primitive& s = scene.items[i];
            if (!box.meets(s)) continue;
            // Spent on pieces that pass the box test, whether or not their label finds a place.
            --budget;
            placeAlong(b, placer, st, part, toDevice(view, s.x0, s.y0), toDevice(view, s.x1, s.y1), offset,
                       texts[std::size_t(s.index)], colour, fractions);
        }
    };
    // Guides try three places; the middle comes first, then places nearer the ends.
    pieceMarks(scene.guides, Part::Guide, marks.guides, 3 * px, kBlack, {0.5, 0.3, 0.7});
    pieceMarks(scene.mainPieces, Part::Main, marks.mainPieces, markerRoom, profile, {0.5, 0.35, 0.65});
    if (layers.sheets) {
        for (std::size_t i = scene.sheets.begin; i < scene.sheets.end && budget; ++i) {
            const Primitive& r = scene.items[i];
            if (!box.overlaps(r)) continue;
            --budget;
            placeInside(b, placer, st, R::corners(toDevice(view, r.x0, r.y0), toDevice(view, r.x1, r.y1)),
                        marks.sheetPieces[std::size_t(r.index)], dark);
        }
    }
    // Inserts come last and try just their middle, so they fill what space the other marks have
    // left.
    pieceMarks(scene.inserts, Part::Insert, marks.inserts, markerRoom, profile, {0.5});
}

}  // namespace

// The space needed on each side of the room: two lanes and the zone of the letters, 5.5 font
// heights in all, so 55 units for a font 10 high.
double dimensionMargin(double fontHeight) { return fontHeight * (kLaneGap + 2 * kLaneStep + kLetterZone); }

Placement fitPlacement(const layout::Room& room, const Box& target, double fontHeight) {
    const double margin = dimensionMargin(fontHeight);
    const R t{target.x0, target.y0, target.x1 - target.x0, target.y1 - target.y0};
    const R inner = t.adjusted(margin, margin, -margin, -margin);
    Placement view;
    // With no room or no space inside the margins the placement is returned as it was constructed.
    // This also keeps the divisions below from meeting a zero side.
    if (room.length <= 0 || room.width <= 0 || inner.w <= 0 || inner.h <= 0) return view;
    // The tighter direction decides. A room of 5000 by 3000 in a space of 1000 by 500 gets
    // min(0.2, 0.1667) = 0.1667, and is then about 833 wide and centred with 83 free at either
    // side.
    view.scale = std::min(inner.w / room.length, inner.h / room.width);
    const double w = room.length * view.scale, h = room.width * view.scale;
    view.origin = {inner.center().x - w / 2, inner.center().y - h / 2};
    return view;
}

bool sheetsTooDense(const layout::Layout& l, double scale) {
    // A cut line every few pixels is no longer readable.
    return l.sheetPieces.size() > 4000 || double(layout::kSheetWidth) * scale < 6.0;
}

void composePlan(Frame& frame, const Scene& scene, const Placement& view, const Layers& layers, const Metrics& m,
                 const Box& device, const layout::PieceMarks* given) {
    const layout::Layout& l = scene.layout();
    const double px = frame.px;
    // Culling works in room millimetres; an empty visible part means the whole room.
    const RoomBox box = visibleBox(view, view.visible, l.input.room);
    const std::vector<Primitive>& items = scene.items;
    Builder b{frame, true};

    const R roomRect = R::corners(toDevice(view, 0, 0), toDevice(view, l.input.room.length, l.input.room.width));
    // An outline's corners on the device: its fill and its walls follow it, never its bounds.
    std::vector<Pt> corners;
    for (const layout::Point& p : scene.outline) corners.push_back(toDevice(view, p.x, p.y));
    // The pieces tile the room: one fill; their cut lines go over the frame, since most of
    // them lie on a profile by design.
    if (layers.sheets) {
        // For an outline the fill has to be a polygon, as the bounding rectangle would also colour
        // the parts cut out of the room.
        if (corners.empty()) b.fill(Part::Sheet, roomRect, partStyle(Part::Sheet).colour);
        else b.polygon(Part::Sheet, Pen{partStyle(Part::Sheet).colour, 0, true}, solid(partStyle(Part::Sheet).colour),
                       corners);
    }

    // Draws a range of primitives as one batch. The test passed as keep comes on top of the
    // culling by the visible box.
    auto segments = [&](Range range, Part part, const Pen& pen, auto keep) {
        b.lines(part, pen);
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Primitive& s = items[i];
            if (box.meets(s) && keep(s)) b.line(toDevice(view, s.x0, s.y0), toDevice(view, s.x1, s.y1));
        }
        // A batch from which everything was culled is taken back. It added no points, so the
        // indexing of the others is unaffected.
        if (frame.ops.back().count == 0) frame.ops.pop_back();
    };
    const auto all = [](const Primitive&) { return true; };
    // Inserts; where the gaps at the mains are under a pixel, each row is one line.
    const Pen insertPen = thinned(partPen(Part::Insert, px), l.carryingSpacing * view.scale);
    // At this scale the gaps between a row's inserts cannot be seen, and one line for the row
    // looks the same with far fewer points. Below, an insert shorter than half a unit is skipped;
    // one of the two differences is zero for a piece along an axis, so their sum is its length.
    if (60.0 * view.scale < px) segments(scene.rows, Part::Insert, insertPen, all);
    else
        segments(scene.inserts, Part::Insert, insertPen,
                 [&](const Primitive& s) { return ((s.x1 - s.x0) + (s.y1 - s.y0)) * view.scale >= 0.5; });
    // Drawn after the inserts, and the guides after these, so the carrying lines stay unbroken
    // where they cross.
    segments(scene.mains, Part::Main, thinned(partPen(Part::Main, px), l.mainSpacing * view.scale), all);
    segments(scene.guides, Part::Guide, partPen(Part::Guide, px), all);

    if (layers.sheets && (l.sheetPieces.empty() || l.sheetPieces.front().width * view.scale >= 2 * px)) {
        // Culled by their pieces, as the pieces' far edges they are.
        segments(scene.cutLines, Part::CutLine, partPen(Part::CutLine, px), [&](const Primitive& s) {
            // A cut line's index counts from the start of the sheets' range, hence the sum. The
            // line has to pass both tests, its own and that of its piece.
            return box.overlaps(items[scene.sheets.begin + std::size_t(s.index)]);
        });
    }
    // The room's outline goes over the profiles and the cut lines, with an empty brush so that it
    // covers just the edge.
    if (corners.empty()) b.rect(Part::Room, partPen(Part::Room, px), Brush{}, roomRect);
    else b.polygon(Part::Room, partPen(Part::Room, px), Brush{}, corners);

    // Markers: only while neighbours stay a few pixels apart.
    auto markerSize = [&](double pitch) { return std::min(6.0 * px, pitch * view.scale * 0.3); };
    auto inView = [&](Range range) {
        // A marker is culled by its centre, so one whose centre lies just outside the visible part
        // is left out whole.
        std::vector<Pt> centres;
        for (std::size_t i = range.begin; i < range.end; ++i)
            if (box.holds(items[i].x0, items[i].y0)) centres.push_back(toDevice(view, items[i].x0, items[i].y0));
        return centres;
    };
    if (scene.connectorPitch * view.scale >= kMinMarkerGap * px && !scene.connectors.empty())
        markers(b, Part::Connector, markerSize(scene.connectorPitch), inView(scene.connectors));
    if (scene.hangerPitch * view.scale >= kMinMarkerGap * px && !scene.hangers.empty())
        markers(b, Part::Hanger, markerSize(scene.hangerPitch), inView(scene.hangers));
    // Joints get a larger cross, at least three pixels, since thin lines are harder to see than a
    // filled marker.
    if (l.mainSpacing * view.scale >= kMinMarkerGap * px && !scene.joints.empty())
        markers(b, Part::Joint, std::max(markerSize(double(l.mainSpacing)) * 1.5, 3 * px), inView(scene.joints));

    // Dowels: short ticks from the wall into the room, while they stay a few pixels apart.
    if (!scene.dowels.empty() && 300.0 * view.scale >= kMinMarkerGap * px) {
        const double tick = 5 * px;
        b.lines(Part::Dowel, partPen(Part::Dowel, px));
        for (std::size_t i = scene.dowels.begin; i < scene.dowels.end; ++i) {
            const Primitive& d = items[i];
            // For a dowel x1 and y1 hold the direction into the room, not an end point. That is
            // why it is culled by its position alone and not with meets().
            if (!box.holds(d.x0, d.y0)) continue;
            const Pt c = toDevice(view, d.x0, d.y0);
            b.line(c, c + Pt{d.x1 * tick, d.y1 * tick});
        }
        if (frame.ops.back().count == 0) frame.ops.pop_back();
    }

    // The marks go over the drawing, because their backgrounds must cover it. The device box
    // stands in where the placement names no visible part.
    if (layers.marks) marks(b, scene, view, view.visible.empty() ? device : view.visible, layers, m, given);
    if (layers.dimensions) {
        // An outline's start corner is marked where it is one of its corners.
        if (originLabel(scene) != OriginLabel::None) b.triangle(Part::Origin, roomRect.topLeft(), std::max(6 * px, m.height(Font::Plain) * 0.9));
        // Last of all, and outside the room; the start corner's triangle is put down before it.
        dimensions(b, scene, view, m, px);
    }
}

namespace {

// The parts in the order of their numbers, without those that the plan does not show. Measuring
// and drawing both go through this list, so they agree on what is in it.
std::vector<Part> legendParts(bool withSheets, OriginLabel origin) {
    std::vector<Part> parts;
    for (int i = 0; i < kPartCount; ++i) {
        const Part part = Part(i);
        if (!withSheets && (part == Part::Sheet || part == Part::CutLine)) continue;
        if (part == Part::Origin && origin == OriginLabel::None) continue;
        parts.push_back(part);
    }
    return parts;
}

// Items left to right, wrapping at width; calls place(part, name, topLeft) for each, returns the
// height.
template <class Place>
double flowLegend(const Metrics& m, double width, bool withSheets, OriginLabel origin, Place place) {
    const double fh = m.height(Font::Plain);
    // Line height, width of the key and the gap between items follow the font, and composeLegend()
    // repeats the first two; they must be changed together.
    const double line = fh * 1.3, key = fh * 1.6, gap = fh * 1.2;
    double x = 0, y = 0;
    for (Part part : legendParts(withSheets, origin)) {
        std::string name = partLabel(part, origin == OriginLabel::Coordinates);
        const double w = key + fh * 0.5 + m.advance(Font::Plain, name);
        // An item at the start of a line is not wrapped even if it is too wide, or it would leave
        // an empty line behind. With a width of 200 and items 71 wide with gaps of 12, two fit and
        // the third, from 166 to 237, moves down.
        if (x > 0 && x + w > width) {
            x = 0;
            y += line;
        }
        place(part, std::move(name), Pt{x, y});
        x += w + gap;
    }
    return y + line;
}

}  // namespace

// A rectangular room names its start corner by the walls' letters. An outline names it by
// coordinates, and just when the point (0, 0) is one of its corners; otherwise there is nothing to
// point at.
OriginLabel originLabel(const Scene& scene) {
    if (scene.outline.empty()) return OriginLabel::Letters;
    const bool corner =
        std::find(scene.outline.begin(), scene.outline.end(), layout::Point{0, 0}) != scene.outline.end();
    return corner ? OriginLabel::Coordinates : OriginLabel::None;
}

// Runs the same flow with a callback that draws nothing, so the height cannot differ from what
// composeLegend() takes up.
double legendHeight(const Metrics& m, double width, bool withSheets, OriginLabel origin) {
    return flowLegend(m, width, withSheets, origin, [](Part, std::string, Pt) {});
}

double composeLegend(Frame& frame, const Box& area, bool withSheets, const Metrics& m, OriginLabel origin) {
    const double px = frame.px;
    const double fh = m.height(Font::Plain);
    const double line = fh * 1.3, key = fh * 1.6;
    Builder b{frame, true};
    // Uses the area's left, top and width; its height is not checked. The return value tells the
    // caller where to go on below.
    return flowLegend(m, area.x1 - area.x0, withSheets, origin, [&](Part part, std::string name, Pt at) {
        const Pt topLeft = Pt{area.x0, area.y0} + at;
        const double y = topLeft.y;
        const Pt mid{topLeft.x + key / 2, y + line / 2};
        // Marker size is bounded by the font as well, so that a key stays within its line when
        // pixels are large against the text.
        const double size = std::min(6.0 * px, fh * 0.6);
        switch (part) {
        case Part::Sheet:
            // The swatch shows two things at once, the sheets' colour and, as its border, the pen
            // of the cut lines.
            b.rect(part, partPen(Part::CutLine, px), solid(partStyle(part).colour),
                   {topLeft.x, y + line * 0.15, key, line * 0.7});
            break;
        case Part::Connector:
        case Part::Hanger:
        case Part::Joint: {
            markers(b, part, part == Part::Joint ? std::max(size * 1.5, 3 * px) : size, {mid});
            break;
        }
        case Part::Dowel: {
            // Dowels are shown as on the plan, as ticks five pixels long standing on a piece of
            // guide; alone they would be hard to recognise.
            b.lines(Part::Guide, partPen(Part::Guide, px));
            b.line({topLeft.x, mid.y}, {topLeft.x + key, mid.y});
            for (double f : {0.25, 0.75}) {
                b.lines(part, partPen(Part::Dowel, px));
                b.line({topLeft.x + key * f, mid.y}, {topLeft.x + key * f, mid.y + 5 * px});
            }
            break;
        }
        case Part::Origin: {
            // Takes the smaller of the two limits, 0.91 and 0.96 of the font height, so the
            // triangle fits both the line and the key.
            const double s = std::min(line * 0.7, key * 0.6);
            b.triangle(part, {topLeft.x + key / 2 - s / 2, mid.y - s / 2}, s);
            break;
        }
        default:
            b.lines(part, partPen(part, px));
            b.line({topLeft.x, mid.y}, {topLeft.x + key, mid.y});
        }
        b.text(part, Font::Plain, kBlack,
               {topLeft.x + key + fh * 0.5, mid.y + m.ascent(Font::Plain) / 2 - m.descent(Font::Plain) / 2},
               std::move(name));
    });
}

double scaleBarHeight(double fontHeight) { return fontHeight * 2.6; }

double composeScaleBar(Frame& frame, const Placement& view, const Box& area, const Metrics& m) {
    const double px = frame.px;
    const double fh = m.height(Font::Plain);
    const double height = scaleBarHeight(fh);
    // Without a scale nothing can be drawn, but the height is still returned, so the layout around
    // the bar does not shift.
    if (view.scale <= 0) return height;
    // The roundest length (1, 2 or 5 times a power of ten, mm) about a fifth of the area wide.
    const double want = std::max(100 * px, (area.x1 - area.x0) / 5) / view.scale;
    // The power of ten below the wanted length, raised by the largest factor that still fits: 1333
    // gives 1000, and 700 gives 100 and then 500. The factor 10 matters just where rounding in the
    // logarithm lands one power too low.
    double length = std::pow(10.0, std::floor(std::log10(want)));
    for (double f : {2.0, 5.0, 10.0})
        if (length * f <= want) length = std::pow(10.0, std::floor(std::log10(want))) * f;
    // At least 10 mm, so that the label stays a whole number of millimetres.
    length = std::max(length, 10.0);
    const double w = length * view.scale, h = fh * 0.45;
    const std::string label(t::kScale);
    const double x0 = area.x0 + m.advance(Font::Plain, label) + fh;
    const double y0 = area.y0 + fh * 0.5;
    Builder b{frame, true};
    b.text(Part::Room, Font::Plain, kBlack,
           {area.x0, y0 + h / 2 + m.ascent(Font::Plain) / 2 - m.descent(Font::Plain) / 2}, label);
    const Pen pen = plainPen(kBlack, 0.75 * px);
    // Four quarters, black first. All have the border, so the white ones remain visible on white
    // paper.
    for (int i = 0; i < 4; ++i) b.rect(Part::Room, pen, solid(i % 2 ? kWhite : kBlack), {x0 + w * i / 4, y0, w / 4, h});
    const std::int64_t mm = std::llround(length);
    // Lengths from 1000 mm up are labelled in metres, shorter ones in millimetres.
    const std::string end = mm >= 1000 ? estimate::metres(mm) + std::string(t::kMetresUnit)
                                       : std::to_string(mm) + std::string(t::kMillimetresUnit);
    const double base = y0 + h + m.ascent(Font::Plain) + 1 * px;
    // The zero is centred on the bar's left end and the length on its right end, so half of each
    // text reaches past the bar.
    b.text(Part::Room, Font::Plain, kBlack, {x0 - m.advance(Font::Plain, "0") / 2, base}, "0");
    b.text(Part::Room, Font::Plain, kBlack, {x0 + w - m.advance(Font::Plain, end) / 2, base}, end);
    return height;
}

namespace {

// Box holds two corners and R a corner and a size; these two convert where a public function takes
// or is given a Box.
Box box(const R& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
R rect(const Box& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

}  // namespace

Placement planWithLegendPlacement(const Scene& scene, const Box& area, const Metrics& m, Layers& layers,
                                  bool dropDenseSheets) {
    const layout::Layout& l = scene.layout();
    const double fh = m.height(Font::Plain);
    const double margin = dimensionMargin(fh);
    const R a = rect(area);
    // At least 1, so the legend's flow gets a positive width in a very narrow area; its items then
    // stand one to a line.
    const double legendWidth = std::max(1.0, a.w - 2 * margin);
    const double bar = scaleBarHeight(fh);
    double legend = legendHeight(m, legendWidth, layers.sheets, originLabel(scene));
    // The legend's height does not depend on the plan's scale, so a single pass is enough: take
    // legend and bar off the bottom, then fit the room in the rest.
    Placement view = fitPlacement(l.input.room, box(a.adjusted(0, 0, 0, -legend - bar)), fh);
    if (dropDenseSheets && layers.sheets && sheetsTooDense(l, view.scale)) {
        // Written back to the caller's layers, so that plan and legend are drawn without sheets
        // too. The shorter legend leaves more space, hence the second fit; density is not tested
        // again, so the choice cannot flip back.
        layers.sheets = false;
        legend = legendHeight(m, legendWidth, false, originLabel(scene));
        view = fitPlacement(l.input.room, box(a.adjusted(0, 0, 0, -legend - bar)), fh);
    }
    // The room at the top of the area, the legend right under its dimension lines.
    view.origin.y = a.top() + margin;
    return view;
}

Placement composePlanWithLegend(Frame& frame, const Scene& scene, const Box& area, Layers layers,
                                bool dropDenseSheets, const Metrics& m, const Box& device) {
    // The local copy of layers may lose its sheets here, so this has to come before anything is
    // drawn from it.
    const Placement view = planWithLegendPlacement(scene, area, m, layers, dropDenseSheets);
    const double fh = m.height(Font::Plain);
    const double margin = dimensionMargin(fh);
    const R a = rect(area);
    // Must be the same formula as in planWithLegendPlacement(), or the legend would wrap
    // differently from the height that was set aside for it.
    const double legendWidth = std::max(1.0, a.w - 2 * margin);
    composePlan(frame, scene, view, layers, m, device);
    // The legend starts one margin below the room, clear of the bottom dimensions, and the scale
    // bar follows at the height the legend reports.
    const double roomBottom = toDevice(view, 0, scene.layout().input.room.width).y;
    const double legend = composeLegend(
        frame, box(R{a.left() + margin, roomBottom + margin, legendWidth, a.h}), layers.sheets, m, originLabel(scene));
    composeScaleBar(frame, view, box(R{a.left() + margin, roomBottom + margin + legend, legendWidth, scaleBarHeight(fh)}),
                    m);
    return view;
}

// Breaks the title texts into lines at spaces, taking words for as long as they fit. Only the
// first text is bold, on all of its lines.
std::vector<TitleLine> wrappedTitle(const Scene& scene, const Metrics& m, double width) {
    std::vector<TitleLine> out;
    bool first = true;
    for (const std::string& text : scene.title) {
        const Font font = first ? Font::Bold : Font::Plain;
        std::string line;
        std::size_t from = 0;
        while (from < text.size()) {
            // Searching for a space byte is sound in UTF-8, where it cannot occur inside a longer
            // character.
            std::size_t to = text.find(' ', from);
            if (to == std::string::npos) to = text.size();
            const std::string word = text.substr(from, to - from);
            from = to + 1;
            // Two spaces in a row make an empty word; skipping it folds them into one.
            if (word.empty()) continue;
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A line that is still empty takes the word whatever its width, so a word wider than
            // the line stays whole and the loop still moves on.
            if (!line.empty() && m.advance(font, candidate) > width) {
                out.push_back({line, first});
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.empty()) out.push_back({line, first});
        first = false;
    }
    return out;
}

double titleHeight(const Scene& scene, const Metrics& m, double width) {
    const double fh = m.height(Font::Plain);
    // Counts bold lines at the plain font's height, as composeSheet() does when it steps down. Two
    // lines in a font 10 high take 25 and 6 of space below, 31 in all.
    return double(wrappedTitle(scene, m, width).size()) * fh * 1.25 + fh * 0.6;
}

void composeSheet(Frame& frame, const Scene& scene, const Box& area, const Layers& layers, const Metrics& m,
                  const Box& device) {
    const double fh = m.height(Font::Plain);
    const double inset = fh * 0.8;
    const R a = rect(area);
    const double width = a.w - 2 * inset;
    double y = a.top() + inset;
    // The title as the device writes text by default.
    Builder b{frame, false};
    for (TitleLine& line : wrappedTitle(scene, m, width)) {
        const Font font = line.bold ? Font::Bold : Font::Plain;
        // The line's top plus the ascent is the baseline that text() expects.
        b.text(Part::Room, font, kBlack, {a.left() + inset, y + m.ascent(font)}, std::move(line.text));
        y += fh * 1.25;
    }
    const double title = titleHeight(scene, m, width);
    // The title's height comes off the top and the plan takes the rest. Passing false keeps the
    // sheets even where they are dense, so the layers asked for are the ones drawn.
    composePlanWithLegend(frame, scene, box(a.adjusted(0, title, 0, 0)), layers, false, m, device);
}

Size pictureSize(const Scene& scene, const Layers& layers, const Metrics& m) {
    const layout::Room& room = scene.layout().input.room;
    constexpr double kLongSide = 1600;
    const double fh = m.height(Font::Plain);
    const double margin = dimensionMargin(fh);
    // The longer side with its margins fills 1600 units. With a font 20 high the margin is 110, so
    // a room of 6000 by 4000 gets 1380 / 6000 = 0.23 and is 920 high. The longer side must be
    // above zero, since it is the divisor.
    const double scale = (kLongSide - 2 * margin) / std::max(room.length, room.width);
    const double width = room.length * scale + 2 * margin;
    const double legend = legendHeight(m, width - 2 * margin, layers.sheets, originLabel(scene));
    // Takes off 0.8 of a font height on each side, the inset of composeSheet(), so the title wraps
    // here as it will when drawn.
    const double title = titleHeight(scene, m, width - 1.6 * fh);
    // The sum of what composeSheet() stacks: title, room, two margins, legend and scale bar.
    // Rounding up keeps the last fraction of a unit from being cut off.
    return {int(std::ceil(width)), int(std::ceil(title + room.width * scale + 2 * margin + legend + scaleBarHeight(fh)))};
}

}  // namespace plan
