/*
 * Draws plans with QPainter by translating between Qt types and the toolkit-free plan code. A draw
 * function takes its text measures from the painter's current font, lets a compose function fill a
 * Frame with operations, and then replays that Frame through paintFrame. The caller must therefore
 * set the painter's font before drawing, as placement and wrapping follow from it. The measuring
 * functions use the same metrics without a painter, so their results agree with a later drawing in
 * the same font. Layout data comes through sceneOf, which keeps a scene for reuse between calls.
 */
#include "plan/plan_painter.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cmath>

#include "estimate/texts.h"

#include "estimate/format.h"

namespace plan {

namespace {

// One device pixel of a 96-dpi screen in this device's units (a PDF at 1200 dpi: 12.5).
// A painter scaled to page units (the estimate) gets the pixel in those units.
double pixel(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const int dpi = device ? device->logicalDpiX() : 96;
    const double scale = std::abs(painter.worldTransform().m11());
    // Below 96 dpi the size stays at 1 unit. A 1200-dpi painter already scaled by 12.5 gets 12.5 /
    // 12.5 = 1 page unit. A zero m11, as under a quarter turn, would divide by zero, so it counts
    // as a scale of 1.
    return std::max(1.0, dpi / 96.0) / (scale > 0 ? scale : 1.0);
}

// Box holds two corners where QRectF holds a corner and a size: x 10, y 20, width 30, height 40
// becomes 10, 20, 40, 60.
Box boxOf(const QRectF& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
QRectF rectOf(const Box& b) { return QRectF(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0); }

Placement placementOf(const View& v) {
    Placement p;
    p.scale = v.scale;
    p.origin = {v.origin.x(), v.origin.y()};
    // An empty rectangle means that everything is worth drawing, so the default stays in place;
    // viewOf keeps the same rule on the way back.
    if (!v.visible.isEmpty()) p.visible = boxOf(v.visible);
    return p;
}

View viewOf(const Placement& p) {
    View v;
    v.scale = p.scale;
    v.origin = QPointF(p.origin.x, p.origin.y);
    if (!p.visible.empty()) v.visible = rectOf(p.visible);
    return v;
}

// What the painter's device shows, in its world coordinates: where marks are placed when the
// view names no visible part.
Box deviceBox(const QPainter& painter) {
    const QPaintDevice* d = painter.device();
    if (!d) return {};
    // The inverse transform takes the device's pixel area back to the units being drawn in: 1000 x
    // 500 pixels under a scale of 2 give a box of 500 x 250.
    return boxOf(painter.worldTransform().inverted().mapRect(QRectF(0, 0, d->width(), d->height())));
}

QColor colour(Rgb c) { return QColor(c.r, c.g, c.b); }

QPen qpen(const Pen& p) {
    if (p.none) return QPen(Qt::NoPen);
    QPen q(colour(p.colour));
    // Qt's default square cap would run half a pen width past each end of the line.
    if (p.flatCap) q.setCapStyle(Qt::FlatCap);
    q.setWidthF(p.width);
    if (p.dashed) q.setStyle(Qt::DashLine);
    return q;
}

QBrush qbrush(const Brush& b) { return b.none ? QBrush(Qt::NoBrush) : QBrush(colour(b.colour)); }

QPointF qpoint(Pt p) { return QPointF(p.x, p.y); }

QFont markFont(QFont font) {
    // A font set in points reports a pixel size of -1, so the size is scaled in the unit it was
    // set in. Pixel sizes are whole: 12 gives 10.2, cut to 10, and 1 stays 1 because 0.85 would be
    // cut to 0, which Qt does not accept.
    if (font.pixelSize() > 0) font.setPixelSize(std::max(1, int(font.pixelSize() * 0.85)));
    else font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}

Frame frameFor(const QPainter& painter) {
    Frame f;
    f.px = pixel(painter);
    return f;
}

}  // namespace

// The order in both arrays must match the numeric values of Font, which index them. The metrics
// are built from fonts_, so fonts_ has to stay declared before metrics_ in the class.
QtMetrics::QtMetrics(const QFont& font)
    : fonts_{font, boldFont(font), markFont(font)},
      metrics_{QFontMetricsF(fonts_[0]), QFontMetricsF(fonts_[1]), QFontMetricsF(fonts_[2])} {}

// The view need not end in a zero byte, so its length is passed along.
double QtMetrics::advance(Font font, std::string_view utf8) const {
    return metrics_[int(font)].horizontalAdvance(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void paintFrame(QPainter& painter, const Frame& frame, const QtMetrics& metrics) {
    painter.save();
    // An operation can switch smoothing on but not off: where the caller's painter already
    // smooths, everything is smoothed. The variable hinted follows the painter's current state, so
    // the hint is set just where it changes.
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const Pt* points = frame.points.data();
    QVector<QLineF> lines;
    QVector<QPointF> polygon;
    // A font is set only where it changes: setting one costs more than most operations.
    int font = -1;
    bool hinted = antialiased;
    for (const Op& op : frame.ops) {
        if ((op.antialias || antialiased) != hinted) {
            hinted = !hinted;
            painter.setRenderHint(QPainter::Antialiasing, hinted);
        }
        // For most kinds count is a number of shapes, not of points. Lines, Rects and Fill use two
        // points per shape, so first = 10 and count = 3 read points 10 to 15; Ellipses use one
        // centre each, and for Polygon count is the number of corners.
        const Pt* p = points + op.first;
        switch (op.kind) {
        case Op::Lines:
            lines.resize(qsizetype(op.count));
            for (std::uint32_t i = 0; i < op.count; ++i) lines[i] = QLineF(qpoint(p[2 * i]), qpoint(p[2 * i + 1]));
            painter.setPen(qpen(op.pen));
            painter.drawLines(lines);
            break;
        case Op::Rects:
            painter.setPen(qpen(op.pen));
            painter.setBrush(qbrush(op.brush));
            // The second point of a pair is the width and height, not the opposite corner; Fill
            // reads its pairs the same way.
            for (std::uint32_t i = 0; i < op.count; ++i)
                painter.drawRect(QRectF(p[2 * i].x, p[2 * i].y, p[2 * i + 1].x, p[2 * i + 1].y));
            break;
        case Op::Ellipses:
            painter.setPen(qpen(op.pen));
            painter.setBrush(qbrush(op.brush));
            for (std::uint32_t i = 0; i < op.count; ++i) painter.drawEllipse(qpoint(p[i]), op.rx, op.rx);
            break;
        case Op::Polygon:
            polygon.resize(qsizetype(op.count));
            for (std::uint32_t i = 0; i < op.count; ++i) polygon[i] = qpoint(p[i]);
            painter.setPen(qpen(op.pen));
            painter.setBrush(qbrush(op.brush));
            painter.drawPolygon(polygon.constData(), int(polygon.size()));
            break;
        // fillRect takes its colour directly and draws no border, so the painter's pen and brush
        // are left as they were.
        case Op::Fill:
            for (std::uint32_t i = 0; i < op.count; ++i)
                painter.fillRect(QRectF(p[2 * i].x, p[2 * i].y, p[2 * i + 1].x, p[2 * i + 1].y),
                                 colour(op.brush.colour));
            break;
        case Op::Text: {
            // The font is set before the inner save below, so the matching restore keeps it and
            // the remembered number stays true.
            if (int(op.font) != font) {
                font = int(op.font);
                painter.setFont(metrics.font(op.font));
            }
            painter.setPen(qpen(op.pen));
            const QString text = QString::fromUtf8(op.text.data(), qsizetype(op.text.size()));
            if (op.translate) {
                painter.save();
                painter.translate(qpoint(op.at));
                if (op.vertical) painter.rotate(-90);
                // After the quarter turn the offset's x runs up the page and its y to the right:
                // at (100, 200) with offset (-15, 4) the baseline starts at (104, 215).
                painter.drawText(qpoint(op.offset), text);
                painter.restore();
            } else {
                painter.drawText(qpoint(op.at), text);
            }
            break;
        }
        }
    }
    painter.restore();
}

View fitView(const layout::Room& room, const QRectF& target, double fontHeight) {
    return viewOf(fitPlacement(room, boxOf(target), fontHeight));
}

QString partName(Part part) { return QString::fromStdString(partLabel(part)); }

QColor partColour(Part part) { return colour(partStyle(part).colour); }

// Only the scale matters here; the view's origin and visible part are ignored.
bool sheetsTooDense(const layout::Layout& l, const View& view) { return sheetsTooDense(l, view.scale); }

layout::PieceMarks planMarks(const layout::Layout& l) { return layout::pieceMarks(l, layout::cutLists(l)); }

void drawPlan(QPainter& painter, const layout::Layout& l, const View& view, const Layers& layers,
              const layout::PieceMarks* marks) {
    // Holding the pointer keeps the scene alive while it is composed, even if sceneOf replaces its
    // own copy.
    const std::shared_ptr<const Scene> scene = sceneOf(l);
    const QtMetrics metrics(painter.font());
    Frame frame = frameFor(painter);
    composePlan(frame, *scene, placementOf(view), layers, metrics, deviceBox(painter), marks);
    paintFrame(painter, frame, metrics);
}

double legendHeight(const QFont& font, double width, bool withSheets, OriginLabel origin) {
    return legendHeight(QtMetrics(font), width, withSheets, origin);
}

double drawLegend(QPainter& painter, const QRectF& area, bool withSheets, OriginLabel origin) {
    const QtMetrics metrics(painter.font());
    Frame frame = frameFor(painter);
    const double height = composeLegend(frame, boxOf(area), withSheets, metrics, origin);
    paintFrame(painter, frame, metrics);
    return height;
}

View planWithLegendView(const layout::Layout& l, const QRectF& area, const QFont& font, Layers& layers,
                        bool dropDenseSheets) {
    // The temporary scene pointer lives until the end of the full expression, which covers the
    // whole call. The caller's layers are passed by reference so that dropped sheets are reported
    // back, while drawPlanWithLegend works on its own copy.
    return viewOf(planWithLegendPlacement(*sceneOf(l), boxOf(area), QtMetrics(font), layers, dropDenseSheets));
}

View drawPlanWithLegend(QPainter& painter, const layout::Layout& l, const QRectF& area, Layers layers,
                        bool dropDenseSheets) {
    const QtMetrics metrics(painter.font());
    Frame frame = frameFor(painter);
    const Placement view =
        composePlanWithLegend(frame, *sceneOf(l), boxOf(area), layers, dropDenseSheets, metrics, deviceBox(painter));
    paintFrame(painter, frame, metrics);
    return viewOf(view);
}

double drawScaleBar(QPainter& painter, const View& view, const QRectF& area) {
    const QtMetrics metrics(painter.font());
    Frame frame = frameFor(painter);
    const double height = composeScaleBar(frame, placementOf(view), boxOf(area), metrics);
    paintFrame(painter, frame, metrics);
    return height;
}

QStringList planTitle(const layout::Layout& l) {
    QStringList out;
    for (const std::string& line : planTitleLines(l)) out << QString::fromStdString(line);
    return out;
}

double titleHeight(const layout::Layout& l, const QFont& font, double width) {
    return titleHeight(*sceneOf(l), QtMetrics(font), width);
}

void drawPlanSheet(QPainter& painter, const layout::Layout& l, const QRectF& area, const Layers& layers) {
    const QtMetrics metrics(painter.font());
    Frame frame = frameFor(painter);
    composeSheet(frame, *sceneOf(l), boxOf(area), layers, metrics, deviceBox(painter));
    paintFrame(painter, frame, metrics);
}

QString metres(std::int64_t mm) { return QString::fromStdString(estimate::metres(mm)); }

QString describeAt(const layout::Layout& l, QPointF p, double tolerance, bool withSheets) {
    const std::shared_ptr<const Scene> scene = sceneOf(l);
    // The hit's index has meaning only for the layout behind this scene, so finding and describing
    // use the same one.
    const std::optional<Hit> hit = hitAt(*scene, p.x(), p.y(), tolerance, withSheets);
    return hit ? QString::fromStdString(describe(*scene, *hit)) : QString();
}

}  // namespace plan
