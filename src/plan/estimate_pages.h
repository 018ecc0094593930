#pragma once
// The pieces of the estimate's pages that the one-room estimate and the job's share (estimate.cpp
// paints them, job_document.cpp reuses them): the page's units and fonts, the wrapping of a text,
// and the first page's painter with its table. Internal to this folder.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include <algorithm>

#include "plan/estimate.h"

namespace plan::pages {

// Everything is laid out in page units: the page is 1800 units high (about 0.12 mm each on A4)
// and as wide as its proportions make it.
inline constexpr double kPageHeight = 1800;
inline constexpr double kUnit = kPageHeight / 180;  // about a millimetre of an A4 landscape page
inline constexpr double kMargin = 10 * kUnit;
inline constexpr double kTableFont = 2.6;

// Liberation Sans of size page millimetres, unhinted so that its widths scale with the page.
QFont pageFont(double size, bool bold = false);
// Words of text in lines no wider than width (a longer word stays whole on its line).
QStringList wrap(const QString& text, const QFontMetricsF& fm, double width);

// The first page's texts, painted (with a painter) or only measured, top to bottom: the header,
// the table, the summary. Each part draws at y and moves it on; right is the widest line's end.
struct FirstPage {
    QPainter* painter;
    const Estimate& e;
    QFont base = pageFont(2.9), bold = pageFont(2.9, true), title = pageFont(5.0, true);
    QFontMetricsF fm{base}, bm{bold}, tm{title};
    QRectF area;
    double right = 0, y = 0, line = 0;

    FirstPage(QPainter* p, const Estimate& estimate, double pageWidth)
        : painter(p), e(estimate), area(kMargin, kMargin, pageWidth - 2 * kMargin, kPageHeight - 2 * kMargin) {
        right = area.left();
        line = fm.height() * 1.3;
    }
    void text(const QFont& font, QPointF at, const QString& s) {
        if (painter) {
            painter->setFont(font);
            painter->drawText(at, s);
        }
        right = std::max(right, at.x() + QFontMetricsF(font).horizontalAdvance(s));
    }
    QRectF bounds() const { return QRectF(area.left(), area.top(), right - area.left(), y - area.top()); }
};

// The ten materials by norm and by layout, what to buy and what it costs, and the total, at the
// page's y; returns the table's width.
double paintTable(FirstPage& f);

// The plan's font on a page, its own page's title lines and where the plan starts under them.
QFont planFontOnPage();
QStringList planPageTitle(const layout::Layout& layout, double pageWidth);
double planPageTop(const layout::Layout& layout, double pageWidth);

}  // namespace plan::pages
