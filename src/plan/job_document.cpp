/*
 * Lays out a job of several rooms as pages and writes it as an estimate PDF, or writes its plans
 * as one PDF, SVG or PNG. The document's constructor measures each room's text without a painter,
 * picks where its plan goes and records the page list; paintPage later repeats the same text steps
 * with a painter, so both passes must stay in step. The per-room rectangles and the page list in
 * Impl carry the decisions from one pass to the other. A job of one unnamed rectangle is handed to
 * the one-room code instead. The writers check that there is something to draw, open a QSaveFile,
 * paint and commit last, so a return before the commit leaves an existing file at the path as it
 * was.
 */
#include "plan/job_document.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "calculator/texts.h"
#include "estimate/format.h"
#include "estimate/refusal.h"
#include "estimate/texts.h"
#include "estimate/writers.h"
#include "plan/estimate_pages.h"
#include "plan/plan_painter.h"
#include "plan/svg.h"

namespace plan {

namespace t = estimate::texts;
using namespace pages;

namespace {

// A room counts in the job's estimate when its outline was read and its estimate can be made.
bool estimated(const estimate::RoomEstimate& room) {
    return !room.outline.refused() && !estimate::refused(room.estimate);
}

// A job of one rectangular room and no names prints exactly as the one-room estimate.
bool singleRoom(const estimate::JobEstimate& job) {
    // All the conditions must hold: a lone room with a name, with an outline shape or in a named
    // job still gets the job's own pages, though without a totals page.
    return job.rooms.size() == 1 && job.name.empty() && job.rooms.front().input.name.empty() &&
           job.rooms.front().input.shape == estimate::Shape::Rectangle;
}

// number counts from 1, so callers pass the room's index plus one; it is the position in the job,
// refused rooms included.
std::string roomHeading(const estimate::RoomEstimate& room, int number) {
    const std::string n = std::to_string(number);
    if (room.input.name.empty()) return estimate::fill(t::JobRoomUnnamed, {n});
    return estimate::fill(t::JobRoomHeading, {n, room.input.name});
}

// The room's outline: its corners as read (a rectangle's too), empty where refused.
const layout::Outline& outlineOf(const estimate::RoomEstimate& room) { return room.outline.outline; }

// ---- the running texts ------------------------------------------------------------------------

// The job's title with its name on the left and the date on the right, the page's number at the
// foot: on every page.
void paintRunning(QPainter& painter, const estimate::JobEstimate& job, double width, int index, int count) {
    const QFont font = pageFont(2.6), titleFont = pageFont(3.6, true);
    const QFontMetricsF fm(font), tm(titleFont);
    painter.setPen(Qt::black);
    std::string title(t::EstimateTitle);
    if (!job.name.empty()) title += std::string(t::JobNameSeparator) + job.name;
    painter.setFont(titleFont);
    const QString date = fromUtf8(estimate::dateText(job.date));
    // A long name is cut short of the date rather than run into it.
    const double room = width - 2 * kMargin - fm.horizontalAdvance(date) - kUnit * 6;
    // The title keeps at least 20 units of width even where the date leaves less, so the elided
    // text does not vanish on a narrow page.
    painter.drawText(QPointF(kMargin, kMargin + tm.ascent()),
                     tm.elidedText(fromUtf8(title), Qt::ElideRight, std::max(kUnit * 20, room)));
    painter.setFont(font);
    // The date is set in the smaller font but on the title's baseline, hence the title font's
    // ascent here.
    painter.drawText(QPointF(width - kMargin - fm.horizontalAdvance(date), kMargin + tm.ascent()), date);
    // index counts from 0 and is printed from 1: index 0 of 5 pages shows 1 and 5. The baseline
    // below puts the number's top at the bottom margin, just under the area the contents may use.
    const QString number = fromUtf8(estimate::fill(t::PageOf, {std::to_string(index + 1), std::to_string(count)}));
    painter.drawText(QPointF(width - kMargin - fm.horizontalAdvance(number), kPageHeight - kMargin + fm.ascent()),
                     number);
}

// The room's text, the totals and the plan rectangles all start from this height, in the measuring
// pass and in the painting one, so a change moves them together.
constexpr double kHeadTop = kMargin + kUnit * 9;  // under the running heading

// ---- a room's outline with its walls' lengths -----------------------------------------------

constexpr double kSketchHeight = kUnit * 34, kSketchMaxWidth = kUnit * 70;

// The sketch's size for an outline: its proportions within the height and the widest width.
QSizeF sketchSize(const layout::Outline& outline) {
    // With fewer than four corners the returned size is the default QSizeF, whose isEmpty() is
    // true; roomPageText tests that to leave the sketch out.
    if (outline.size() < 4) return {};
    const layout::Rect b = layout::bounds(outline);
    // 14 units in all, 7 on each side, which is the pad paintSketch takes off again; the two must
    // change together.
    const double pad = kUnit * 14;  // its lengths' texts around it
    // The tighter direction sets the scale. A 6000 × 4000 mm room allows 20 / 4000 = 0.005 units
    // per mm by height and 56 / 6000 = 0.0093 by width, so 0.005 wins and the sketch is 44 × 34
    // units. A 20000 × 4000 mm room is held by its width: 0.0028, giving 70 × 25.2. The floor of 1
    // keeps an outline with no extent from dividing by zero.
    const double s =
        std::min((kSketchHeight - pad) / std::max(1, b.y1 - b.y0), (kSketchMaxWidth - pad) / std::max(1, b.x1 - b.x0));
    return {(b.x1 - b.x0) * s + pad, (b.y1 - b.y0) * s + pad};
}

// The outline in box, each wall's length beside it outside the room (as the plan writes it).
void paintSketch(QPainter& painter, const layout::Outline& outline, const QRectF& box) {
    if (outline.size() < 4) return;
    const layout::Rect b = layout::bounds(outline);
    const QFont font = pageFont(2.3);
    const QFontMetricsF fm(font);
    const double pad = kUnit * 7;
    // For a box from sketchSize this gives back the scale found there: 44 units less 14 over 6000
    // mm is 0.005 again.
    const double s = std::min((box.width() - 2 * pad) / std::max(1, b.x1 - b.x0),
                              (box.height() - 2 * pad) / std::max(1, b.y1 - b.y0));
    auto at = [&](const layout::Point& p) {
        return QPointF(box.left() + pad + (p.x - b.x0) * s, box.top() + pad + (p.y - b.y0) * s);
    };
    QPolygonF polygon;
    for (const layout::Point& p : outline) polygon << at(p);
    // Pen, brush, font and antialiasing all change below; without the save and restore the fill
    // colour and small font would carry over into what the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(kUnit * 0.35);
    painter.setPen(pen);
    painter.setBrush(QColor(0xFF, 0xF5, 0xC8));
    painter.drawPolygon(polygon);
    painter.setFont(font);
    // Which side is out: the room lies left of the way round where the shoelace sum is positive.
    std::int64_t twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const layout::Point& p = outline[i];
        const layout::Point& q = outline[(i + 1) % outline.size()];
        // Widened before multiplying, because products of millimetres outgrow 32 bits: 50000 ×
        // 50000 is already 2.5 billion.
        twice += std::int64_t(p.x) * q.y - std::int64_t(q.x) * p.y;
    }
    // For corners (0,0), (6000,0), (6000,4000), (0,4000) the sum is 48 million, so side is 1. The
    // first wall runs along +x, which gives outY = -1, above the room since y grows downwards; the
    // second runs along +y and gives outX = 1, to its right. Listing the corners the other way
    // round flips the sum, the walls' directions and side together, so the texts land in the same
    // places.
    const int side = twice >= 0 ? 1 : -1;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const layout::Point& p = outline[i];
        const layout::Point& q = outline[(i + 1) % outline.size()];
        const int dx = (q.x > p.x) - (q.x < p.x), dy = (q.y > p.y) - (q.y < p.y);
        const int outX = side * dy, outY = -side * dx;
        // Along an axis one of the two differences is zero, so the sum is the wall's length
        // whichever way it runs.
        const QString text = fromUtf8(estimate::metres(std::abs(q.x - p.x) + std::abs(q.y - p.y)));
        const QPointF mid = (at(p) + at(q)) / 2;
        const double w = fm.horizontalAdvance(text), gap = kUnit * 1.2;
        QPointF base;
        // drawText takes a baseline, not a corner. Above a wall the descent is added to the gap so
        // that tails clear the line, below it the ascent; beside a wall the text is centred on the
        // middle by half of ascent less descent.
        if (outY != 0)
            base = QPointF(mid.x() - w / 2, outY < 0 ? mid.y() - gap - fm.descent() : mid.y() + gap + fm.ascent());
        else base = QPointF(outX < 0 ? mid.x() - gap - w : mid.x() + gap, mid.y() + (fm.ascent() - fm.descent()) / 2);
        painter.drawText(base, text);
    }
    painter.restore();
}

// ---- a room's first page --------------------------------------------------------------------

// The room's heading, its facts beside the sketch of its outline, its table and its layout's
// summary; with a painter it draws them. Returns their bounding box.
// apart: the rooms' money does not add up to the job's (estimate::roomsMoneyApart).
QRectF roomPageText(QPainter* painter, const estimate::RoomEstimate& room, int number, double width, bool apart) {
    // A null painter makes this a measuring run: f still advances and gathers its bounds. Any step
    // that moves f.y or f.right must therefore stay outside the painter checks, or the plan's
    // rectangle, chosen from the measured bounds, would not match the painted page.
    const Estimate& e = room.estimate;
    FirstPage f(painter, e, width);
    if (painter) painter->setPen(Qt::black);
    const QFont heading = pageFont(4.2, true);
    const QFontMetricsF hm(heading);
    f.y = kHeadTop + hm.ascent();
    f.text(heading, QPointF(f.area.left(), f.y), fromUtf8(roomHeading(room, number)));
    f.y += f.fm.height() * 1.6;
    const double factsTop = f.y - f.fm.ascent();
    if (!estimated(room)) {
        // An outline that was refused is named as the reason before the estimate's own refusal is
        // asked for. The page then ends with these lines, before any of the estimate's figures are
        // used.
        const QString why = room.outline.refused()
                                ? fromUtf8(std::string(t::EstimateNotMade) +
                                           estimate::lowerFirst(estimate::outlineRefusalSentence(room.outline)))
                                : estimateRefusal(e);
        for (const QString& s : wrap(why, f.bm, f.area.width() * 0.6)) {
            f.text(f.bold, QPointF(f.area.left(), f.y), s);
            f.y += f.line;
        }
        return f.bounds();
    }
    auto choice = [](std::string_view name) {
        return name == t::Dash ? std::string(name) : estimate::lowerFirst(std::string(name));
    };
    const layout::Outline& outline = outlineOf(room);
    const layout::Rect b = outline.empty() ? layout::Rect{} : layout::bounds(outline);
    const std::string shape =
        room.input.shape == estimate::Shape::Rectangle
            ? estimate::fill(t::Sides, {e.input.length, e.input.width})
            : estimate::fill(t::JobOutlineFacts, {std::to_string(outline.size()), estimate::metres(b.x1 - b.x0),
                                                  estimate::metres(b.y1 - b.y0)});
    const QStringList facts = {
        fromUtf8(shape),
        fromUtf8(estimate::fill(t::AreaAndPerimeter, {e.area, e.perimeter})),
        fromUtf8(estimate::fill(t::FrameCell, {std::string(estimate::frameName(e.input.frame))})),
        fromUtf8(estimate::fill(t::BaseAndDistance, {choice(estimate::baseName(e.input.base)),
                                                     choice(estimate::distanceName(e.input.distance))})),
    };
    double factsRight = f.area.left();
    for (const QString& s : facts) {
        f.text(f.base, QPointF(f.area.left(), f.y), s);
        factsRight = std::max(factsRight, f.area.left() + f.fm.horizontalAdvance(s));
        f.y += f.line;
    }
    // The outline drawn with its walls' lengths, beside the facts.
    const QSizeF sketch = sketchSize(outline);
    if (!sketch.isEmpty()) {
        // The sketch starts 8 units to the right of the widest fact, so its place depends on the
        // texts' measured widths.
        const QRectF box(factsRight + kUnit * 8, factsTop - kUnit * 2, sketch.width(), sketch.height());
        if (painter) paintSketch(*painter, outline, box);
        // The bounds are widened to the sketch so that a plan set beside the text starts to the
        // right of it.
        f.right = std::max(f.right, box.right());
        // f.y is a baseline, so the ascent is added to put the next line's top, not its baseline,
        // at the sketch's foot. Where the facts reach lower than the sketch, they decide.
        f.y = std::max(f.y, box.bottom() + f.fm.ascent());
    }
    f.y += f.line * 0.5;
    const double tableWidth = paintTable(f);
    if (const estimate::Purchase p = estimate::purchase(e); apart && p.available) {
        // Said where the room's money stands: the rooms' sums do not add up to the job's.
        const QFont small = pageFont(2.6);
        // A narrow table does not squeeze the note: it wraps at the table's width or at 120 units,
        // whichever is larger, as does the layout summary below.
        for (const QString& l : wrap(fromUtf8(t::JobRoomMoneyNote), QFontMetricsF(small), std::max(tableWidth, kUnit * 120))) {
            f.text(small, QPointF(f.area.left(), f.y), l);
            f.y += f.line;
        }
        f.y += f.line * 0.3;
    }
    paintLayoutSummary(f, std::max(tableWidth, kUnit * 120));
    return f.bounds();
}

// The plan's own page: the room's heading and the plan's title lines, then the plan under them.
QStringList planPageLines(const estimate::RoomEstimate& room, int number, double width) {
    // The first line is the heading, which the plan page paints bold; those after it are in the
    // small font. The layout is dereferenced here, so the room must have one.
    QStringList lines{fromUtf8(roomHeading(room, number) + std::string(t::PlanPageHeading))};
    lines << planPageTitle(*room.estimate.layout, width);
    return lines;
}

// Adds up the same line steps that paintPage uses for a plan page: 1.3 heights of the bold line
// and 1.2 of each small one, then a gap of 2 units. Four lines take 1.3 bold and 3.6 small
// heights. If the steps in one place change, the other must follow, or the plan would run into its
// title or drift from it.
double ownPlanTop(const estimate::RoomEstimate& room, int number, double width) {
    const QFontMetricsF fm(pageFont(2.6)), bm(pageFont(3.2, true));
    return kHeadTop + bm.height() * 1.3 + double(planPageLines(room, number, width).size() - 1) * fm.height() * 1.2 +
           kUnit * 2;
}

// ---- the totals ------------------------------------------------------------------------------

// The job's totals as an estimate of their own, so that the one table painting shows them: the
// rooms' names and units, a norm where every room has the same, the totals' counts, the job's
// prices. Its purchase is then the purchase over the job.
Estimate totalsEstimate(const estimate::JobEstimate& job) {
    Estimate total;
    total.date = job.date;
    total.prices = job.prices;
    total.buyFrom = job.buyFrom;
    const estimate::RoomEstimate* first = nullptr;
    for (const estimate::RoomEstimate& room : job.rooms)
        if (!first && estimated(room)) first = &room;
    for (std::size_t i = 0; i < total.rows.size(); ++i) {
        EstimateRow& row = total.rows[i];
        const estimate::TotalRow& sum = job.total[i];
        // Names, units and norms come from the first room that has an estimate. Where there is
        // none these fields keep their defaults, while the sums below are still copied. Rows are
        // matched by index, so job.total and each room's rows must be in the same order.
        if (first) {
            const EstimateRow& r = first->estimate.rows[i];
            row.name = r.name;
            row.unit = r.unit;
            row.normBar = r.normBar;
            row.norm = r.norm;
            // The comparison is with the first room's norm, not with row.norm, so a dash once set
            // stays: norms of 2, 3 and 2 end as a dash although the last equals the first.
            for (const estimate::RoomEstimate& room : job.rooms)
                if (estimated(room) && room.estimate.rows[i].norm != r.norm) row.norm = std::string(t::Dash);
        }
        row.byNorm = sum.byNorm;
        // The count and its text are set from the same optional: an absent count shows as a dash,
        // while a count of zero shows as 0.
        row.quantity = sum.byNorm ? std::to_string(*sum.byNorm) : std::string(t::Dash);
        row.byLayout = sum.byLayout;
        row.layoutBar = sum.byLayout ? sum.layoutBar : 0;
    }
    return total;
}

struct Totals {
    int rooms = 0;
    std::int64_t area = 0, perimeter = 0;  // mm², mm
    std::vector<std::string> leftOut;      // the headings of rooms not estimated
};

// The rooms left out keep their position in the job as their number, so with room 2 refused it is
// listed as 2, matching the heading on its own page, and the third room remains 3.
Totals totalsOf(const estimate::JobEstimate& job) {
    const estimate::JobSize size = estimate::jobSize(job);
    Totals out{size.rooms, size.area, size.perimeter, {}};
    for (std::size_t i = 0; i < job.rooms.size(); ++i)
        if (!estimated(job.rooms[i])) out.leftOut.push_back(roomHeading(job.rooms[i], int(i) + 1));
    return out;
}

// Takes two views of the same job: total, built once by the constructor, feeds the table, while
// job gives the facts, the bars and the rooms left out.
void paintTotals(QPainter& painter, const estimate::JobEstimate& job, const Estimate& total, double width) {
    FirstPage f(&painter, total, width);
    painter.setPen(Qt::black);
    const QFont heading = pageFont(4.2, true);
    const QFontMetricsF hm(heading);
    f.y = kHeadTop + hm.ascent();
    f.text(heading, QPointF(f.area.left(), f.y), fromUtf8(t::JobTotalsHeading));
    f.y += f.fm.height() * 1.6;
    const Totals totals = totalsOf(job);
    f.text(
        f.base, QPointF(f.area.left(), f.y),
        fromUtf8(estimate::fill(t::JobTotalsFacts, {std::to_string(totals.rooms), estimate::squareMetres(totals.area),
                                                    estimate::metres(totals.perimeter)})));
    f.y += f.line;
    const double textWidth = f.area.width() * 0.7;
    // Wraps by the metrics of the font it draws in, but steps by f.line whatever the font, so
    // small notes keep the spacing of the body text.
    auto paragraph = [&](const QFont& font, const QString& s) {
        for (const QString& l : wrap(s, QFontMetricsF(font), textWidth)) {
            f.text(font, QPointF(f.area.left(), f.y), l);
            f.y += f.line;
        }
    };
    if (!totals.leftOut.empty()) {
        std::string names;
        for (const std::string& n : totals.leftOut) names += (names.empty() ? "" : ", ") + n;
        paragraph(f.bold, fromUtf8(estimate::fill(t::JobRoomsLeftOut, {names})));
    }
    f.y += f.line * 0.5;
    // With no room counted the page stops after this sentence: no table, bars or notes follow,
    // though the rooms left out have been listed above.
    if (totals.rooms == 0) {
        paragraph(f.bold, fromUtf8(t::JobNothingToEstimate));
        return;
    }
    paintTable(f);
    // The bars packed over the whole job, per length.
    for (const layout::BarUse& use : job.mainProfile)
        paragraph(f.base, fromUtf8(estimate::fill(
                              t::BarsLine, {std::string(calculator::texts::MainProfile), std::to_string(use.bars),
                                            std::to_string(use.barLength), estimate::metres(use.net),
                                            estimate::percent(use.wastePercent)})));
    for (const layout::BarUse& use : job.guideProfile)
        paragraph(f.base, fromUtf8(estimate::fill(
                              t::BarsLine, {std::string(calculator::texts::GuideProfile), std::to_string(use.bars),
                                            std::to_string(use.barLength), estimate::metres(use.net),
                                            estimate::percent(use.wastePercent)})));
    f.y += f.line * 0.3;
    const QFont small = pageFont(2.6);
    if (!job.mainProfile.empty() || !job.guideProfile.empty()) paragraph(small, fromUtf8(t::JobBarsNote));
    paragraph(small, fromUtf8(t::NormVersusLayoutNote));
    paragraph(small, fromUtf8(t::JobListsNote));
}

}  // namespace

// ---- the document -------------------------------------------------------------------------------

struct JobEstimateDocument::Impl {
    // Held by reference, not copied: the job must outlive the document, since paintPage reads its
    // rooms again long after the constructor has measured them.
    const estimate::JobEstimate& job;
    std::unique_ptr<EstimateDocument> single;  // a job of one unnamed rectangle
    double width = 0;
    struct Page {
        enum Kind { Room, Plan, Totals } kind;
        int room = 0;
    };
    // In printing order: each room's page, directly followed by its plan's page where it has one,
    // then the totals. Page::room is an index from 0, and for the totals it is a mere filler.
    std::vector<Page> pages;
    // Per room: where its plan goes on its first page (empty: on its own page, or none).
    std::vector<QRectF> planBeside;
    // Indexed by room like planBeside. At most one of a room's two rectangles is set, and both
    // stay empty for a room without a layout.
    std::vector<QRectF> planOwn;
    Estimate total;
    bool apart = false;  // the rooms' money does not add up to the job's

    explicit Impl(const estimate::JobEstimate& j) : job(j), apart(estimate::roomsMoneyApart(j)) {}
};

JobEstimateDocument::JobEstimateDocument(const estimate::JobEstimate& job, QSizeF pageSize)
    : impl_(std::make_unique<Impl>(job)) {
    Impl& d = *impl_;
    // In this case nothing else in Impl is filled in, so pageCount and paintPage must look at
    // single before they use pages or width.
    if (singleRoom(job)) {
        d.single = std::make_unique<EstimateDocument>(job.rooms.front().estimate, pageSize);
        return;
    }
    // Pages are laid out at the fixed height kPageHeight with the width following the device's
    // proportions: a 3000 × 2000 page is 1.5 heights wide. A size without height falls back to
    // 1.414 heights instead of dividing by zero.
    d.width = pageSize.height() > 0 ? kPageHeight * pageSize.width() / pageSize.height() : kPageHeight * 1.414;
    d.total = totalsEstimate(job);
    d.planBeside.resize(job.rooms.size());
    d.planOwn.resize(job.rooms.size());
    const QRectF area(kMargin, kMargin, d.width - 2 * kMargin, kPageHeight - 2 * kMargin);
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const estimate::RoomEstimate& room = job.rooms[i];
        d.pages.push_back({Impl::Page::Room, int(i)});
        // Such a room keeps its text page alone. Its empty planBeside also keeps paintPage from
        // dereferencing a layout that is not there.
        if (!estimated(room) || !room.estimate.layout) continue;
        // The plan beside the texts, under them, or on a page of its own, as in the one-room
        // estimate: a page of its own must make it clearly larger to be worth a page.
        const QRectF text = roomPageText(nullptr, room, int(i) + 1, d.width, d.apart);
        // Where the text is wide or long, these rectangles can come out with a negative width or
        // height; scaleIn turns them down by its minimum of 40 units a side.
        const QRectF beside(text.right() + kUnit * 6, kHeadTop, area.right() - text.right() - kUnit * 6,
                            area.bottom() - kHeadTop);
        const QRectF below(area.left(), text.bottom() + kUnit * 2, area.width(),
                           area.bottom() - text.bottom() - kUnit * 2);
        const double ownTop = ownPlanTop(room, int(i) + 1, d.width);
        const QRectF own(area.left(), ownTop, area.width(), area.bottom() - ownTop - kUnit * 3);
        const layout::Room& bounds = room.estimate.layout->input.room;
        auto scaleIn = [&](const QRectF& r) {
            if (r.width() < kUnit * 40 || r.height() < kUnit * 40) return 0.0;
            Layers layers;
            const View v = planWithLegendView(*room.estimate.layout, r, planFontOnPage(), layers, true);
            // An area too small for the dimension lines and the legend gives no fitted view.
            const bool fits = v.origin.x() >= r.left() && v.origin.x() + bounds.length * v.scale <= r.right() &&
                              v.origin.y() >= r.top() && v.origin.y() + bounds.width * v.scale <= r.bottom();
            return fits ? v.scale : 0.0;
        };
        // The three are scales, 0 meaning that the plan does not fit. With 0.06 beside, 0.05 below
        // and 0.08 on its own page, the limit is 0.7 × 0.08 = 0.056, so the plan stays beside the
        // text; if its own page gave 0.10, the limit of 0.07 would move it there. A tie between
        // beside and below goes to beside. If all three are 0 the test still holds, so no extra
        // page is added.
        const double a = scaleIn(beside), b = scaleIn(below), c = scaleIn(own);
        if (std::max(a, b) >= 0.7 * c) {
            d.planBeside[i] = a >= b ? beside : below;
        } else {
            d.planOwn[i] = own;
            d.pages.push_back({Impl::Page::Plan, int(i)});
        }
    }
    // A job of one room: its section holds its totals and its purchase already.
    if (job.rooms.size() != 1) d.pages.push_back({Impl::Page::Totals, 0});
}

JobEstimateDocument::~JobEstimateDocument() = default;

// Three rooms, one of them with its plan on a page of its own, make 3 + 1 + 1 = 5 pages with the
// totals. A job without rooms still has its totals page.
int JobEstimateDocument::pageCount() const {
    return impl_->single ? impl_->single->pageCount() : int(impl_->pages.size());
}

void JobEstimateDocument::paintPage(QPainter& painter, const QRectF& page, int index) const {
    const Impl& d = *impl_;
    if (d.single) return d.single->paintPage(painter, page, index);
    // An index outside the document or a page without height paints nothing, and returns before
    // the save so that the painter's state stays balanced.
    if (index < 0 || index >= pageCount() || page.height() <= 0) return;
    painter.save();
    painter.translate(page.topLeft());
    // One factor, taken from the height, serves both directions and keeps the proportions. The
    // contents fill the page's width when page has the proportions of the size given to the
    // constructor.
    const double s = page.height() / kPageHeight;
    painter.scale(s, s);
    paintRunning(painter, d.job, d.width, index, pageCount());
    const Impl::Page& p = d.pages[std::size_t(index)];
    const std::size_t i = std::size_t(p.room);
    switch (p.kind) {
    case Impl::Page::Room: {
        const estimate::RoomEstimate& room = d.job.rooms[i];
        // Number, width and apart must be those of the constructor's measuring call, because
        // planBeside was placed around the text they produce.
        roomPageText(&painter, room, p.room + 1, d.width, d.apart);
        if (!d.planBeside[i].isEmpty()) {
            // The same font the constructor tried the rectangles with; another would change the
            // room that the dimension lines and legend need.
            painter.setFont(planFontOnPage());
            drawPlanWithLegend(painter, *room.estimate.layout, d.planBeside[i], Layers{}, true);
        }
        break;
    }
    case Impl::Page::Plan: {
        const estimate::RoomEstimate& room = d.job.rooms[i];
        const QStringList lines = planPageLines(room, p.room + 1, d.width);
        const QFont font = pageFont(2.6), bold = pageFont(3.2, true);
        const QFontMetricsF fm(font), bm(bold);
        double y = kHeadTop + bm.ascent();
        painter.setPen(Qt::black);
        painter.setFont(bold);
        painter.drawText(QPointF(kMargin, y), lines.front());
        // Moves from the bold baseline to the first small one: the bold line takes 1.3 of its
        // height from kHeadTop, as ownPlanTop reckons, and the small font's ascent leads on from
        // there.
        y += bm.height() * 1.3 - bm.ascent() + fm.ascent();
        painter.setFont(font);
        for (qsizetype k = 1; k < lines.size(); ++k) {
            painter.drawText(QPointF(kMargin, y), lines[k]);
            y += fm.height() * 1.2;
        }
        painter.setFont(planFontOnPage());
        drawPlanWithLegend(painter, *room.estimate.layout, d.planOwn[i], Layers{}, true);
        break;
    }
    case Impl::Page::Totals: paintTotals(painter, d.job, d.total, d.width); break;
    }
    painter.restore();
}

// The painter must already be active on device, which has its first page open by then; newPage is
// therefore called between pages and not before the first, which would leave a blank sheet.
void JobEstimateDocument::paintAll(QPainter& painter, QPagedPaintDevice& device, const QRectF& page) const {
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) device.newPage();
        paintPage(painter, page, i);
    }
}

// ---- the files ----------------------------------------------------------------------------------

namespace {

// A SaveResult that holds a value is a failure and an empty one is success, which is why callers
// write "if (SaveResult e = ...) return e".
SaveResult failed(const QString& path, const QString& reason, int code = 0) { return SaveError{path, reason, code}; }

SaveResult openFile(QSaveFile& file) {
    // Cleared so that a code left by some earlier call is not reported, and read right after the
    // failure, before building the message can overwrite it.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = errno;
        return failed(file.fileName(), file.errorString(), code);
    }
    return std::nullopt;
}

// The data goes to a temporary file until commit() puts it in the place of the target, so each
// writer must come here last, once all painting and writing into the file is finished.
SaveResult commitFile(QSaveFile& file) {
    errno = 0;
    if (!file.commit()) {
        const int code = errno;
        return failed(file.fileName(), file.errorString(), code);
    }
    return std::nullopt;
}

// Asks less than planRooms does: a room with an estimate but no layout is enough for the
// estimate's PDF, yet gives a plan file nothing to draw.
bool anyEstimated(const estimate::JobEstimate& job) {
    return std::any_of(job.rooms.begin(), job.rooms.end(), [](const auto& r) { return estimated(r); });
}

// The rooms a plan file draws: those with a layout, each with its heading.
struct PlanRoom {
    // Points into the job's own estimate, so the job must stay alive and unchanged while the list
    // is in use.
    const layout::Layout* layout;
    std::string heading;
};
std::vector<PlanRoom> planRooms(const estimate::JobEstimate& job) {
    std::vector<PlanRoom> out;
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const estimate::RoomEstimate& room = job.rooms[i];
        if (estimated(room) && room.estimate.layout)
            out.push_back({&*room.estimate.layout, roomHeading(room, int(i) + 1)});
    }
    return out;
}

// Sized in pixels and not in points, so the text keeps its proportion to the picture or page
// whatever the device's resolution.
QFont pictureFont(int pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    return font;
}

// The rooms one under another in one picture: each room's name in a larger bold line over its
// page as the one-room file draws it (title, plan, legend, scale bar). The frame is the
// picture's; returns its size.
Size composeJobPicture(Frame& frame, const std::vector<PlanRoom>& rooms,
                       const std::vector<std::unique_ptr<Scene>>& scenes, const Metrics& metrics,
                       const Layers& layers) {
    // rooms and scenes run in parallel: scenes[i] must be built from the layout of rooms[i].
    const double fh = metrics.height(Font::Plain);
    std::vector<Size> sizes;
    double width = 0, height = 0;
    // All sizes are found before anything is composed, because the rule between rooms and the
    // device box need the width of the widest picture.
    for (const auto& scene : scenes) {
        sizes.push_back(pictureSize(*scene, layers, metrics));
        width = std::max(width, double(sizes.back().width));
    }
    const double nameHeight = fh * 2.2;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const double top = height;
        Op name;
        name.kind = Op::Text;
        name.part = Part::Room;
        name.antialias = false;
        name.font = Font::Bold;
        name.pen = Pen{kBlack, 1, false, false, false};
        name.at = {fh * 0.8, top + fh * 1.4};
        name.text = rooms[i].heading;
        frame.ops.push_back(std::move(name));
        // With a font height of 16 the name takes 35.2, so a first picture 1200 high spans 35.2 to
        // 1235.2. The rule follows one font height below, at 1251.2, and the next room starts at
        // 1267.2.
        const Box area{0, top + nameHeight, double(sizes[i].width), top + nameHeight + sizes[i].height};
        // The picture's full height is not known until the last room is placed, so the device box
        // is given a height no picture reaches.
        composeSheet(frame, *scenes[i], area, layers, metrics, Box{0, 0, width, 1e9});
        height = area.y1 + fh;
        if (i + 1 < rooms.size()) {
            // A rule between the rooms.
            Op rule;
            rule.kind = Op::Lines;
            rule.part = Part::Room;
            rule.pen = Pen{Rgb{0x80, 0x80, 0x80}, 1, false, false, false};
            // Taken before the two points are added, so that it is the index of the first; count
            // is in pairs, and one pair is one line.
            rule.first = std::uint32_t(frame.points.size());
            rule.count = 1;
            frame.points.push_back({fh * 0.8, height});
            frame.points.push_back({width - fh * 0.8, height});
            frame.ops.push_back(std::move(rule));
            height += fh;
        }
    }
    // Rounded up so that a fraction of a pixel at the right or bottom edge is not cut off: 1251.2
    // becomes 1252.
    return {int(std::ceil(width)), int(std::ceil(height))};
}

}  // namespace

// A job with nothing estimated is turned down before the file is opened. One with some rooms
// refused is still written, with the reasons on those rooms' pages.
SaveResult writeJobEstimatePdf(const QString& path, const estimate::JobEstimate& job) {
    if (singleRoom(job)) return writeEstimatePdf(path, job.rooms.front().estimate);
    if (!anyEstimated(job)) return failed(path, fromUtf8(t::JobNothingToEstimate));
    QSaveFile file(path);
    if (SaveResult e = openFile(file)) return e;
    {
        // The inner block ends painter and writer, in that order, before the commit: the PDF is
        // completed only when painting ends, and a commit before that would save a broken file.
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("ceilcalc"));
        std::string title(t::EstimateTitle);
        if (!job.name.empty()) title += std::string(t::JobNameSeparator) + job.name;
        pdf.setTitle(fromUtf8(title));
        // No device margins, since the document keeps its own kMargin inside the page it is given.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        pdf.setResolution(600);
        QPainter painter(&pdf);
        if (!painter.isActive()) return failed(path, QStringLiteral("PDF не создаётся"));
        const QRectF page(pdf.pageLayout().paintRectPixels(pdf.resolution()));
        const JobEstimateDocument document(job, page.size());
        document.paintAll(painter, pdf, page);
    }
    return commitFile(file);
}

SaveResult writeJobPlan(const QString& path, FileFormat format, const estimate::JobEstimate& job) {
    const Layers layers;
    if (singleRoom(job) && job.rooms.front().estimate.layout)
        return writePlan(path, format, *job.rooms.front().estimate.layout, layers);
    // A single room without a layout also comes this way, finds the list empty and gets the error
    // instead of a file.
    const std::vector<PlanRoom> rooms = planRooms(job);
    if (rooms.empty()) return failed(path, fromUtf8(t::JobNothingToEstimate));
    QSaveFile file(path);
    if (SaveResult e = openFile(file)) return e;
    std::vector<std::unique_ptr<Scene>> scenes;
    for (const PlanRoom& room : rooms) scenes.push_back(std::make_unique<Scene>(*room.layout));
    switch (format) {
    case FileFormat::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("ceilcalc"));
        pdf.setTitle(fromUtf8(t::kPlanFileTitle));
        pdf.setResolution(600);
        QPainter painter;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            // Each room on a page turned to its proportions, its name above its plan's title.
            const layout::Room& r = rooms[i].layout->input.room;
            // A square room lies landscape. The margins are the device's here, unlike in the
            // estimate, so drawing starts at (0, 0) inside them.
            const QPageLayout pageLayout(QPageSize(QPageSize::A4),
                                         r.length >= r.width ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            if (i == 0) {
                pdf.setPageLayout(pageLayout);
                // The layout has to be set before the page it is meant for begins: ahead of
                // begin() for the first page and ahead of newPage() for the later ones.
                if (!painter.begin(&pdf)) return failed(path, QStringLiteral("PDF не создаётся"));
            } else {
                pdf.setPageLayout(pageLayout);
                pdf.newPage();
            }
            const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
            // An 80th of the page's height: a landscape A4 less its margins is 190 mm, about 4488
            // pixels at 600 dpi, which gives 56 pixels and, by the integer 13 / 10, 72 for the
            // bold name. The floor of 1 is there because a pixel size must be positive.
            const QFont font = pictureFont(std::max(1, page.height() / 80));
            QFont bold = font;
            bold.setBold(true);
            bold.setPixelSize(std::max(1, font.pixelSize() * 13 / 10));
            const QFontMetricsF bm(bold);
            painter.setFont(bold);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(0, bm.ascent()), fromUtf8(rooms[i].heading));
            painter.setFont(font);
            const double top = bm.height() * 1.3;
            drawPlanSheet(painter, *rooms[i].layout, QRectF(0, top, page.width(), page.height() - top), layers);
        }
        // Completes the PDF in the file; the commit after the switch relies on it.
        painter.end();
        break;
    }
    case FileFormat::Svg: {
        const SvgMetrics metrics(kPictureFont);
        Frame frame;
        frame.px = 1;
        const Size size = composeJobPicture(frame, rooms, scenes, metrics, layers);
        // Must be given the metrics the frame was composed with, since its texts were placed by
        // those widths.
        const std::string svg = svgDocument(frame, size, metrics, t::kPlanFileTitle);
        if (file.write(svg.data(), qint64(svg.size())) != qint64(svg.size()))
            return failed(path, file.errorString(), errno);
        break;
    }
    case FileFormat::Png: {
        const QtMetrics metrics(pictureFont(kPictureFont));
        Frame frame;
        frame.px = 1;
        const Size size = composeJobPicture(frame, rooms, scenes, metrics, layers);
        QImage image(QSize(size.width, size.height), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and the frame does not cover all of them.
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is saved, as the picture should not be
            // read while it is still being painted.
            QPainter painter(&image);
            paintFrame(painter, frame, metrics);
        }
        if (!image.save(&file, "PNG")) return failed(path, file.errorString());
        break;
    }
    }
    return commitFile(file);
}

}  // namespace plan
