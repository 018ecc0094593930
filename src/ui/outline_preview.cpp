/*
 * Draws a room's outline scaled to fit the widget, with numbered walls and, if the outline is
 * refused, the reason beneath. Input comes either as finished corners, drawn as a filled polygon,
 * or as a list of walls, traced into an open line. Both ways replace the same points, closed flag
 * and refusal text, then refresh the accessible description and request a repaint. Painting works
 * from that state alone.
 */
#include "ui/outline_preview.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui {

// Returns one point more than there are walls, starting at (0, 0) and heading along positive x.
// Walls of 4000, 3000 and 1000, each turning left, give (0, 0), (4000, 0), (4000, 3000) and (3000,
// 3000).
std::vector<QPoint> tracedWalls(const std::vector<layout::WallEntry>& walls) {
    std::vector<QPoint> points{QPoint(0, 0)};
    // Counter-clockwise directions: a left turn is the next one, a right turn the one before.
    static constexpr int kDx[] = {1, 0, -1, 0}, kDy[] = {0, 1, 0, -1};
    int direction = 0;
    for (const layout::WallEntry& w : walls) {
        const QPoint& at = points.back();
        // A negative length counts as 0, so a wall never runs backwards.
        const int length = std::clamp(w.length, 0, 1'000'000);
        points.emplace_back(at.x() + kDx[direction] * length, at.y() + kDy[direction] * length);
        // The turn applies after the wall, so it steers the next one. Adding 3 modulo 4 steps back
        // by one without going negative: from 0, a right turn gives 3.
        direction = (direction + (w.turn == layout::Turn::Left ? 1 : 3)) % 4;
    }
    return points;
}

OutlinePreview::OutlinePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OutlinePreview"));
    setMinimumSize(200, 150);
    setAccessibleName(QStringLiteral("Контур комнаты"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void OutlinePreview::showOutline(const layout::Outline& corners, const QString& refusal) {
    points_.clear();
    for (const layout::Point& p : corners) points_.emplace_back(p.x, p.y);
    closed_ = !points_.empty();
    refusal_ = refusal;
    describe();
    update();
}

// Stays open even if the last wall ends at the start. An empty list leaves no points at all, since
// tracing it would still yield the origin.
void OutlinePreview::showWalls(const std::vector<layout::WallEntry>& walls, const QString& refusal) {
    points_ = walls.empty() ? std::vector<QPoint>{} : tracedWalls(walls);
    closed_ = false;
    refusal_ = refusal;
    describe();
    update();
}

void OutlinePreview::describe() {
    // A screen reader hears what the eye sees: the count of walls, or why the outline is refused.
    setAccessibleDescription(refusal_.isEmpty() ? QStringLiteral("Стен: %1").arg(std::max(0, wallCount())) : refusal_);
}

void OutlinePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    // The margin of a text height plus 4 pixels leaves room for wall numbers, which are centred on
    // the lines and stick out beyond them.
    QRect area =
        rect().adjusted(metrics.height() + 4, metrics.height() + 4, -metrics.height() - 4, -metrics.height() - 4);
    if (!refusal_.isEmpty()) {
        // The sentence under the drawing, as many lines as it takes.
        const QRect textRect(8, 0, width() - 16, height());
        // Measured with the same width and wrapping as the drawing below, so the height found fits
        // the sentence.
        const QRect needed = metrics.boundingRect(textRect, Qt::TextWordWrap, refusal_);
        const QRect under(8, height() - needed.height() - 6, width() - 16, needed.height());
        painter.setPen(QColor(170, 0, 0));
        painter.drawText(under, Qt::TextWordWrap | Qt::AlignLeft, refusal_);
        area.setBottom(under.top() - metrics.height());
    }
    // With fewer than two points or too little height left, only the frame and any refusal appear.
    if (points_.size() < 2 || area.height() < 20) return;
    int minX = points_[0].x(), maxX = minX, minY = points_[0].y(), maxY = minY;
    for (const QPoint& p : points_) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // At least 1, so a single straight wall, with no extent in one direction, does not divide by
    // zero.
    const double spanX = std::max(1, maxX - minX), spanY = std::max(1, maxY - minY);
    // One scale for both axes keeps the proportions. A 4000 by 3000 room in an area of 400 by 200
    // gets the smaller of 0.1 and 0.067, and is then centred across the spare width.
    const double scale = std::min(area.width() / spanX, area.height() / spanY);
    // Turned as the plan draws it: the first wall along the top, y downwards.
    const double left = area.left() + (area.width() - spanX * scale) / 2;
    const double top = area.top() + (area.height() - spanY * scale) / 2;
    auto at = [&](const QPoint& p) { return QPointF(left + (p.x() - minX) * scale, top + (p.y() - minY) * scale); };
    QPolygonF polygon;
    for (const QPoint& p : points_) polygon << at(p);
    if (closed_) {
        painter.setBrush(QColor(225, 235, 245));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolygon(polygon);
    } else {
        painter.setPen(QPen(refusal_.isEmpty() ? Qt::black : QColor(170, 0, 0), 2));
        painter.drawPolyline(polygon);
        painter.setBrush(Qt::black);
        painter.drawEllipse(polygon.front(), 3, 3);  // where the first wall starts
    }
    painter.setPen(Qt::darkBlue);
    // A closed outline has as many walls as corners, the last leading back to the first; an open
    // line has one fewer than its points.
    const std::size_t walls = closed_ ? points_.size() : points_.size() - 1;
    for (std::size_t i = 0; i < walls; ++i) {
        // The modulo joins the last corner to the first, and only comes into play for a closed
        // outline.
        const QPointF a = at(points_[i]), b = at(points_[(i + 1) % points_.size()]);
        const QPointF middle = (a + b) / 2;
        const QString number = QString::number(i + 1);
        const QRectF box(middle.x() - 12, middle.y() - metrics.height() / 2.0, 24, metrics.height());
        painter.fillRect(box.adjusted(4, 0, -4, 0), QColor(255, 255, 255, 220));
        painter.drawText(box, Qt::AlignCenter, number);
    }
}

}  // namespace ui
