#pragma once
// The QPainter back end of the plan scene (scene.h, frame.h): the window, the printer, PDF and
// PNG all go through drawPlan, so what the user sees is what they print. The SVG files come from
// the toolkit-free writer in svg.h, from the same frame.
//
// The room's (0, 0) corner is drawn top left, x (the length) to the right, y (the width) down.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "layout/layout.h"
#include "layout/list_tables.h"
#include "plan/frame.h"
#include "plan/scene.h"

class QPainter;

namespace plan {

// Where the room lands on the device: a device point = origin + scale · (x, y) in mm.
struct View {
    double scale = 1.0;  // device units per millimetre
    QPointF origin;      // device position of the room's (0, 0)
    QRectF visible;      // device rectangle worth drawing; empty: everything

    QPointF toDevice(double x, double y) const { return {origin.x() + x * scale, origin.y() + y * scale}; }
    QPointF toRoom(QPointF device) const {
        return {(device.x() - origin.x()) / scale, (device.y() - origin.y()) / scale};
    }
};

// The whole room with its dimension lines centred in target.
View fitView(const layout::Room& room, const QRectF& target, double fontHeight);

QString partName(Part part);
QColor partColour(Part part);

// Draws the layout. Parts outside view.visible are skipped; parts far under a device pixel are
// merged (inserts into whole rows) or left out (markers closer than a few pixels). Marks are
// written where the scale leaves them room and they overlap nothing; marks may be given (a
// window keeps them with its layout), else they are worked out when any would be drawn.
void drawPlan(QPainter& painter, const layout::Layout& layout, const View& view, const Layers& layers,
              const layout::PieceMarks* marks = nullptr);

// The marks of a layout's pieces, as the cutting lists number them.
layout::PieceMarks planMarks(const layout::Layout& layout);

// The legend in the painter's font, its items left to right and wrapping at the area's width;
// returns its height. legendHeight measures it without drawing.
double drawLegend(QPainter& painter, const QRectF& area, bool withSheets, OriginLabel origin = OriginLabel::Letters);
double legendHeight(const QFont& font, double width, bool withSheets, OriginLabel origin = OriginLabel::Letters);

// The plan fitted to the top of area with its legend and scale bar under it, in the painter's
// font. With dropDenseSheets, a sheet layer too dense to read is left out. Returns the view used.
View drawPlanWithLegend(QPainter& painter, const layout::Layout& layout, const QRectF& area, Layers layers,
                        bool dropDenseSheets);
// The view drawPlanWithLegend uses in font, without drawing; layers.sheets cleared where the
// sheets would be dropped.
View planWithLegendView(const layout::Layout& layout, const QRectF& area, const QFont& font, Layers& layers,
                        bool dropDenseSheets);

// A file's title: the room, the cell, the base ceiling and the distance, the layout's settings;
// the first line is the heading.
QStringList planTitle(const layout::Layout& layout);
// The title (wrapped at area's width, its first line bold) over the plan with its legend and
// scale bar: the page of a PDF, SVG or PNG file. titleHeight measures the title.
void drawPlanSheet(QPainter& painter, const layout::Layout& layout, const QRectF& area, const Layers& layers);
double titleHeight(const layout::Layout& layout, const QFont& font, double width);

// A scale bar of a round length, left-aligned in area, in the painter's font; returns its height.
double drawScaleBar(QPainter& painter, const View& view, const QRectF& area);

// A sheet layer of more pieces than this is left out of a whole-page plan (it would be a grey
// blur): a 200 m hall has about 14,000 pieces.
bool sheetsTooDense(const layout::Layout& layout, const View& view);

// What lies under a point of the room (mm), within tolerance mm: one line for a tooltip, empty
// where nothing is; answered from the layout's scene (hitAt, describe).
QString describeAt(const layout::Layout& layout, QPointF roomPoint, double tolerance, bool withSheets);

// A font's measures for the frame: the font, its bold, and the marks' (0.85 of it).
class QtMetrics final : public Metrics {
public:
    explicit QtMetrics(const QFont& font);
    const QFont& font(Font font) const { return fonts_[int(font)]; }
    double height(Font font) const override { return metrics_[int(font)].height(); }
    double ascent(Font font) const override { return metrics_[int(font)].ascent(); }
    double descent(Font font) const override { return metrics_[int(font)].descent(); }
    double advance(Font font, std::string_view utf8) const override;

private:
    QFont fonts_[3];
    QFontMetricsF metrics_[3];
};

// Paints a frame's operations in order, in the fonts of metrics.
void paintFrame(QPainter& painter, const Frame& frame, const QtMetrics& metrics);

// "5.0 × 4.0 м" style sizes: millimetres as metres with trailing zeros dropped.
QString metres(std::int64_t millimetres);

}  // namespace plan
