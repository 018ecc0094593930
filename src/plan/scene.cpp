/*
 * Turns a layout into a scene, a flat list of primitives in room millimetres with one index range
 * per kind of part, plus the dimensions, wall labels and title that go round it. Drawing and hit
 * testing both work from that list, and a primitive's index leads back to its element in the
 * layout, which is how describe finds the details. A scene keeps a pointer to its layout instead
 * of a copy, so the layout must outlive it and stay unchanged while the scene is in use. sceneOf
 * keeps the last scene of each thread and rebuilds it when the layout's address or content hash
 * differs.
 */
#include "plan/scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "estimate/format.h"
#include "estimate/texts.h"
#include "layout/lists.h"

namespace plan {

namespace t = estimate::texts;

// The Okabe-Ito colours, picked so that neighbours also differ in lightness (grey print):
// guides black, mains dark blue, inserts light blue, sheets pale yellow with grey dashed cuts;
// the markers differ in shape as well: connectors vermillion squares, joints purple crosses,
// hangers yellow circles outlined in black. Widths in screen pixels: the walls' guides widest,
// the inserts thinner than the mains they hang from.
const PartStyle& partStyle(Part part) {
    // The entries stand in the numeric order of Part, since the value is the index; a part that is
    // added or moved needs its entry at the same place.
    static const std::array<PartStyle, kPartCount> styles = {{
        {{0xFF, 0xF5, 0xC8}, 1.0, false},  // Sheet
        {{0x00, 0x00, 0x00}, 3.0, false},  // Guide
        {{0x00, 0x72, 0xB2}, 2.0, false},  // Main
        {{0x56, 0xB4, 0xE9}, 1.5, false},  // Insert
        {{0xD5, 0x5E, 0x00}, 1.0, false},  // Connector
        {{0xF0, 0xE4, 0x42}, 1.0, false},  // Hanger
        {{0xCC, 0x79, 0xA7}, 1.0, false},  // Joint
        {{0x50, 0x50, 0x50}, 1.0, true},   // CutLine
        {{0x40, 0x40, 0x40}, 1.0, false},  // Room
        {{0x00, 0x00, 0x00}, 1.5, false},  // Dowel
        {{0x00, 0x00, 0x00}, 1.0, false},  // Origin
    }};
    return styles[std::size_t(part)];
}

std::string partLabel(Part part, bool outline) {
    switch (part) {
    case Part::Sheet: return std::string(t::kPartSheet);
    case Part::Guide: return std::string(t::kPartGuide);
    case Part::Main: return std::string(t::kPartMain);
    case Part::Insert: return std::string(t::kPartInsert);
    case Part::Connector: return std::string(t::kPartConnector);
    case Part::Hanger: return std::string(t::kPartHanger);
    case Part::Joint: return std::string(t::kPartJoint);
    case Part::CutLine: return std::string(t::kPartCutLine);
    case Part::Room: return std::string(t::kPartRoom);
    case Part::Dowel: return std::string(t::kPartDowel);
    case Part::Origin:
        if (outline) return std::string(t::kPartOriginOutline);
        // These two letters are the ones the Scene constructor puts first and last in wallLetters.
        return std::string(t::kPartOrigin) + std::string(layout::kWallLetters[0]) + std::string(t::kPartOriginAnd) +
               std::string(layout::kWallLetters[2]) + ")";
    }
    return {};
}

namespace {

bool mainsAlongX(const layout::Layout& l) { return l.input.settings.mains == layout::MainsDirection::AlongLength; }

// Spacing in mm between neighbouring markers along and across the mains.
double markerPitch(const layout::Layout& l, bool hangers) {
    // A single main has no neighbour across, so the huge value lets the spacing along the main
    // decide. With mains every 1200 and rows every 500 the connectors' pitch is 500.
    const double across = l.mains.size() > 1 ? double(l.mainSpacing) : 1e18;
    const double along = hangers ? double(l.input.settings.hangerSpacing) : double(l.carryingSpacing);
    return std::min(across, along);
}

// Positions of the lines crossing a side, in mm along it: the vertical lines (x) for the top and
// bottom, the horizontal ones (y) for the left and right.
std::vector<int> crossingLines(const layout::Layout& l, bool alongX) {
    const bool mainsX = mainsAlongX(l);
    std::vector<int> out;
    // Vertical lines are the rows when the mains run along x, else the mains.
    const std::vector<layout::Segment>& lines = (alongX == mainsX) ? l.rows : l.mains;
    out.reserve(lines.size());
    // A vertical line has one x and a horizontal line one y, so its start point is enough.
    for (const layout::Segment& s : lines) out.push_back(alongX ? s.a.x : s.a.y);
    std::sort(out.begin(), out.end());
    // Segments sharing a coordinate count as one line. unique removes only neighbouring
    // duplicates, so the sort must come first; distinctSpacings also relies on the rising order.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The chain's distinct spacings, each at its first place; the named spacing (c or b) is shown by
// its name where it lies between two lines.
std::vector<Dimension> distinctSpacings(const std::vector<int>& lines, int length, int named, std::string_view name) {
    std::vector<Dimension> out;
    if (lines.empty()) return out;
    std::vector<int> points;
    points.push_back(0);
    // Lines on or beyond a wall are left out, as the walls themselves stand in the chain as 0 and
    // length.
    for (int p : lines)
        if (p > 0 && p < length) points.push_back(p);
    points.push_back(length);
    bool namedBetween = false;
    for (std::size_t i = 2; i + 1 < points.size(); ++i)
        namedBetween = namedBetween || points[i] - points[i - 1] == named;
    std::vector<int> seen;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const int v = points[i] - points[i - 1];
        // A spacing already shown is skipped. If a wall gap equals the named spacing and comes
        // first, it is the one that carries the name, provided the spacing also occurs between two
        // lines.
        if (v <= 0 || std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
        seen.push_back(v);
        out.push_back({points[i - 1], points[i],
                       namedBetween && v == named ? std::string(name) + " = " + std::to_string(v) : std::to_string(v)});
    }
    return out;
}

void add(std::vector<Primitive>& items, Range& range, Shape shape, Part part, int index, double x0, double y0,
         double x1, double y1) {
    // The range opens at the first item and its end then follows the list: three items added after
    // eleven give 11 to 14. Items of one range must be added in one run, or the range would take
    // in other parts as well.
    if (range.empty()) range.begin = range.end = items.size();
    items.push_back({shape, part, index, x0, y0, x1, y1});
    range.end = items.size();
}

void addSegment(std::vector<Primitive>& items, Range& range, Part part, int index, const layout::Segment& s) {
    add(items, range, Shape::Line, part, index, s.a.x, s.a.y, s.b.x, s.b.y);
}

// The shoelace sum: twice the signed area, positive counter-clockwise with y up.
std::int64_t twiceSignedArea(const std::vector<layout::Point>& corners) {
    std::int64_t twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const layout::Point& p = corners[i];
        // The remainder closes the outline by joining the last corner to the first.
        const layout::Point& q = corners[(i + 1) % corners.size()];
        // The products are taken in 64 bits, as 100000 x 100000 mm already overflows an int.
        // Corners (0,0), (4,0), (4,3), (0,3) sum to 24, an area of 12.
        twice += std::int64_t(p.x) * q.y - std::int64_t(q.x) * p.y;
    }
    return twice;
}

}  // namespace

std::int64_t outlineArea(const std::vector<layout::Point>& corners) {
    // The corners may run either way round; the sign is dropped. The result is in square
    // millimetres.
    const std::int64_t twice = twiceSignedArea(corners);
    return (twice < 0 ? -twice : twice) / 2;
}

bool insideOutline(const std::vector<layout::Point>& corners, double x, double y) {
    // Walls must run along the axes. Each vertical wall to the right flips the answer if min <= y
    // < max; leaving out the upper end means that a corner shared by two stacked walls is counted
    // once. In a 4000 x 3000 room the point (1000, 1000) crosses only the wall at x = 4000, so it
    // is inside.
    bool inside = false;
    for (std::size_t i = 0, n = corners.size(); i < n; ++i) {
        const layout::Point& a = corners[i];
        const layout::Point& b = corners[(i + 1) % n];
        // On a wall counts as inside.
        if (a.x == b.x && x == a.x && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y)) return true;
        if (a.y == b.y && y == a.y && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x)) return true;
        // A ray to the right crosses the vertical walls beside it.
        if (a.x == b.x && x < a.x && (y >= std::min(a.y, b.y)) != (y >= std::max(a.y, b.y))) inside = !inside;
    }
    return inside;
}

// The segment must lie within a single wall, ends included; one that runs over two walls in line
// does not count. The direction of the segment and of the wall makes no difference.
bool onOutlineWall(const std::vector<layout::Point>& corners, const layout::Segment& s) {
    for (std::size_t i = 0, n = corners.size(); i < n; ++i) {
        const layout::Point& a = corners[i];
        const layout::Point& b = corners[(i + 1) % n];
        if (a.x == b.x && s.a.x == s.b.x && s.a.x == a.x && std::min(s.a.y, s.b.y) >= std::min(a.y, b.y) &&
            std::max(s.a.y, s.b.y) <= std::max(a.y, b.y))
            return true;
        if (a.y == b.y && s.a.y == s.b.y && s.a.y == a.y && std::min(s.a.x, s.b.x) >= std::min(a.x, b.x) &&
            std::max(s.a.x, s.b.x) <= std::max(a.x, b.x))
            return true;
    }
    return false;
}

std::vector<std::string> planTitleLines(const layout::Layout& l) {
    const layout::Input& in = l.input;
    const std::string_view base = in.base == layout::BaseCeiling::Concrete ? t::kBaseConcrete
                                  : in.base == layout::BaseCeiling::Wood   ? t::kBaseWood
                                                                           : t::kBaseNone;
    const std::string_view distance = in.distance == layout::Distance::Near  ? t::kDistanceNear
                                      : in.distance == layout::Distance::Far ? t::kDistanceFar
                                                                             : t::kDistanceNone;
    std::string hangers(l.springHangers ? t::kHangersSpring : t::kHangersDirect);
    // The rod length is named only for spring hangers, and only where it is above zero.
    if (l.springHangers && l.rods.length > 0) {
        hangers += ' ';
        hangers += std::to_string(l.rods.length);
        hangers += t::kMillimetresUnit;
    }
    const std::string c = std::to_string(l.mainSpacing), b = std::to_string(l.carryingSpacing);
    std::string heading(t::kTitleHeading);
    // An empty outline stands for a plain rectangle, for which length and width say everything.
    // Otherwise they are joined by the outline's true area, and the values go to fill in the order
    // length, width, area, c, b.
    if (in.outline.empty()) {
        heading += estimate::metres(in.room.length) + std::string(t::kTimes) + estimate::metres(in.room.width) +
                   std::string(t::kTitleCell) + c + "x" + b + std::string(t::kMillimetresUnit);
    } else {
        heading += estimate::fill(t::kTitleOutline, {estimate::metres(in.room.length), estimate::metres(in.room.width),
                                                     estimate::squareMetres(outlineArea(in.outline)), c, b});
    }
    std::string settings(t::kTitleBase);
    settings += std::string(base) + std::string(t::kTitleDistance) + std::string(distance) +
                std::string(t::kTitleMains) +
                std::string(in.settings.mains == layout::MainsDirection::AlongWidth ? t::kAlongWidth : t::kAlongLength) +
                std::string(t::kTitleEvery) + c + std::string(t::kTitleRows) + b + std::string(t::kTitleHangers) +
                hangers + std::string(t::kTitleNoFarther) + std::to_string(in.settings.hangerSpacing) +
                std::string(t::kTitleBars) + std::to_string(l.mainProfile.barLength) + std::string(t::kTitleEnd);
    return {heading, settings};
}

Scene::Scene(const layout::Layout& l) : layout_(&l) {
    const int L = l.input.room.length, W = l.input.room.width;
    // Each sheet piece counts three times, for its box and up to two cut lines. The sum only saves
    // reallocations; the vector can still grow beyond it.
    items.reserve(l.inserts.size() + l.rows.size() + l.mains.size() + l.guides.size() + 3 * l.sheetPieces.size() +
                  l.connectors.size() + l.hangers.size() + l.joints.size() + l.dowels.size() + 1);
    for (std::size_t i = 0; i < l.inserts.size(); ++i) addSegment(items, inserts, Part::Insert, int(i), l.inserts[i].at);
    // Rows carry Part::Insert like the inserts, but their index counts in l.rows. describe looks
    // inserts up in l.inserts, so a row's primitive must not be passed to it as a hit; the same
    // holds for the mains beside the main pieces.
    for (std::size_t i = 0; i < l.rows.size(); ++i) addSegment(items, rows, Part::Insert, int(i), l.rows[i]);
    for (std::size_t i = 0; i < l.mains.size(); ++i) addSegment(items, mains, Part::Main, int(i), l.mains[i]);
    for (std::size_t i = 0; i < l.mainPieces.size(); ++i)
        addSegment(items, mainPieces, Part::Main, int(i), l.mainPieces[i].at);
    for (std::size_t i = 0; i < l.guides.size(); ++i) addSegment(items, guides, Part::Guide, int(i), l.guides[i].at);
    for (std::size_t i = 0; i < l.sheetPieces.size(); ++i) {
        const layout::Rect& r = l.sheetPieces[i].at;
        add(items, sheets, Shape::Box, Part::Sheet, int(i), r.x0, r.y0, r.x1, r.y1);
    }
    const std::vector<layout::Point>& corners = l.input.outline;
    for (std::size_t i = 0; i < l.sheetPieces.size(); ++i) {
        // Each piece's far edges; the near ones are its neighbours' far edges or walls.
        const layout::Rect& r = l.sheetPieces[i].at;
        // Leaving the near edges to the neighbours draws a shared cut once. In a rectangular room
        // 4000 long, a piece ending at 2500 gets a line on its right and one ending at 4000 gets
        // none; in an outlined room the edge is left out if it lies wholly on a wall.
        const layout::Segment right{{r.x1, r.y0}, {r.x1, r.y1}}, bottom{{r.x0, r.y1}, {r.x1, r.y1}};
        if (corners.empty() ? r.x1 < L : !onOutlineWall(corners, right))
            add(items, cutLines, Shape::Line, Part::CutLine, int(i), r.x1, r.y0, r.x1, r.y1);
        if (corners.empty() ? r.y1 < W : !onOutlineWall(corners, bottom))
            add(items, cutLines, Shape::Line, Part::CutLine, int(i), r.x0, r.y1, r.x1, r.y1);
    }
    if (corners.empty()) {
        add(items, room, Shape::Box, Part::Room, 0, 0, 0, L, W);
    } else {
        outline = corners;
        // The room lies left of the way round where the signed area is positive: out is then to
        // the right (y down on the plan mirrors the picture, not the step out in mm).
        const int side = twiceSignedArea(corners) >= 0 ? 1 : -1;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const layout::Point a = corners[i], b = corners[(i + 1) % corners.size()];
            // Both are signs, -1, 0 or 1, and one of them is 0 for a wall along an axis.
            const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
            OutlineWall w;
            w.a = a;
            w.b = b;
            // Turning the wall's direction by a quarter gives the step outwards. For corners
            // (0,0), (4000,0), (4000,3000), (0,3000) the area is positive and side is 1; the first
            // wall has dx = 1 and dy = 0, so out is (0, -1), above the top wall.
            w.outX = side * dy;
            w.outY = -side * dx;
            // One of the two differences is zero on a wall along an axis, so their sum is its
            // length.
            w.length = estimate::metres(std::abs(b.x - a.x) + std::abs(b.y - a.y)) + std::string(t::kMetresUnit);
            w.number = std::to_string(i + 1);
            walls.push_back(std::move(w));
            // The ends are put in rising order whichever way the outline runs.
            add(items, room, Shape::Line, Part::Room, int(i), std::min(a.x, b.x), std::min(a.y, b.y),
                std::max(a.x, b.x), std::max(a.y, b.y));
        }
    }
    for (std::size_t i = 0; i < l.connectors.size(); ++i) {
        const layout::Point& p = l.connectors[i].at;
        add(items, connectors, Shape::Marker, Part::Connector, int(i), p.x, p.y, p.x, p.y);
    }
    for (std::size_t i = 0; i < l.hangers.size(); ++i) {
        const layout::Point& p = l.hangers[i].at;
        add(items, hangers, Shape::Marker, Part::Hanger, int(i), p.x, p.y, p.x, p.y);
    }
    for (std::size_t i = 0; i < l.joints.size(); ++i) {
        const layout::Point& p = l.joints[i].at;
        add(items, joints, Shape::Marker, Part::Joint, int(i), p.x, p.y, p.x, p.y);
    }
    for (std::size_t i = 0; i < l.dowels.size(); ++i) {
        // A short tick from the wall into the room.
        const layout::Point& d = l.dowels[i];
        // In a rectangular room the coordinate tells the wall: y = 0 gives (0, 1) and x = 0 gives
        // (1, 0). A dowel exactly in a corner goes by the top or bottom wall, as y is tested
        // first.
        double dx = d.y == 0 || d.y == W ? 0 : d.x == 0 ? 1 : -1;
        double dy = d.y == 0 ? 1 : d.y == W ? -1 : 0;
        // In an outlined room the first wall that holds the dowel decides instead, and its tick
        // points against that wall's outward step. A rectangular room has no walls in this list
        // and keeps the values above.
        for (const OutlineWall& w : walls) {
            const layout::Segment at{{std::min(w.a.x, w.b.x), std::min(w.a.y, w.b.y)},
                                     {std::max(w.a.x, w.b.x), std::max(w.a.y, w.b.y)}};
            if (d.x >= at.a.x && d.x <= at.b.x && d.y >= at.a.y && d.y <= at.b.y) {
                dx = -w.outX;
                dy = -w.outY;
                break;
            }
        }
        // For a tick the second pair is a direction of unit length, not an end point, so code that
        // reads x1 and y1 has to look at the shape first.
        add(items, dowels, Shape::Tick, Part::Dowel, int(i), d.x, d.y, dx, dy);
    }
    connectorPitch = markerPitch(l, false);
    hangerPitch = markerPitch(l, true);

    const std::vector<int> xs = crossingLines(l, true), ys = crossingLines(l, false);
    const bool mainsX = mainsAlongX(l);
    // Across the mains c names their spacing, along them b the rows'.
    dimensions[0] = {Side::Top, L, xs, {}};
    dimensions[3] = {Side::Left, W, ys, {}};
    // The top and left sides carry every line, the bottom and right only the distinct spacings.
    // With mains along x, the lines crossing the bottom are the rows and their named spacing is b;
    // with mains along y they are the mains and it is c.
    dimensions[2] = {Side::Bottom, L, {},
                     distinctSpacings(xs, L, mainsX ? l.carryingSpacing : l.mainSpacing, mainsX ? "b" : "c")};
    dimensions[1] = {Side::Right, W, {},
                     distinctSpacings(ys, W, mainsX ? l.mainSpacing : l.carryingSpacing, mainsX ? "c" : "b")};
    // Walls А Б В Г: the top (y = 0), the right (x = L), the bottom (y = W), the left (x = 0).
    wallLetters = {std::string(layout::kWallLetters[0]), std::string(layout::kWallLetters[3]),
                   std::string(layout::kWallLetters[1]), std::string(layout::kWallLetters[2])};
    title = planTitleLines(l);
}

const layout::PieceMarks& Scene::marks() const {
    // The marks need the cutting lists, so they are worked out at the first request and then kept.
    // A scene may be shared as const between threads, and call_once makes the others wait for the
    // first. The layout is read at that moment, so it must still exist unchanged.
    std::call_once(marksOnce_, [&] { marks_ = layout::pieceMarks(*layout_, layout::cutLists(*layout_)); });
    return marks_;
}

namespace {

// The layout's contents, hashed: a scene follows from them alone.
template <class T>
void hashInto(std::uint64_t& h, const std::vector<T>& items) {
    // The elements are hashed as raw bytes, which rules out types such as strings that own memory
    // elsewhere. A size in whole ints leaves either nothing or one four-byte word after the first
    // loop: three items of 12 bytes are 36 bytes, four words of eight and one of four.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(int) == 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    const std::size_t size = items.size() * sizeof(T);
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        std::uint64_t w;
        // Copying avoids reading a 64-bit word from an address that may not be aligned for it.
        std::memcpy(&w, bytes + i, sizeof w);
        h = (h ^ w) * 0x100000001B3ull;
    }
    for (; i + sizeof(std::uint32_t) <= size; i += sizeof(std::uint32_t)) {
        std::uint32_t w;
        std::memcpy(&w, bytes + i, sizeof w);
        h = (h ^ w) * 0x100000001B3ull;
    }
    // The count marks where one list ends, so that an element moving from the end of one list to
    // the start of the next changes the hash, and an empty list leaves its trace too.
    h = (h ^ items.size()) * 0x100000001B3ull;
}

std::uint64_t contentHash(const layout::Layout& l) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    const layout::Input& in = l.input;
    // Whatever a scene or its marks are derived from has to be hashed here or below. A field left
    // out could change in a layout that stays at its address, and sceneOf would go on returning
    // the old scene.
    const std::vector<int> scalars{in.room.length,
                                   in.room.width,
                                   int(in.base),
                                   int(in.distance),
                                   int(in.settings.mains),
                                   in.settings.hangerSpacing,
                                   l.mainSpacing,
                                   l.carryingSpacing,
                                   int(l.springHangers),
                                   l.rods.length,
                                   l.mainProfile.barLength,
                                   l.guideProfile.barLength};
    hashInto(h, scalars);
    hashInto(h, in.outline);
    hashInto(h, l.mains);
    hashInto(h, l.rows);
    hashInto(h, l.guides);
    hashInto(h, l.mainPieces);
    hashInto(h, l.inserts);
    hashInto(h, l.connectors);
    hashInto(h, l.hangers);
    hashInto(h, l.joints);
    hashInto(h, l.sheetPieces);
    hashInto(h, l.dowels);
    hashInto(h, l.mainProfile.used);
    hashInto(h, l.guideProfile.used);
    return h;
}

}  // namespace

std::shared_ptr<const Scene> sceneOf(const layout::Layout& l) {
    // Keyed by the layout's address and contents: the scene points into the layout, so one at
    // another address is rebuilt even with the same contents.
    thread_local const layout::Layout* address = nullptr;
    // One entry per thread needs no lock, but a thread that alternates between two layouts
    // rebuilds the scene at each change.
    thread_local std::uint64_t key = 0;
    thread_local std::shared_ptr<const Scene> scene;
    // The hash is taken on every call, also when the scene is reused, because a layout may be
    // changed in place or replaced by another at the same address. The cost grows with the
    // layout's size.
    const std::uint64_t h = contentHash(l);
    if (!scene || address != &l || h != key) {
        // Callers that still hold the previous scene keep it alive through their own pointers.
        scene = std::make_shared<const Scene>(l);
        address = &l;
        key = h;
    }
    return scene;
}

namespace {

std::string at(const layout::Point& p) {
    return std::string(t::kAtX) + estimate::metres(p.x) + std::string(t::kAtY) + estimate::metres(p.y) +
           std::string(t::kMetresUnit);
}

double distance(const Primitive& s, double x, double y) {
    // Clamping finds the nearest point of the line or box. For a line from (0, 500) to (3000, 500)
    // the point (1000, 530) is 30 away and (3100, 500) is 100 away. std::clamp needs x0 <= x1 and
    // y0 <= y1, and addSegment copies the ends as given, so the layout's segments must run from
    // low to high.
    const double cx = std::clamp(x, s.x0, s.x1), cy = std::clamp(y, s.y0, s.y1);
    return std::hypot(x - cx, y - cy);
}

}  // namespace

// The search goes from small parts to large, since a marker lies on the profiles and a sheet
// spreads over a wide area; testing sheets first would hide the rest. Within a range the first
// item in tolerance is returned, not the nearest.
std::optional<Hit> hitAt(const Scene& scene, double x, double y, double tolerance, bool withSheets) {
    const std::vector<Primitive>& items = scene.items;
    auto near = [&](Range r) -> std::optional<Hit> {
        for (std::size_t i = r.begin; i < r.end; ++i)
            if (std::hypot(x - items[i].x0, y - items[i].y0) <= tolerance) return Hit{items[i].part, items[i].index};
        return std::nullopt;
    };
    auto along = [&](Range r) -> std::optional<Hit> {
        for (std::size_t i = r.begin; i < r.end; ++i)
            if (distance(items[i], x, y) <= tolerance) return Hit{items[i].part, items[i].index};
        return std::nullopt;
    };
    // At a crossing within reach of several markers, a joint wins over a hanger and a hanger over
    // a connector.
    for (Range r : {scene.joints, scene.hangers, scene.connectors})
        if (auto hit = near(r)) return hit;
    // The main pieces lie on the mains: the pieces answer, with their marks and bars.
    for (Range r : {scene.mainPieces, scene.inserts, scene.guides})
        if (auto hit = along(r)) return hit;
    if (withSheets) {
        // Sheets are tested without tolerance and with their edges included, so a point on a
        // shared edge belongs to the piece that comes first.
        for (std::size_t i = scene.sheets.begin; i < scene.sheets.end; ++i) {
            const Primitive& s = items[i];
            if (x >= s.x0 && x <= s.x1 && y >= s.y0 && y <= s.y1) return Hit{Part::Sheet, s.index};
        }
    }
    return std::nullopt;
}

// The hit must come from this scene or one of an equal layout, because its index is used on the
// layout's vectors without a check.
std::string describe(const Scene& scene, Hit hit) {
    const layout::Layout& l = scene.layout();
    const std::size_t i = std::size_t(hit.index);
    // Bars are counted from 0 in the layout and shown from 1, so bar 0 reads as 1; sheets are
    // numbered the same way below.
    auto piece = [&](Part part, const std::string& mark, const layout::Segment& s, int bar) {
        return partLabel(part) + " " + mark + ": " + std::to_string(s.length()) + std::string(t::kPieceFrom) + at(s.a) +
               std::string(t::kPieceTo) + at(s.b) + std::string(t::kPieceBar) + std::to_string(bar + 1);
    };
    switch (hit.part) {
    case Part::Joint: {
        const layout::Joint& j = l.joints[i];
        return partLabel(Part::Joint) + " (" + layout::mainMark(j.main) + "): " + at(j.at);
    }
    case Part::Hanger: {
        const layout::Hanger& h = l.hangers[i];
        return partLabel(Part::Hanger) + std::string(l.springHangers ? t::kHangerSpring : t::kHangerDirect) + " (" +
               layout::mainMark(h.main) + "): " + at(h.at);
    }
    case Part::Connector: {
        const layout::Connector& c = l.connectors[i];
        return partLabel(Part::Connector) + " (" + layout::rowMark(c.row) + ", " + layout::mainMark(c.main) +
               "): " + at(c.at);
    }
    // The lists of marks run parallel to the layout's pieces, so one index serves both. Asking for
    // a piece may be what first works the marks out; joints, hangers and connectors do without
    // them.
    case Part::Main: return piece(Part::Main, scene.marks().mainPieces[i], l.mainPieces[i].at, l.mainPieces[i].bar);
    case Part::Insert: return piece(Part::Insert, scene.marks().inserts[i], l.inserts[i].at, l.inserts[i].bar);
    case Part::Guide: return piece(Part::Guide, scene.marks().guides[i], l.guides[i].at, l.guides[i].bar);
    case Part::Sheet: {
        const layout::SheetPiece& s = l.sheetPieces[i];
        return partLabel(Part::Sheet) + std::string(t::kSheetNumber) + std::to_string(s.sheet + 1) +
               std::string(t::kSheetPiece) + scene.marks().sheetPieces[i] + std::string(t::kSheetCut) +
               std::to_string(s.length) + std::string(t::kTimes) + std::to_string(s.width) +
               std::string(t::kMillimetresUnit);
    }
    // Parts that hitAt does not return, such as the room, cut lines and dowels, give an empty
    // text.
    default: return {};
    }
}

}  // namespace plan
