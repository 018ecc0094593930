#include "plan/plan_painter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "estimate/format.h"

namespace plan {

namespace {

// Markers closer together than this many device pixels merge into a smear: left out.
constexpr double kMinMarkerGap = 4.0;

// One device pixel of a 96-dpi screen in this device's units (a PDF at 1200 dpi: 12.5).
// A painter scaled to page units (the estimate) gets the pixel in those units.
double pixel(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const int dpi = device ? device->logicalDpiX() : 96;
    const double scale = std::abs(painter.worldTransform().m11());
    return std::max(1.0, dpi / 96.0) / (scale > 0 ? scale : 1.0);
}

QPen pen(Part part, double px) {
    QPen p(partColour(part));
    p.setCapStyle(Qt::FlatCap);
    switch (part) {
    case Part::Guide: p.setWidthF(3.0 * px); break;
    case Part::Main: p.setWidthF(2.0 * px); break;
    case Part::Insert: p.setWidthF(1.5 * px); break;
    case Part::CutLine:
        p.setWidthF(1.0 * px);
        p.setStyle(Qt::DashLine);
        break;
    case Part::Room: p.setWidthF(1.0 * px); break;
    default: p.setWidthF(1.0 * px); break;
    }
    return p;
}

// Lines closer than a few pixels would merge into a solid area: they get thinner with the gap.
QPen thinned(QPen p, double gap) {
    p.setWidthF(std::max(0.0, std::min(p.widthF(), gap * 0.25)));  // 0: a one-pixel hairline
    return p;
}

struct RoomBox {  // the part of the room worth drawing, mm
    double x0, y0, x1, y1;
    bool meets(const layout::Segment& s, double slack) const {
        return s.b.x + slack >= x0 && s.a.x - slack <= x1 && s.b.y + slack >= y0 && s.a.y - slack <= y1;
    }
    bool holds(const layout::Point& p, double slack) const {
        return p.x + slack >= x0 && p.x - slack <= x1 && p.y + slack >= y0 && p.y - slack <= y1;
    }
};

RoomBox visibleBox(const View& view, const layout::Room& room) {
    if (view.visible.isEmpty()) return {0, 0, double(room.length), double(room.width)};
    const QPointF a = view.toRoom(view.visible.topLeft()), b = view.toRoom(view.visible.bottomRight());
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

void addSegment(QVector<QLineF>& lines, const View& view, const layout::Segment& s) {
    lines.append(QLineF(view.toDevice(s.a.x, s.a.y), view.toDevice(s.b.x, s.b.y)));
}

// Smallest positive gap between sorted positions, or a large number.
template <class Items, class Key>
double smallestGap(const Items& items, Key key) {
    std::vector<int> positions;
    positions.reserve(items.size());
    for (const auto& item : items) positions.push_back(key(item));
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    double gap = 1e18;
    for (std::size_t i = 1; i < positions.size(); ++i) gap = std::min(gap, double(positions[i] - positions[i - 1]));
    return gap;
}

bool mainsAlongX(const layout::Layout& l) { return l.input.settings.mains == layout::MainsDirection::AlongLength; }

// Spacing in mm between neighbouring markers along and across the mains.
double markerPitch(const layout::Layout& l, bool hangers) {
    const double across = l.mains.size() > 1 ? double(l.mainSpacing) : 1e18;
    const double along = hangers ? double(l.input.settings.hangerSpacing) : double(l.carryingSpacing);
    return std::min(across, along);
}

void drawMarkers(QPainter& painter, const View& view, const RoomBox& box, Part part, double size,
                 const std::vector<layout::Point>& points) {
    QPen outline(Qt::black);
    outline.setWidthF(std::max(0.5, size / 6));
    painter.setPen(part == Part::Joint ? pen(part, size / 3) : outline);
    painter.setBrush(part == Part::Joint ? Qt::NoBrush : QBrush(partColour(part)));
    QVector<QLineF> crosses;
    for (const layout::Point& p : points) {
        if (!box.holds(p, 0)) continue;
        const QPointF c = view.toDevice(p.x, p.y);
        switch (part) {
        case Part::Connector: painter.drawRect(QRectF(c.x() - size / 2, c.y() - size / 2, size, size)); break;
        case Part::Hanger: painter.drawEllipse(c, size / 2, size / 2); break;
        default:
            crosses.append(QLineF(c.x() - size / 2, c.y() - size / 2, c.x() + size / 2, c.y() + size / 2));
            crosses.append(QLineF(c.x() - size / 2, c.y() + size / 2, c.x() + size / 2, c.y() - size / 2));
        }
    }
    if (!crosses.isEmpty()) painter.drawLines(crosses);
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

enum SideOf { Top, Right, Bottom, Left };

struct Interval {
    double a, b;
    int owner;
};

struct DimensionSide {
    SideOf side;
    QRectF room;  // device
    double fh, px;
    bool vertical() const { return side == Left || side == Right; }
    QPointF outward() const {
        return side == Top      ? QPointF(0, -1)
               : side == Bottom ? QPointF(0, 1)
               : side == Left   ? QPointF(-1, 0)
                                : QPointF(1, 0);
    }
    double edge() const {
        return side == Top ? room.top() : side == Bottom ? room.bottom() : side == Left ? room.left() : room.right();
    }
    // The device point at position along the side, distance out from the room's edge.
    QPointF at(double along, double out) const {
        const QPointF o = outward();
        const double e = edge();
        return vertical() ? QPointF(e + o.x() * out, along) : QPointF(along, e + o.y() * out);
    }
    double lane(int k) const { return fh * (kLaneGap + kLaneStep * k); }
};

void drawTicked(QPainter& painter, const DimensionSide& d, int lane, const std::vector<double>& ticks, double from,
                double to) {
    QPen p(Qt::black);
    p.setWidthF(0.75 * d.px);
    painter.setPen(p);
    painter.setBrush(Qt::NoBrush);
    const double out = d.lane(lane);
    painter.drawLine(d.at(from, out), d.at(to, out));
    const double tick = kTick * d.px;
    QVector<QLineF> lines;
    lines.reserve(qsizetype(ticks.size()));
    for (double t : ticks) {
        // Slanted ticks, as on drawings.
        lines.append(QLineF(d.at(t - tick, out - tick), d.at(t + tick, out + tick)));
    }
    painter.drawLines(lines);
}

double textWidth(const QFontMetricsF& fm, const QString& text) { return fm.horizontalAdvance(text); }

// The text centred at position along the side, just outside the lane's line.
void drawLaneText(QPainter& painter, const DimensionSide& d, int lane, double along, const QString& text) {
    const QFontMetricsF fm(painter.font());
    // Clear of the ticks' outer ends.
    const QPointF c = d.at(along, d.lane(lane) + kTick * d.px + fm.height() * 0.5);
    painter.save();
    painter.setPen(Qt::black);
    painter.translate(c);
    if (d.vertical()) painter.rotate(-90);
    painter.drawText(QPointF(-textWidth(fm, text) / 2, fm.ascent() / 2 - fm.descent() / 2), text);
    painter.restore();
}

// Positions of the lines crossing a side, in mm along it: the vertical lines (x) for the top and
// bottom, the horizontal ones (y) for the left and right.
std::vector<int> crossingLines(const layout::Layout& l, bool alongX) {
    const bool mainsX = mainsAlongX(l);
    std::vector<int> out;
    // Vertical lines are the rows when the mains run along x, else the mains.
    const std::vector<layout::Segment>& lines = (alongX == mainsX) ? l.rows : l.mains;
    out.reserve(lines.size());
    for (const layout::Segment& s : lines) out.push_back(alongX ? s.a.x : s.a.y);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

struct Spacing {
    int from, to;  // mm
    QString text;
};

// The chain's distinct spacings, each at its first place.
std::vector<Spacing> distinctSpacings(const std::vector<int>& lines, int length, int named, const QString& name) {
    std::vector<Spacing> out;
    if (lines.empty()) return out;
    std::vector<int> points;
    points.push_back(0);
    for (int p : lines)
        if (p > 0 && p < length) points.push_back(p);
    points.push_back(length);
    // The named spacing is shown by its name where it lies between two lines.
    bool namedBetween = false;
    for (std::size_t i = 2; i + 1 < points.size(); ++i)
        namedBetween = namedBetween || points[i] - points[i - 1] == named;
    std::vector<int> seen;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const int v = points[i] - points[i - 1];
        if (v <= 0 || std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
        seen.push_back(v);
        out.push_back({points[i - 1], points[i],
                       namedBetween && v == named ? QStringLiteral("%1 = %2").arg(name).arg(v) : QString::number(v)});
    }
    return out;
}

// The start walls' side: the chain in the first lane, the room's side in the second.
void drawChainSide(QPainter& painter, const DimensionSide& d, const View& view, const std::vector<int>& lines,
                   int length) {
    const QFontMetricsF fm(painter.font());
    const bool alongX = !d.vertical();
    auto device = [&](double mm) {
        return alongX ? view.origin.x() + mm * view.scale : view.origin.y() + mm * view.scale;
    };
    const double from = device(0), to = device(length);
    std::vector<double> points{from};
    for (int p : lines)
        if (p > 0 && p < length) points.push_back(device(p));
    points.push_back(to);
    double smallest = 1e18;
    for (std::size_t i = 1; i < points.size(); ++i) smallest = std::min(smallest, points[i] - points[i - 1]);
    // A chain of a single span repeats the side; a chain denser than a few pixels is a comb.
    if (points.size() > 2 && smallest >= 3 * d.px && points.size() < 4000) {
        drawTicked(painter, d, 0, points, from, to);
        std::vector<int> mm{0};
        for (int p : lines)
            if (p > 0 && p < length) mm.push_back(p);
        mm.push_back(length);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const QString text = QString::number(mm[i] - mm[i - 1]);
            if (textWidth(fm, text) + 4 * d.px <= points[i] - points[i - 1])
                drawLaneText(painter, d, 0, (points[i] + points[i - 1]) / 2, text);
        }
    }
    drawTicked(painter, d, 1, {from, to}, from, to);
    drawLaneText(painter, d, 1, (from + to) / 2, metres(length) + QStringLiteral(" м"));
}

// The far side: a dimension for every distinct spacing.
void drawSpacingSide(QPainter& painter, const DimensionSide& d, const View& view,
                     const std::vector<Spacing>& spacings) {
    const QFontMetricsF fm(painter.font());
    const bool alongX = !d.vertical();
    auto device = [&](double mm) {
        return alongX ? view.origin.x() + mm * view.scale : view.origin.y() + mm * view.scale;
    };
    std::vector<Interval> used[2];
    const double pad = 5 * d.px;
    for (std::size_t i = 0; i < spacings.size(); ++i)
        used[0].push_back({device(spacings[i].from) - pad, device(spacings[i].to) + pad, int(i)});
    auto free = [&](int lane, double a, double b, int self) {
        for (const Interval& u : used[lane])
            if (u.owner != self && a < u.b && b > u.a) return false;
        return true;
    };
    for (std::size_t i = 0; i < spacings.size(); ++i) {
        const double a = device(spacings[i].from), b = device(spacings[i].to);
        const double w = textWidth(fm, spacings[i].text);
        // Inside, after the far end, before the near end.
        const double candidates[3] = {(a + b) / 2, b + pad + w / 2, a - pad - w / 2};
        const bool inside = w + 2 * pad <= b - a;
        int lane = -1;
        double centre = candidates[1];
        for (int k = 0; k < 2 && lane < 0; ++k) {
            if (k == 1) {
                // Its line leaves the first lane for the second.
                std::erase_if(used[0], [&](const Interval& u) { return u.owner == int(i); });
                if (!free(1, a - pad, b + pad, int(i))) continue;
                used[1].push_back({a - pad, b + pad, int(i)});
            }
            for (int c = inside ? 0 : 1; c < 3; ++c) {
                const double lo = candidates[c] - w / 2 - pad, hi = candidates[c] + w / 2 + pad;
                if (c > 0 && !free(k, lo, hi, int(i))) continue;
                lane = k;
                centre = candidates[c];
                used[k].push_back({lo, hi, int(i)});
                break;
            }
        }
        if (lane < 0) lane = 1;
        std::vector<double> ticks{a, b};
        const double lineFrom = std::min(a, centre - w / 2), lineTo = std::max(b, centre + w / 2);
        drawTicked(painter, d, lane, ticks, inside ? a : lineFrom, inside ? b : lineTo);
        drawLaneText(painter, d, lane, centre, spacings[i].text);
    }
}

void drawWallLetter(QPainter& painter, const DimensionSide& d, double along, std::string_view letter) {
    const double r = d.fh * 0.6;
    const QPointF c = d.at(along, d.lane(2) + r - d.fh * 0.3);
    QPen p(Qt::black);
    p.setWidthF(1.0 * d.px);
    painter.setPen(p);
    painter.setBrush(Qt::white);
    painter.drawEllipse(c, r, r);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    const QFontMetricsF fm(bold);
    const QString text = QString::fromUtf8(letter.data(), qsizetype(letter.size()));
    painter.drawText(QPointF(c.x() - fm.horizontalAdvance(text) / 2, c.y() + fm.ascent() / 2 - fm.descent() / 2), text);
    painter.restore();
}

void drawOrigin(QPainter& painter, QPointF corner, double size) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(partColour(Part::Origin));
    const QPointF triangle[3] = {corner, corner + QPointF(size, 0), corner + QPointF(0, size)};
    painter.drawPolygon(triangle, 3);
}

void drawDimensions(QPainter& painter, const layout::Layout& l, const View& view, double px) {
    const QFontMetricsF fm(painter.font());
    const int L = l.input.room.length, W = l.input.room.width;
    const QRectF room(view.toDevice(0, 0), view.toDevice(L, W));
    const double fh = fm.height();
    const std::vector<int> xs = crossingLines(l, true), ys = crossingLines(l, false);
    const bool mainsX = mainsAlongX(l);
    painter.save();
    drawChainSide(painter, {Top, room, fh, px}, view, xs, L);
    drawChainSide(painter, {Left, room, fh, px}, view, ys, W);
    // Across the mains c names their spacing, along them b the rows'.
    const QString c = QStringLiteral("c"), b = QStringLiteral("b");
    drawSpacingSide(painter, {Bottom, room, fh, px}, view,
                    distinctSpacings(xs, L, mainsX ? l.carryingSpacing : l.mainSpacing, mainsX ? b : c));
    drawSpacingSide(painter, {Right, room, fh, px}, view,
                    distinctSpacings(ys, W, mainsX ? l.mainSpacing : l.carryingSpacing, mainsX ? c : b));
    // Walls А Б В Г: the top (y = 0), the right (x = L), the bottom (y = W), the left (x = 0).
    drawWallLetter(painter, {Top, room, fh, px}, room.center().x(), layout::kWallLetters[0]);
    drawWallLetter(painter, {Right, room, fh, px}, room.center().y(), layout::kWallLetters[3]);
    drawWallLetter(painter, {Bottom, room, fh, px}, room.center().x(), layout::kWallLetters[1]);
    drawWallLetter(painter, {Left, room, fh, px}, room.center().y(), layout::kWallLetters[2]);
    painter.restore();
}

// ---- marks -------------------------------------------------------------------------------------

// Labels placed so far and the lines they must not cover (device rectangles).
struct LabelPlacer {
    std::vector<QRectF> taken;
    QRectF bounds;  // the room
    bool free(const QRectF& r) const {
        if (!bounds.contains(r)) return false;
        for (const QRectF& t : taken)
            if (t.intersects(r)) return false;
        return true;
    }
};

struct MarkStyle {
    QFont font;
    QFontMetricsF fm;
    QColor background;
    double px;
};

// A label of text along a horizontal or vertical device segment, offset to one side; tries the
// places in order and draws at the first free one. Returns whether it was drawn.
bool placeAlong(QPainter& painter, LabelPlacer& placer, const MarkStyle& st, QPointF a, QPointF b, double offset,
                const QString& text, const QColor& colour, std::initializer_list<double> fractions) {
    const bool vertical = std::abs(b.x() - a.x()) < std::abs(b.y() - a.y());
    const double length = vertical ? std::abs(b.y() - a.y()) : std::abs(b.x() - a.x());
    const double w = st.fm.horizontalAdvance(text) + 2 * st.px, h = st.fm.height();
    if (w + 2 * st.px > length) return false;
    for (double f : fractions) {
        for (double side : {-1.0, 1.0}) {
            const QPointF c = a + (b - a) * f;
            QRectF r;
            if (vertical) {
                const double x = c.x() + side * (offset + h / 2);
                r = QRectF(x - h / 2, c.y() - w / 2, h, w);
            } else {
                const double y = c.y() + side * (offset + h / 2);
                r = QRectF(c.x() - w / 2, y - h / 2, w, h);
            }
            if (!placer.free(r)) continue;
            placer.taken.push_back(r);
            painter.fillRect(r, st.background);
            painter.setPen(colour);
            painter.save();
            painter.translate(r.center());
            if (vertical) painter.rotate(-90);
            painter.drawText(QPointF(-(w - 2 * st.px) / 2, st.fm.ascent() / 2 - st.fm.descent() / 2), text);
            painter.restore();
            return true;
        }
    }
    return false;
}

bool placeInside(QPainter& painter, LabelPlacer& placer, const MarkStyle& st, const QRectF& piece, const QString& text,
                 const QColor& colour) {
    const double w = st.fm.horizontalAdvance(text) + 2 * st.px, h = st.fm.height();
    if (w + 4 * st.px > piece.width() || h + 4 * st.px > piece.height()) return false;
    for (QPointF f : {QPointF(0.5, 0.5), QPointF(0.5, 0.3), QPointF(0.5, 0.7), QPointF(0.3, 0.5), QPointF(0.7, 0.5)}) {
        const QPointF c(piece.left() + piece.width() * f.x(), piece.top() + piece.height() * f.y());
        const QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
        if (!piece.contains(r) || !placer.free(r)) continue;
        placer.taken.push_back(r);
        painter.fillRect(r, st.background);
        painter.setPen(colour);
        painter.drawText(QPointF(r.left() + st.px, c.y() + st.fm.ascent() / 2 - st.fm.descent() / 2), text);
        return true;
    }
    return false;
}

QString qtext(const std::string& s) { return QString::fromStdString(s); }

// The pieces' contents, hashed: the marks follow from them alone.
template <class T>
void hashInto(std::uint64_t& h, const std::vector<T>& items) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(int) == 0);
    const auto* words = reinterpret_cast<const unsigned char*>(items.data());
    const std::size_t bytes = items.size() * sizeof(T);
    for (std::size_t i = 0; i + sizeof(std::uint32_t) <= bytes; i += sizeof(std::uint32_t)) {
        std::uint32_t w;
        std::memcpy(&w, words + i, sizeof w);
        h = (h ^ w) * 0x100000001B3ull;
    }
    h = (h ^ items.size()) * 0x100000001B3ull;
}

// The marks of the layout drawn last, kept while its pieces stay the same: a window repaints the
// same layout many times, and working the marks out takes a hall ~30 ms, hashing it ~1 ms.
const layout::PieceMarks& cachedMarks(const layout::Layout& l) {
    thread_local std::uint64_t key = 0;
    thread_local layout::PieceMarks marks;
    std::uint64_t h = 0xCBF29CE484222325ull;
    hashInto(h, l.mainPieces);
    hashInto(h, l.inserts);
    hashInto(h, l.guides);
    hashInto(h, l.sheetPieces);
    if (h != key || marks.mainPieces.size() != l.mainPieces.size()) {
        marks = planMarks(l);
        key = h;
    }
    return marks;
}

void drawMarks(QPainter& painter, const layout::Layout& l, const View& view, const Layers& layers,
               const layout::PieceMarks* given, double px) {
    // Marks are placed first come, first served: pieces a little beyond the visible part take
    // part too, so that a mark at its edge lands as it does in the whole drawing.
    // Without a visible part, the device's own page is what can be seen.
    View seen = view;
    if (seen.visible.isEmpty() && painter.device()) {
        const QPaintDevice* d = painter.device();
        seen.visible = painter.worldTransform().inverted().mapRect(QRectF(0, 0, d->width(), d->height()));
    }
    RoomBox box = visibleBox(seen, l.input.room);
    const double wider = 300 * px / view.scale;
    box = {std::max(0.0, box.x0 - wider), std::max(0.0, box.y0 - wider), box.x1 + wider, box.y1 + wider};
    QFont font = painter.font();
    if (font.pixelSize() > 0) font.setPixelSize(std::max(1, int(font.pixelSize() * 0.85)));
    else font.setPointSizeF(font.pointSizeF() * 0.85);
    const QFontMetricsF fm(font);
    // No piece is long enough on this scale for a mark: nothing to work out.
    const double longest =
        std::max({double(layout::kSheetLength), double(l.mainProfile.barLength), double(l.guideProfile.barLength)}) *
        view.scale;
    if (longest < fm.horizontalAdvance(QStringLiteral("П00")) * 1.5) return;
    const layout::PieceMarks& marks = given ? *given : cachedMarks(l);
    painter.save();
    painter.setFont(font);
    const QRectF roomRect(view.toDevice(0, 0), view.toDevice(l.input.room.length, l.input.room.width));
    LabelPlacer placer;
    placer.bounds = roomRect.adjusted(2 * px, 2 * px, -2 * px, -2 * px);
    const MarkStyle st{font, fm, layers.sheets ? partColour(Part::Sheet) : QColor(Qt::white), px};
    // The profiles' lines are kept clear, so a mark never hides one.
    auto keepClear = [&](const layout::Segment& s) {
        if (!box.meets(s, 0)) return;
        const QPointF a = view.toDevice(s.a.x, s.a.y), b = view.toDevice(s.b.x, s.b.y);
        placer.taken.push_back(QRectF(a, b).normalized().adjusted(-2 * px, -2 * px, 2 * px, 2 * px));
    };
    for (const auto& s : l.mains) keepClear(s);
    for (const auto& s : l.rows) keepClear(s);
    if (placer.taken.size() > 3000) {  // too many lines on screen for marks between them
        painter.restore();
        return;
    }
    const double markerRoom = 4 * px;
    const QColor profile = partColour(Part::Main), dark(0x30, 0x30, 0x30);
    // The mains and rows, at their start ends.
    for (std::size_t i = 0; i < l.mains.size(); ++i) {
        const layout::Segment& s = l.mains[i];
        if (!box.meets(s, 0)) continue;
        const QPointF a = view.toDevice(s.a.x, s.a.y), b = view.toDevice(s.b.x, s.b.y);
        const QPointF end = a + (b - a) * std::min(0.5, fm.height() * 3 / std::max(1.0, QLineF(a, b).length()));
        placeAlong(painter, placer, st, a, end * 2 - a, markerRoom, qtext(layout::mainMark(int(i))), Qt::black, {0.5});
    }
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
        const layout::Segment& s = l.rows[i];
        if (!box.meets(s, 0)) continue;
        const QPointF a = view.toDevice(s.a.x, s.a.y), b = view.toDevice(s.b.x, s.b.y);
        const QPointF end = a + (b - a) * std::min(0.5, fm.height() * 3 / std::max(1.0, QLineF(a, b).length()));
        placeAlong(painter, placer, st, a, end * 2 - a, markerRoom, qtext(layout::rowMark(int(i))), Qt::black, {0.5});
    }
    std::size_t budget = 4000;  // labels tried: a zoomed-in window never needs more
    for (std::size_t i = 0; i < l.guides.size() && budget; ++i) {
        const layout::Segment& s = l.guides[i].at;
        if (!box.meets(s, 0)) continue;
        --budget;
        placeAlong(painter, placer, st, view.toDevice(s.a.x, s.a.y), view.toDevice(s.b.x, s.b.y), 3 * px,
                   qtext(marks.guides[i]), Qt::black, {0.5, 0.3, 0.7});
    }
    for (std::size_t i = 0; i < l.mainPieces.size() && budget; ++i) {
        const layout::Segment& s = l.mainPieces[i].at;
        if (!box.meets(s, 0)) continue;
        --budget;
        placeAlong(painter, placer, st, view.toDevice(s.a.x, s.a.y), view.toDevice(s.b.x, s.b.y), markerRoom,
                   qtext(marks.mainPieces[i]), profile, {0.5, 0.35, 0.65});
    }
    if (layers.sheets) {
        for (std::size_t i = 0; i < l.sheetPieces.size() && budget; ++i) {
            const layout::Rect& r = l.sheetPieces[i].at;
            if (r.x1 < box.x0 || r.x0 > box.x1 || r.y1 < box.y0 || r.y0 > box.y1) continue;
            --budget;
            placeInside(painter, placer, st, QRectF(view.toDevice(r.x0, r.y0), view.toDevice(r.x1, r.y1)),
                        qtext(marks.sheetPieces[i]), dark);
        }
    }
    for (std::size_t i = 0; i < l.inserts.size() && budget; ++i) {
        const layout::Segment& s = l.inserts[i].at;
        if (!box.meets(s, 0)) continue;
        --budget;
        placeAlong(painter, placer, st, view.toDevice(s.a.x, s.a.y), view.toDevice(s.b.x, s.b.y), markerRoom,
                   qtext(marks.inserts[i]), profile, {0.5});
    }
    painter.restore();
}

}  // namespace

double dimensionMargin(double fontHeight) { return fontHeight * (kLaneGap + 2 * kLaneStep + kLetterZone); }

View fitView(const layout::Room& room, const QRectF& target, double fontHeight) {
    const double margin = dimensionMargin(fontHeight);
    const QRectF inner = target.adjusted(margin, margin, -margin, -margin);
    View view;
    if (room.length <= 0 || room.width <= 0 || inner.width() <= 0 || inner.height() <= 0) return view;
    view.scale = std::min(inner.width() / room.length, inner.height() / room.width);
    const QSizeF drawn(room.length * view.scale, room.width * view.scale);
    view.origin = QPointF(inner.center().x() - drawn.width() / 2, inner.center().y() - drawn.height() / 2);
    return view;
}

QString partName(Part part) {
    switch (part) {
    case Part::Sheet: return QStringLiteral("Лист гипсокартонный");
    case Part::Guide: return QStringLiteral("Профиль ПН 28x27 по стенам");
    case Part::Main: return QStringLiteral("Профиль ПП 60x27 основной");
    case Part::Insert: return QStringLiteral("Вставка ПП 60x27 несущего ряда");
    case Part::Connector: return QStringLiteral("Соединитель одноуровневый");
    case Part::Hanger: return QStringLiteral("Подвес");
    case Part::Joint: return QStringLiteral("Удлинитель");
    case Part::CutLine: return QStringLiteral("Линия реза листа");
    case Part::Room: return QStringLiteral("Контур помещения");
    case Part::Dowel: return QStringLiteral("Дюбель-гвоздь");
    case Part::Origin:
        return QStringLiteral("Угол отсчёта (стены %1 и %2)")
            .arg(QString::fromUtf8(layout::kWallLetters[0].data(), qsizetype(layout::kWallLetters[0].size())),
                 QString::fromUtf8(layout::kWallLetters[2].data(), qsizetype(layout::kWallLetters[2].size())));
    }
    return {};
}

// The Okabe-Ito colours, picked so that neighbours also differ in lightness (grey print):
// guides black, mains dark blue, inserts light blue, sheets pale yellow with grey dashed cuts;
// the markers differ in shape as well: connectors vermillion squares, joints purple crosses,
// hangers yellow circles outlined in black.
QColor partColour(Part part) {
    switch (part) {
    case Part::Sheet: return QColor(0xFF, 0xF5, 0xC8);
    case Part::Guide: return QColor(0x00, 0x00, 0x00);
    case Part::Main: return QColor(0x00, 0x72, 0xB2);
    case Part::Insert: return QColor(0x56, 0xB4, 0xE9);
    case Part::Connector: return QColor(0xD5, 0x5E, 0x00);
    case Part::Hanger: return QColor(0xF0, 0xE4, 0x42);
    case Part::Joint: return QColor(0xCC, 0x79, 0xA7);
    case Part::CutLine: return QColor(0x50, 0x50, 0x50);
    case Part::Room: return QColor(0x40, 0x40, 0x40);
    case Part::Dowel: return QColor(0x00, 0x00, 0x00);
    case Part::Origin: return QColor(0x00, 0x00, 0x00);
    }
    return {};
}

bool sheetsTooDense(const layout::Layout& l, const View& view) {
    // A cut line every few pixels is no longer readable.
    return l.sheetPieces.size() > 4000 || double(layout::kSheetWidth) * view.scale < 6.0;
}

layout::PieceMarks planMarks(const layout::Layout& l) { return layout::pieceMarks(l, layout::cutLists(l)); }

void drawPlan(QPainter& painter, const layout::Layout& l, const View& view, const Layers& layers,
              const layout::PieceMarks* marks) {
    const double px = pixel(painter);
    const RoomBox box = visibleBox(view, l.input.room);
    const double slack = 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QRectF roomRect(view.toDevice(0, 0), view.toDevice(l.input.room.length, l.input.room.width));
    // The pieces tile the room: one fill; their cut lines go over the frame, since most of
    // them lie on a profile by design.
    if (layers.sheets) painter.fillRect(roomRect, partColour(Part::Sheet));

    QVector<QLineF> lines;
    // Inserts; where the gaps at the mains are under a pixel, each row is one line.
    const bool mergeRows = 60.0 * view.scale < px;
    if (mergeRows) {
        for (const layout::Segment& s : l.rows)
            if (box.meets(s, slack)) addSegment(lines, view, s);
    } else {
        for (const layout::Insert& i : l.inserts)
            if (box.meets(i.at, slack) && i.at.length() * view.scale >= 0.5) addSegment(lines, view, i.at);
    }
    painter.setPen(thinned(pen(Part::Insert, px), l.carryingSpacing * view.scale));
    painter.drawLines(lines);

    lines.clear();
    for (const layout::Segment& s : l.mains)
        if (box.meets(s, slack)) addSegment(lines, view, s);
    painter.setPen(thinned(pen(Part::Main, px), l.mainSpacing * view.scale));
    painter.drawLines(lines);

    lines.clear();
    for (const layout::GuidePiece& g : l.guides)
        if (box.meets(g.at, slack)) addSegment(lines, view, g.at);
    painter.setPen(pen(Part::Guide, px));
    painter.drawLines(lines);

    if (layers.sheets && (l.sheetPieces.empty() || l.sheetPieces.front().width * view.scale >= 2 * px)) {
        lines.clear();
        for (const layout::SheetPiece& s : l.sheetPieces) {
            const layout::Rect& r = s.at;
            if (r.x1 < box.x0 || r.x0 > box.x1 || r.y1 < box.y0 || r.y0 > box.y1) continue;
            // Each piece's far edges; the near ones are its neighbours' far edges or walls.
            if (r.x1 < l.input.room.length) addSegment(lines, view, {{r.x1, r.y0}, {r.x1, r.y1}});
            if (r.y1 < l.input.room.width) addSegment(lines, view, {{r.x0, r.y1}, {r.x1, r.y1}});
        }
        painter.setPen(pen(Part::CutLine, px));
        painter.drawLines(lines);
    }

    painter.setPen(pen(Part::Room, px));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(roomRect);

    // Markers: only while neighbours stay a few pixels apart.
    std::vector<layout::Point> points;
    auto markerSize = [&](double pitch) { return std::min(6.0 * px, pitch * view.scale * 0.3); };
    const double connectorPitch = markerPitch(l, false) * view.scale;
    if (connectorPitch >= kMinMarkerGap * px && !l.connectors.empty()) {
        points.clear();
        for (const auto& c : l.connectors) points.push_back(c.at);
        drawMarkers(painter, view, box, Part::Connector, markerSize(markerPitch(l, false)), points);
    }
    const double hangerPitch = markerPitch(l, true) * view.scale;
    if (hangerPitch >= kMinMarkerGap * px && !l.hangers.empty()) {
        points.clear();
        for (const auto& h : l.hangers) points.push_back(h.at);
        drawMarkers(painter, view, box, Part::Hanger, markerSize(markerPitch(l, true)), points);
    }
    if (l.mainSpacing * view.scale >= kMinMarkerGap * px && !l.joints.empty()) {
        points.clear();
        for (const auto& j : l.joints) points.push_back(j.at);
        drawMarkers(painter, view, box, Part::Joint, std::max(markerSize(double(l.mainSpacing)) * 1.5, 3 * px), points);
    }

    // Dowels: short ticks from the wall into the room, while they stay a few pixels apart.
    if (!l.dowels.empty() && 300.0 * view.scale >= kMinMarkerGap * px) {
        QVector<QLineF> ticks;
        const double t = 5 * px;
        for (const layout::Point& d : l.dowels) {
            if (!box.holds(d, 0)) continue;
            const QPointF c = view.toDevice(d.x, d.y);
            const QPointF in = d.y == 0                    ? QPointF(0, t)
                               : d.y == l.input.room.width ? QPointF(0, -t)
                               : d.x == 0                  ? QPointF(t, 0)
                                                           : QPointF(-t, 0);
            ticks.append(QLineF(c, c + in));
        }
        QPen p(partColour(Part::Dowel));
        p.setWidthF(1.5 * px);
        p.setCapStyle(Qt::FlatCap);
        painter.setPen(p);
        painter.drawLines(ticks);
    }

    if (layers.marks) drawMarks(painter, l, view, layers, marks, px);
    if (layers.dimensions) {
        drawOrigin(painter, roomRect.topLeft(), std::max(6 * px, QFontMetricsF(painter.font()).height() * 0.9));
        drawDimensions(painter, l, view, px);
    }
    painter.restore();
}

namespace {

std::vector<Part> legendParts(bool withSheets) {
    std::vector<Part> parts;
    for (int i = 0; i < kPartCount; ++i) {
        const Part part = Part(i);
        if (!withSheets && (part == Part::Sheet || part == Part::CutLine)) continue;
        parts.push_back(part);
    }
    return parts;
}

// Items left to right, wrapping at width; calls place(part, topLeft) for each, returns the height.
template <class Place>
double flowLegend(const QFontMetricsF& fm, double width, bool withSheets, Place place) {
    const double line = fm.height() * 1.3, key = fm.height() * 1.6, gap = fm.height() * 1.2;
    double x = 0, y = 0;
    for (Part part : legendParts(withSheets)) {
        const double w = key + fm.height() * 0.5 + fm.horizontalAdvance(partName(part));
        if (x > 0 && x + w > width) {
            x = 0;
            y += line;
        }
        place(part, QPointF(x, y));
        x += w + gap;
    }
    return y + line;
}

}  // namespace

double legendHeight(const QFont& font, double width, bool withSheets) {
    return flowLegend(QFontMetricsF(font), width, withSheets, [](Part, QPointF) {});
}

View planWithLegendView(const layout::Layout& l, const QRectF& area, const QFont& font, Layers& layers,
                        bool dropDenseSheets) {
    const double fh = QFontMetricsF(font).height();
    const double margin = dimensionMargin(fh);
    const double legendWidth = std::max(1.0, area.width() - 2 * margin);
    const double bar = scaleBarHeight(fh);
    double legend = legendHeight(font, legendWidth, layers.sheets);
    View view = fitView(l.input.room, area.adjusted(0, 0, 0, -legend - bar), fh);
    if (dropDenseSheets && layers.sheets && sheetsTooDense(l, view)) {
        layers.sheets = false;
        legend = legendHeight(font, legendWidth, false);
        view = fitView(l.input.room, area.adjusted(0, 0, 0, -legend - bar), fh);
    }
    // The room at the top of the area, the legend right under its dimension lines.
    view.origin.ry() = area.top() + margin;
    return view;
}

View drawPlanWithLegend(QPainter& painter, const layout::Layout& l, const QRectF& area, Layers layers,
                        bool dropDenseSheets) {
    const View view = planWithLegendView(l, area, painter.font(), layers, dropDenseSheets);
    const double fh = QFontMetricsF(painter.font()).height();
    const double margin = dimensionMargin(fh);
    const double legendWidth = std::max(1.0, area.width() - 2 * margin);
    drawPlan(painter, l, view, layers);
    const double roomBottom = view.toDevice(0, l.input.room.width).y();
    const double legend = drawLegend(
        painter, QRectF(area.left() + margin, roomBottom + margin, legendWidth, area.height()), layers.sheets);
    drawScaleBar(painter, view,
                 QRectF(area.left() + margin, roomBottom + margin + legend, legendWidth, scaleBarHeight(fh)));
    return view;
}

double scaleBarHeight(double fontHeight) { return fontHeight * 2.6; }

double drawScaleBar(QPainter& painter, const View& view, const QRectF& area) {
    const double px = pixel(painter);
    const QFontMetricsF fm(painter.font());
    const double height = scaleBarHeight(fm.height());
    if (view.scale <= 0) return height;
    // The roundest length (1, 2 or 5 times a power of ten, mm) about a fifth of the area wide.
    const double want = std::max(100 * px, area.width() / 5) / view.scale;
    double length = std::pow(10.0, std::floor(std::log10(want)));
    for (double f : {2.0, 5.0, 10.0})
        if (length * f <= want) length = std::pow(10.0, std::floor(std::log10(want))) * f;
    length = std::max(length, 10.0);
    const double w = length * view.scale, h = fm.height() * 0.45;
    const QString label = QStringLiteral("Масштаб");
    const double x0 = area.left() + fm.horizontalAdvance(label) + fm.height();
    const double y0 = area.top() + fm.height() * 0.5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(area.left(), y0 + h / 2 + fm.ascent() / 2 - fm.descent() / 2), label);
    QPen p(Qt::black);
    p.setWidthF(0.75 * px);
    painter.setPen(p);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(i % 2 ? Qt::white : Qt::black);
        painter.drawRect(QRectF(x0 + w * i / 4, y0, w / 4, h));
    }
    const std::int64_t mm = std::llround(length);
    const QString end = mm >= 1000 ? metres(mm) + QStringLiteral(" м") : QStringLiteral("%1 мм").arg(mm);
    const double base = y0 + h + fm.ascent() + 1 * px;
    painter.drawText(QPointF(x0 - fm.horizontalAdvance(QStringLiteral("0")) / 2, base), QStringLiteral("0"));
    painter.drawText(QPointF(x0 + w - fm.horizontalAdvance(end) / 2, base), end);
    painter.restore();
    return height;
}

QStringList planTitle(const layout::Layout& l) {
    const layout::Input& in = l.input;
    const QString base = in.base == layout::BaseCeiling::Concrete ? QStringLiteral("бетон")
                         : in.base == layout::BaseCeiling::Wood   ? QStringLiteral("дерево")
                                                                  : QStringLiteral("не выбран");
    const QString distance = in.distance == layout::Distance::Near  ? QStringLiteral("меньше 120 мм")
                             : in.distance == layout::Distance::Far ? QStringLiteral("больше 120 мм")
                                                                    : QStringLiteral("не выбрано");
    QString hangers = l.springHangers ? QStringLiteral("подвесы с тягой") : QStringLiteral("подвесы прямые");
    if (l.springHangers && l.rods.length > 0) hangers += QStringLiteral(" %1 мм").arg(l.rods.length);
    return {
        QStringLiteral("План каркаса потолка П113: помещение %1 × %2 м, ячейка %3x%4 мм")
            .arg(metres(in.room.length), metres(in.room.width))
            .arg(l.mainSpacing)
            .arg(l.carryingSpacing),
        QStringLiteral("Базовый потолок: %1, расстояние до него: %2. Профили ПП %3 через %4 мм, ряды через %5 мм, "
                       "%6 не реже %7 мм, хлысты по %8 мм. Размеры в мм от угла отсчёта.")
            .arg(base, distance,
                 in.settings.mains == layout::MainsDirection::AlongWidth ? QStringLiteral("вдоль ширины")
                                                                         : QStringLiteral("вдоль длины"))
            .arg(l.mainSpacing)
            .arg(l.carryingSpacing)
            .arg(hangers)
            .arg(in.settings.hangerSpacing)
            .arg(l.mainProfile.barLength),
    };
}

namespace {

// The title's lines wrapped at width, each with its font (the first bold).
std::vector<std::pair<QString, bool>> titleLines(const layout::Layout& l, const QFont& font, double width) {
    std::vector<std::pair<QString, bool>> out;
    bool first = true;
    for (const QString& text : planTitle(l)) {
        QFont f = font;
        f.setBold(first);
        const QFontMetricsF fm(f);
        QString line;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                out.emplace_back(line, first);
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.isEmpty()) out.emplace_back(line, first);
        first = false;
    }
    return out;
}

}  // namespace

double titleHeight(const layout::Layout& l, const QFont& font, double width) {
    const double fh = QFontMetricsF(font).height();
    return double(titleLines(l, font, width).size()) * fh * 1.25 + fh * 0.6;
}

void drawPlanSheet(QPainter& painter, const layout::Layout& l, const QRectF& area, const Layers& layers) {
    const QFont font = painter.font();
    const double fh = QFontMetricsF(font).height();
    const double inset = fh * 0.8;
    const double width = area.width() - 2 * inset;
    double y = area.top() + inset;
    painter.save();
    painter.setPen(Qt::black);
    for (const auto& [text, bold] : titleLines(l, font, width)) {
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        painter.drawText(QPointF(area.left() + inset, y + QFontMetricsF(f).ascent()), text);
        y += fh * 1.25;
    }
    painter.restore();
    const double title = titleHeight(l, font, width);
    drawPlanWithLegend(painter, l, area.adjusted(0, title, 0, 0), layers, false);
}

double drawLegend(QPainter& painter, const QRectF& area, bool withSheets) {
    const double px = pixel(painter);
    const QFontMetricsF fm(painter.font());
    const double line = fm.height() * 1.3, key = fm.height() * 1.6;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double height = flowLegend(fm, area.width(), withSheets, [&](Part part, QPointF at) {
        const QPointF topLeft = area.topLeft() + at;
        const double y = topLeft.y();
        const QPointF mid(topLeft.x() + key / 2, y + line / 2);
        const double size = std::min(6.0 * px, fm.height() * 0.6);
        painter.setBrush(Qt::NoBrush);
        switch (part) {
        case Part::Sheet:
            painter.setPen(pen(Part::CutLine, px));
            painter.setBrush(partColour(part));
            painter.drawRect(QRectF(topLeft.x(), y + line * 0.15, key, line * 0.7));
            break;
        case Part::Connector:
        case Part::Hanger:
        case Part::Joint: {
            View here;
            here.scale = 1;
            here.origin = mid;
            drawMarkers(painter, here, RoomBox{-1, -1, 1, 1}, part,
                        part == Part::Joint ? std::max(size * 1.5, 3 * px) : size, {layout::Point{0, 0}});
            break;
        }
        case Part::Dowel: {
            painter.setPen(pen(Part::Guide, px));
            painter.drawLine(QPointF(topLeft.x(), mid.y()), QPointF(topLeft.x() + key, mid.y()));
            QPen p(partColour(part));
            p.setWidthF(1.5 * px);
            p.setCapStyle(Qt::FlatCap);
            painter.setPen(p);
            for (double f : {0.25, 0.75})
                painter.drawLine(QPointF(topLeft.x() + key * f, mid.y()),
                                 QPointF(topLeft.x() + key * f, mid.y() + 5 * px));
            break;
        }
        case Part::Origin: {
            const double t = std::min(line * 0.7, key * 0.6);
            drawOrigin(painter, QPointF(topLeft.x() + key / 2 - t / 2, mid.y() - t / 2), t);
            break;
        }
        default:
            painter.setPen(pen(part, px));
            painter.drawLine(QPointF(topLeft.x(), mid.y()), QPointF(topLeft.x() + key, mid.y()));
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(topLeft.x() + key + fm.height() * 0.5, mid.y() + fm.ascent() / 2 - fm.descent() / 2),
                         partName(part));
    });
    painter.restore();
    return height;
}

QString metres(std::int64_t mm) { return QString::fromStdString(estimate::metres(mm)); }

namespace {

QString at(const layout::Point& p) { return QStringLiteral("x = %1 м, y = %2 м").arg(metres(p.x), metres(p.y)); }

double distance(const layout::Segment& s, QPointF p) {
    const double x = std::clamp(p.x(), double(s.a.x), double(s.b.x));
    const double y = std::clamp(p.y(), double(s.a.y), double(s.b.y));
    return std::hypot(p.x() - x, p.y() - y);
}

}  // namespace

QString describeAt(const layout::Layout& l, QPointF p, double tolerance, bool withSheets) {
    auto near = [&](const layout::Point& q) { return std::hypot(p.x() - q.x, p.y() - q.y) <= tolerance; };
    auto main = [](int m) { return qtext(layout::mainMark(m)); };
    for (const auto& j : l.joints)
        if (near(j.at)) return partName(Part::Joint) + QStringLiteral(" (%1): ").arg(main(j.main)) + at(j.at);
    for (const auto& h : l.hangers)
        if (near(h.at))
            return partName(Part::Hanger) + (l.springHangers ? QStringLiteral(" с тягой") : QStringLiteral(" прямой")) +
                   QStringLiteral(" (%1): ").arg(main(h.main)) + at(h.at);
    for (const auto& c : l.connectors)
        if (near(c.at))
            return partName(Part::Connector) +
                   QStringLiteral(" (%1, %2): ").arg(qtext(layout::rowMark(c.row)), main(c.main)) + at(c.at);
    // The pieces carry the marks of the plan and the cutting lists.
    auto piece = [&](Part part, const std::string& mark, const layout::Segment& s, int bar) {
        return partName(part) + QStringLiteral(" %1: %2 мм, от %3 до %4, хлыст № %5")
                                    .arg(qtext(mark))
                                    .arg(s.length())
                                    .arg(at(s.a), at(s.b))
                                    .arg(bar + 1);
    };
    for (std::size_t i = 0; i < l.mainPieces.size(); ++i)
        if (distance(l.mainPieces[i].at, p) <= tolerance)
            return piece(Part::Main, cachedMarks(l).mainPieces[i], l.mainPieces[i].at, l.mainPieces[i].bar);
    for (std::size_t i = 0; i < l.inserts.size(); ++i)
        if (distance(l.inserts[i].at, p) <= tolerance)
            return piece(Part::Insert, cachedMarks(l).inserts[i], l.inserts[i].at, l.inserts[i].bar);
    for (std::size_t i = 0; i < l.guides.size(); ++i)
        if (distance(l.guides[i].at, p) <= tolerance)
            return piece(Part::Guide, cachedMarks(l).guides[i], l.guides[i].at, l.guides[i].bar);
    if (withSheets) {
        for (std::size_t i = 0; i < l.sheetPieces.size(); ++i) {
            const layout::SheetPiece& s = l.sheetPieces[i];
            if (p.x() >= s.at.x0 && p.x() <= s.at.x1 && p.y() >= s.at.y0 && p.y() <= s.at.y1)
                return partName(Part::Sheet) + QStringLiteral(" № %1, деталь %2: кусок %3 × %4 мм")
                                                   .arg(s.sheet + 1)
                                                   .arg(qtext(cachedMarks(l).sheetPieces[i]))
                                                   .arg(s.length)
                                                   .arg(s.width);
        }
    }
    return {};
}

}  // namespace plan
