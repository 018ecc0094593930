#include "plan/plan_painter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace plan {

namespace {

// Markers closer together than this many device pixels merge into a smear: left out.
constexpr double kMinMarkerGap = 4.0;

// One device pixel of a 96-dpi screen in this device's units (a PDF at 1200 dpi: 12.5).
double pixel(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const int dpi = device ? device->logicalDpiX() : 96;
    return std::max(1.0, dpi / 96.0);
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

// A dimension line from a to b (device points, axis-parallel) with end ticks and its text on
// the outer side (outward: the unit vector away from the room).
void drawDimension(QPainter& painter, QPointF a, QPointF b, QPointF outward, const QString& text, double px) {
    QPen p(Qt::black);
    p.setWidthF(0.75 * px);
    painter.setPen(p);
    painter.setBrush(Qt::NoBrush);
    const double tick = 4 * px;
    const QPointF t(outward.y() != 0 ? tick : 0, outward.x() != 0 ? tick : 0);  // along the line
    const QPointF n = outward * tick;
    painter.drawLine(a, b);
    // Slanted ticks, as on drawings.
    painter.drawLine(a - t - n, a + t + n);
    painter.drawLine(b - t - n, b + t + n);
    const QFontMetricsF fm(painter.font());
    const QPointF mid = (a + b) / 2 + outward * (fm.height() * 0.7);
    painter.save();
    painter.translate(mid);
    if (outward.x() != 0) painter.rotate(-90);
    const double w = fm.horizontalAdvance(text);
    painter.drawText(QPointF(-w / 2, fm.ascent() / 2 - fm.descent() / 2), text);
    painter.restore();
}

void drawDimensions(QPainter& painter, const layout::Layout& l, const View& view, double px) {
    const QFontMetricsF fm(painter.font());
    const double gap = fm.height() * 0.8;
    const int L = l.input.room.length, W = l.input.room.width;
    const QPointF topLeft = view.toDevice(0, 0), bottomRight = view.toDevice(L, W);
    drawDimension(painter, {topLeft.x(), topLeft.y() - gap}, {bottomRight.x(), topLeft.y() - gap}, {0, -1},
                  metres(L) + QStringLiteral(" м"), px);
    drawDimension(painter, {topLeft.x() - gap, topLeft.y()}, {topLeft.x() - gap, bottomRight.y()}, {-1, 0},
                  metres(W) + QStringLiteral(" м"), px);
    // c between the first two mains, b between the first two rows, on the far sides.
    const bool alongX = mainsAlongX(l);
    auto dimensionOf = [&](const std::vector<layout::Segment>& lines, bool linesAlongX, const QString& text) {
        if (lines.size() < 2) return;
        const int p0 = linesAlongX ? lines[0].a.y : lines[0].a.x, p1 = linesAlongX ? lines[1].a.y : lines[1].a.x;
        if (linesAlongX) {  // horizontal lines: measure on the right
            const double x = bottomRight.x() + gap;
            drawDimension(painter, view.toDevice(0, p0) + QPointF(x - topLeft.x(), 0),
                          view.toDevice(0, p1) + QPointF(x - topLeft.x(), 0), {1, 0}, text, px);
        } else {  // vertical lines: measure below
            const double y = bottomRight.y() + gap;
            drawDimension(painter, view.toDevice(p0, 0) + QPointF(0, y - topLeft.y()),
                          view.toDevice(p1, 0) + QPointF(0, y - topLeft.y()), {0, 1}, text, px);
        }
    };
    dimensionOf(l.mains, alongX, QStringLiteral("c = %1").arg(l.mainSpacing));
    dimensionOf(l.rows, !alongX, QStringLiteral("b = %1").arg(l.carryingSpacing));
}

}  // namespace

double dimensionMargin(double fontHeight) { return fontHeight * 3.2; }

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
    }
    return {};
}

bool sheetsTooDense(const layout::Layout& l, const View& view) {
    // A cut line every few pixels is no longer readable.
    return l.sheetPieces.size() > 4000 || double(layout::kSheetWidth) * view.scale < 6.0;
}

void drawPlan(QPainter& painter, const layout::Layout& l, const View& view, const Layers& layers) {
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

    if (layers.dimensions) drawDimensions(painter, l, view, px);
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

View drawPlanWithLegend(QPainter& painter, const layout::Layout& l, const QRectF& area, Layers layers,
                        bool dropDenseSheets) {
    const double fh = QFontMetricsF(painter.font()).height();
    const double margin = dimensionMargin(fh);
    const double legendWidth = std::max(1.0, area.width() - 2 * margin);
    double legend = legendHeight(painter.font(), legendWidth, layers.sheets);
    View view = fitView(l.input.room, area.adjusted(0, 0, 0, -legend), fh);
    if (dropDenseSheets && layers.sheets && sheetsTooDense(l, view)) {
        layers.sheets = false;
        legend = legendHeight(painter.font(), legendWidth, false);
        view = fitView(l.input.room, area.adjusted(0, 0, 0, -legend), fh);
    }
    // The room at the top of the area, the legend right under its dimension lines.
    view.origin.ry() = area.top() + margin;
    drawPlan(painter, l, view, layers);
    const double roomBottom = view.toDevice(0, l.input.room.width).y();
    drawLegend(painter, QRectF(area.left() + margin, roomBottom + margin, legendWidth, legend), layers.sheets);
    return view;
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

QString metres(std::int64_t mm) {
    const bool negative = mm < 0;
    if (negative) mm = -mm;
    QString text = QString::number(mm / 1000);
    QString fraction = QString::number(1000 + mm % 1000).mid(1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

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
    for (const auto& j : l.joints)
        if (near(j.at)) return partName(Part::Joint) + QStringLiteral(": ") + at(j.at);
    for (const auto& h : l.hangers)
        if (near(h.at))
            return partName(Part::Hanger) +
                   (l.springHangers ? QStringLiteral(" с тягой: ") : QStringLiteral(" прямой: ")) + at(h.at);
    for (const auto& c : l.connectors)
        if (near(c.at)) return partName(Part::Connector) + QStringLiteral(": ") + at(c.at);
    auto piece = [&](Part part, const layout::Segment& s, int bar) {
        return partName(part) +
               QStringLiteral(": %1 мм, от %2 до %3, брус № %4").arg(s.length()).arg(at(s.a), at(s.b)).arg(bar + 1);
    };
    for (const auto& m : l.mainPieces)
        if (distance(m.at, p) <= tolerance) return piece(Part::Main, m.at, m.bar);
    for (const auto& i : l.inserts)
        if (distance(i.at, p) <= tolerance) return piece(Part::Insert, i.at, i.bar);
    for (const auto& g : l.guides)
        if (distance(g.at, p) <= tolerance) return piece(Part::Guide, g.at, g.bar);
    if (withSheets) {
        for (const auto& s : l.sheetPieces) {
            if (p.x() >= s.at.x0 && p.x() <= s.at.x1 && p.y() >= s.at.y0 && p.y() <= s.at.y1)
                return partName(Part::Sheet) +
                       QStringLiteral(" № %1: кусок %2 × %3 мм").arg(s.sheet + 1).arg(s.length).arg(s.width);
        }
    }
    return {};
}

}  // namespace plan
