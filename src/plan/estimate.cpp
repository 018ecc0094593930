/*
 * Turns an estimate into cell texts and into painted pages, laid out in page units and scaled to
 * the device only when painted. EstimateDocument plans once, in its constructor: layOutLists flows
 * the cutting lists into page columns, then firstPageText runs without a painter to measure the
 * first page, and its box decides where the plan goes. paintPage replays that plan for one page,
 * running firstPageText again with a painter. Measuring and painting must therefore use the same
 * fonts, widths and listsLeftOut, or texts and plan would no longer fit the places found for them.
 */
#include "plan/estimate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "estimate/format.h"
#include "estimate/refusal.h"
#include "estimate/texts.h"
#include "estimate/writers.h"
#include "layout/list_tables.h"
#include "layout/lists.h"
#include "plan/estimate_pages.h"
#include "plan/plan_painter.h"

namespace plan {

namespace t = estimate::texts;

// Empty unless the whole estimate is refused. It counts on refused() being true only when
// e.refusal is set, since the refusal is dereferenced right after.
QString estimateRefusal(const Estimate& e) {
    if (!estimate::refused(e)) return {};
    return fromUtf8(std::string(t::EstimateNotMade) + estimate::lowerFirst(estimate::refusalSentence(*e.refusal)));
}

// Asks only whether a refusal is set, not refused() as estimateRefusal does: an estimate can keep
// its norm table and still have to say why it has no layout.
QString layoutRefusal(const Estimate& e) {
    return e.refusal ? fromUtf8(estimate::refusalSentence(*e.refusal)) : QString();
}

QString normCell(const EstimateRow& row) { return fromUtf8(estimate::normCell(row)); }
QString layoutCell(const EstimateRow& row) { return fromUtf8(estimate::layoutCell(row)); }
QString difference(const EstimateRow& row) { return fromUtf8(estimate::differenceCell(row)); }

estimate::Purchase purchaseOf(const Estimate& e) { return estimate::purchase(e); }

QString buyCell(std::size_t index, const estimate::PurchaseRow& row, const estimate::PriceEntry& entry) {
    return fromUtf8(estimate::buyCell(index, row, entry));
}

QString priceCell(const estimate::PriceEntry& entry) { return fromUtf8(estimate::priceCell(entry)); }

QString costCell(const estimate::PurchaseRow& row) { return fromUtf8(estimate::costCell(row)); }

QString totalCell(const estimate::Purchase& purchase) {
    if (!purchase.available) return {};
    // Three outcomes: blank when no purchase is available, a dash when no row has a cost, and
    // otherwise the sum. Without this test a table with no prices entered would show a sum of
    // money instead of the dash.
    const bool priced =
        std::any_of(purchase.rows.begin(), purchase.rows.end(), [](const auto& r) { return bool(r.cost); });
    return priced ? fromUtf8(estimate::russianMoney(purchase.total)) : fromUtf8(t::Dash);
}

QString unpricedCell(const estimate::Purchase& purchase) {
    return purchase.available && purchase.unpriced > 0 ? QStringLiteral("без цены: %1").arg(purchase.unpriced)
                                                       : QString();
}

// ---- pages ----------------------------------------------------------------------------------
//
// Laid out in page units (estimate_pages.h), so a preview, a printer and a PDF break the pages
// at the same rows.

namespace pages {

// The size is given in multiples of kUnit. setPixelSize takes whole pixels above 0, hence the
// rounding and the floor of 1. Hinting is off so that glyph widths do not depend on the device's
// resolution and lines break alike on screen and on paper.
QFont pageFont(double size, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::lround(size * kUnit))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Greedy: a word joins the line while the result is no wider than width. With words 4, 5 and 3
// wide, a blank of 1 and a width of 10, the first two share a line (4 + 1 + 5 = 10) and the third
// starts another. A word wider than width stays whole on its own line, runs of blanks shrink to
// one, and an empty text still gives one empty line, so callers can count on at least one.
QStringList wrap(const QString& text, const QFontMetricsF& fm, double width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

}  // namespace pages

using namespace pages;

namespace {

// With a layout the sides come from its millimetres; without one there may be no usable number, so
// the texts as entered are shown.
QString roomText(const Estimate& e) {
    if (e.layout) {
        return fromUtf8(estimate::fill(t::RoomSides, {estimate::metres(e.layout->input.room.length),
                                                      estimate::metres(e.layout->input.room.width)}));
    }
    return fromUtf8(estimate::fill(t::RoomSides, {e.input.length, e.input.width}));
}

// One cutting list on its way to paper. listTable fills the title, header and rows; layOutLists
// adds the widths, the wrapped texts and the heights, and paintListPage only reads them. Widths
// and heights are in page units.
struct ListTable {
    QString title;
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<double> widths;
    std::vector<bool> numeric;                    // right-aligned columns
    std::vector<std::vector<QStringList>> cells;  // wrapped, per row and column
    std::vector<QStringList> headerCells;
    double headerHeight = 0;
    std::vector<double> heights;
    QStringList titleLines, moreLines;  // the title wrapped, and with "(продолжение)"
    double titleHeight = 0, moreHeight = 0;
};

// One piece of a table at its place on a list page; x and y are its top left corner in page units,
// not a baseline.
struct Placed {
    enum Kind { Title, Header, Row } kind;
    // For a Row this is the index into the table's rows. For a Title it is a flag: 0 draws the
    // plain title, 1 the one marked as continued. A Header ignores it.
    int table, row;
    double x, y;
};

}  // namespace

// The result of the constructor's planning, which paintPage reads without changing.
struct EstimateDocument::Pages {
    double width = 0;  // of a page, page units
    // The first page: where its texts end and where the plan goes.
    enum class PlanAt { Nowhere, FirstPage, OwnPage } planAt = PlanAt::Nowhere;
    // Set only together with a planAt other than Nowhere, in page units of the page that planAt
    // names.
    QRectF planArea;
    bool listsLeftOut = false;
    std::vector<ListTable> tables;
    std::vector<std::vector<Placed>> listPages;
    double slotWidth = 0;

    // The order of pages is fixed: the texts, then the plan if it has its own page, then the
    // lists. A plan on its own page and 3 list pages make 5; a refused estimate has just 1.
    int count() const { return 1 + (planAt == PlanAt::OwnPage ? 1 : 0) + int(listPages.size()); }
};

namespace pages {

// The title and the date; then the refusal, or the room's facts.
void paintHeader(FirstPage& f) {
    const Estimate& e = f.e;
    if (f.painter) f.painter->setPen(Qt::black);
    // f.y is the baseline of the next line, not its top edge, so the first line goes down by the
    // title font's ascent.
    f.y = f.area.top() + f.tm.ascent();
    f.text(f.title, QPointF(f.area.left(), f.y), fromUtf8(t::EstimateTitle));
    const QString date = fromUtf8(estimate::dateText(e.date));
    // The date goes straight to the painter and f keeps no trace of it. It stands at the right
    // margin, and the place beside the table is measured from the text's right edge, so counting
    // the date would leave the plan no room there.
    if (f.painter) {
        f.painter->setFont(f.base);
        f.painter->drawText(QPointF(f.area.right() - f.fm.horizontalAdvance(date), f.y), date);
    }
    f.y += f.fm.height() * 1.8;
    if (estimate::refused(e)) {
        for (const QString& s : wrap(estimateRefusal(e), f.bm, f.area.width())) {
            f.text(f.bold, QPointF(f.area.left(), f.y), s);
            f.y += f.line;
        }
        return;
    }
    // A choice stands in the middle of a sentence, so its first letter is lowered; the dash for no
    // choice goes through unchanged.
    auto choice = [](std::string_view name) {
        return fromUtf8(name == t::Dash ? std::string(name) : estimate::lowerFirst(std::string(name)));
    };
    const QStringList facts = {
        fromUtf8(estimate::fill(t::Sides, {e.input.length, e.input.width})),
        fromUtf8(estimate::fill(t::AreaAndPerimeter, {e.area, e.perimeter})),
        fromUtf8(estimate::fill(t::FrameCell, {std::string(estimate::frameName(e.input.frame))})),
        fromUtf8(estimate::fill(t::BaseAndDistance, {choice(estimate::baseName(e.input.base)).toStdString(),
                                                     choice(estimate::distanceName(e.input.distance)).toStdString()})),
    };
    for (const QString& s : facts) {
        f.text(f.base, QPointF(f.area.left(), f.y), s);
        f.y += f.line;
    }
    f.y += f.line * 0.5;
}

// The ten materials by norm and by layout, what to buy and what it costs, and the total; its
// columns as wide as their widest text (an amount never wraps). Returns the table's width.
double paintTable(FirstPage& f) {
    constexpr int kColumns = 9;
    // A size smaller than the page's text: with the purchase's columns the table still leaves
    // the plan of a narrow room its place beside it.
    const QFont cell = pageFont(kTableFont), cellBold = pageFont(kTableFont, true);
    const QFontMetricsF cm(cell), cbm(cellBold);
    const double tableLine = cm.height() * 1.3;
    const QString headers[kColumns] = {
        fromUtf8(t::MaterialColumn), fromUtf8(t::NormColumn),     fromUtf8(t::UnitColumn),
        fromUtf8(t::ByNormColumn),   fromUtf8(t::ByLayoutColumn), fromUtf8(t::DifferenceColumn),
        fromUtf8(kBuyColumn),        fromUtf8(kPriceColumn),      fromUtf8(kCostColumn)};
    const estimate::Purchase purchase = purchaseOf(f.e);
    std::vector<std::array<QString, kColumns>> rows;
    for (std::size_t i = 0; i < f.e.rows.size(); ++i) {
        const EstimateRow& r = f.e.rows[i];
        const QString byLayout = r.byLayout ? plan::layoutCell(r) : fromUtf8(t::Dash);
        // Materials, purchase rows and price entries are matched by index alone. All three must
        // keep one order, and the purchase and the prices must have an entry for each row of the
        // estimate, even when the purchase is not available.
        const estimate::PurchaseRow& buy = purchase.rows[i];
        const estimate::PriceEntry& entry = f.e.prices.entries[i];
        rows.push_back({fromUtf8(r.name).trimmed(), fromUtf8(r.norm), fromUtf8(r.unit), plan::normCell(r), byLayout,
                        plan::difference(r), plan::buyCell(i, buy, entry), plan::priceCell(entry),
                        plan::costCell(buy)});
    }
    // The total: the amount under "Сумма", the unpriced materials' count under "К покупке".
    const std::array<QString, kColumns> total = {fromUtf8(kTotalRow), {}, {}, {}, {}, {}, unpricedCell(purchase), {},
                                                 totalCell(purchase)};
    // Headers and the total are measured in bold and the materials in the regular font, just as
    // row() draws them. The total is measured even when it is not drawn; only its label has text
    // then.
    std::array<double, kColumns> widths{};
    for (int c = 0; c < kColumns; ++c) widths[std::size_t(c)] = cbm.horizontalAdvance(headers[c]);
    for (const auto& r : rows)
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], cm.horizontalAdvance(r[c]));
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], cbm.horizontalAdvance(total[c]));
    const double pad = kUnit * 1.6;
    // The loop adds a gap after each column, the last one too, and starting at -pad takes that one
    // back. Widths 10 and 20 with a gap of 2 give -2 + 12 + 22 = 32, which is 10 + 2 + 20.
    double tableWidth = -pad;
    for (double w : widths) tableWidth += w + pad;
    auto row = [&](const QString* cells, bool header, bool bold) {
        double x = f.area.left();
        for (std::size_t c = 0; c < kColumns; ++c) {
            // The norm and everything from the fourth column on are set flush right; the
            // material's name and the unit stay at the left.
            const bool number = c == 1 || c >= 3;
            const double w = (bold ? cbm : cm).horizontalAdvance(cells[c]);
            f.text(bold ? cellBold : cell, QPointF(number ? x + widths[c] - w : x, f.y), cells[c]);
            x += widths[c] + pad;
        }
        if (f.painter) {
            const double rule = f.y + cm.descent() + kUnit * 0.6;
            QPen p(header ? Qt::black : Qt::gray);
            p.setWidthF(kUnit * (header ? 0.25 : 0.12));
            f.painter->setPen(p);
            f.painter->drawLine(QPointF(f.area.left(), rule), QPointF(f.area.left() + tableWidth, rule));
            // Qt draws text with the current pen, so the gray of the rule must not stay set for
            // the next row.
            f.painter->setPen(Qt::black);
        }
        // Moves on with or without a painter; the measured height would otherwise not match the
        // painted one.
        f.y += tableLine;
    };
    row(headers, true, true);
    for (const auto& r : rows) row(r.data(), false, false);
    if (purchase.available) row(total.data(), false, true);
    f.right = std::max(f.right, f.area.left() + tableWidth);
    f.y += f.line * 0.5;
    return tableWidth;
}

// Wraps by the metrics of the font passed in, but steps by f.line whatever its size, and leaves
// f.y on the baseline for the next text.
void paragraph(FirstPage& f, const QFont& font, const QString& text, double width) {
    for (const QString& l : wrap(text, QFontMetricsF(font), width)) {
        f.text(font, QPointF(f.area.left(), f.y), l);
        f.y += f.line;
    }
}

void paintLayoutSummary(FirstPage& f, double textWidth) {
    const Estimate& e = f.e;
    for (const estimate::Warning w : e.warnings) paragraph(f, f.bold, fromUtf8(estimate::warningSentence(w)), textWidth);
    if (!e.warnings.empty()) f.y += f.line * 0.3;
    if (e.layout) {
        const layout::Layout& l = *e.layout;
        for (const std::string& line : {estimate::layoutLine(l), estimate::wallToWallLine(l), estimate::mainProfileLine(l),
                                        estimate::guideProfileLine(l), estimate::sheetsLine(l), estimate::rodsLine(l)}) {
            // wrap() turns an empty text into one empty line, so a summary line with nothing to
            // say has to be skipped here or it would leave a gap.
            if (!line.empty()) paragraph(f, f.base, fromUtf8(line), textWidth);
        }
    } else {
        paragraph(f, f.base,
                  fromUtf8(std::string(t::NoLayout) +
                           (e.refusal ? estimate::lowerFirst(estimate::refusalSentence(*e.refusal)) : "")),
                  textWidth);
    }
}

// Under the table: the warnings, the layout's summary (or why there is none), the note on which
// column to buy, and where the lists went when they were too long to print.
void paintSummary(FirstPage& f, double tableWidth, bool listsLeftOut) {
    // The texts under the table wrap at its width (or a little wider, for a narrow table).
    const double textWidth = std::max(tableWidth, kUnit * 120);
    // The lambda hides the function of the same name, so the call inside has to spell out pages::.
    auto paragraph = [&](const QFont& font, const QString& s) { pages::paragraph(f, font, s, textWidth); };
    paintLayoutSummary(f, textWidth);
    f.y += f.line * 0.3;
    paragraph(pageFont(2.6), fromUtf8(t::NormVersusLayoutNote));
    if (listsLeftOut) {
        f.y += f.line * 0.3;
        paragraph(pageFont(2.6), fromUtf8(estimate::fill(t::ListsLeftOut, {std::to_string(kMaxListPages)})));
    }
}

// The first page's texts; with a painter it draws them. Returns their bounding box.
QRectF firstPageText(QPainter* painter, const Estimate& e, double pageWidth, bool listsLeftOut) {
    // A null painter means measuring: the same steps run, but nothing is drawn. The constructor
    // places the plan by the box from such a run, so the painting run must get the same estimate,
    // width and listsLeftOut.
    FirstPage f(painter, e, pageWidth);
    paintHeader(f);
    if (estimate::refused(e)) return f.bounds();
    const double tableWidth = paintTable(f);
    paintSummary(f, tableWidth, listsLeftOut);
    return f.bounds();
}

// Serves both to work out the plan's scale in the constructor and to draw it in paintPage; with
// two different fonts the scales compared would not be the one drawn.
QFont planFontOnPage() { return pageFont(2.4); }

QStringList planPageTitle(const layout::Layout& l, double pageWidth) {
    const QFontMetricsF fm(pageFont(2.6));
    QStringList lines;
    for (const QString& s : planTitle(l)) lines << wrap(s, fm, pageWidth - 2 * kMargin);
    return lines;
}

double planPageTop(const layout::Layout& l, double pageWidth) {
    const QFontMetricsF fm(pageFont(2.6));
    // The sum mirrors what paintPage draws: kUnit * 7 for the heading, 1.2 font heights for each
    // title line, and a gap of kUnit * 2. Three title lines put the plan at kMargin + kUnit * 9 +
    // 3.6 font heights. Change the offsets there and here together.
    return kMargin + kUnit * 7 + double(planPageTitle(l, pageWidth).size()) * fm.height() * 1.2 + kUnit * 2;
}

}  // namespace pages

namespace {

ListTable listTable(const layout::TextTable& t) {
    ListTable out;
    out.title = QString::fromStdString(t.title);
    for (const std::string& h : t.header) out.header << QString::fromStdString(h);
    out.rows.reserve(t.rows.size());
    for (const auto& r : t.rows) {
        QStringList row;
        for (const std::string& c : r) row << QString::fromStdString(c);
        out.rows.push_back(row);
    }
    return out;
}

// An empty cell counts as a number, so a gap does not turn a numeric column into a text one. Only
// digits pass: "12" does, while "1.5" and "-3" do not.
bool isNumber(const QString& s) {
    if (s.isEmpty()) return true;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// The columns' widths within width: each as wide as its widest cell where they all fit, else
// the narrow ones whole and the wide ones sharing what is left (their texts wrap).
std::vector<double> fitColumns(const std::vector<double>& natural, double width) {
    std::vector<double> out(natural.size(), 0);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < natural.size(); ++i) open.push_back(i);
    double left = width;
    bool changed = true;
    while (changed && !open.empty()) {
        changed = false;
        // The share stays fixed during a pass while left shrinks. Columns taken whole use no more
        // than their share, so the others' share can only grow. Widths 20, 30, 200 and 150 in 300:
        // the share is 75, the first two are taken, the next share is 250 / 2 = 125, nothing more
        // fits, and the last two get 125 each.
        const double share = left / double(open.size());
        for (auto it = open.begin(); it != open.end();) {
            if (natural[*it] <= share) {
                out[*it] = natural[*it];
                left -= natural[*it];
                it = open.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
    // The floor of 1 keeps a width positive even when the gaps between columns have used up the
    // whole slot.
    for (std::size_t i : open) out[i] = std::max(1.0, left / double(open.size()));
    return out;
}

// Shared by layOutLists, which wraps by this size, and paintListPage, which draws the wrapped
// lines.
constexpr double kListFont = 2.6;

// Leaves no tables and no list pages when there is no layout or when the lists need more than
// kMaxListPages; only the second case sets listsLeftOut, which puts a note on the first page.
void layOutLists(EstimateDocument::Pages& p, const Estimate& e) {
    if (!e.layout) return;
    const layout::Layout& l = *e.layout;
    const QFont font = pageFont(kListFont), bold = pageFont(kListFont, true), titleFont = pageFont(3.2, true);
    const QFontMetricsF fm(font), bm(bold), tm(titleFont);
    const double line = fm.height() * 1.2, pad = kUnit * 1.5, gutter = kUnit * 8;
    // p.width is measured against a height of kPageHeight, so this asks whether the page is wider
    // than tall: three columns then, otherwise two.
    const int columns = p.width > kPageHeight ? 3 : 2;
    p.slotWidth = (p.width - 2 * kMargin - (columns - 1) * gutter) / columns;
    // Keeps the slots clear of the heading above and the page number below, both drawn later by
    // paintRunningTexts.
    const double top = kMargin + tm.height() * 2.2, bottom = kPageHeight - kMargin - fm.height() * 1.5;
    const double slotHeight = bottom - top;

    // Too long for the page limit even at one line a row: left out without building the texts.
    const std::size_t rows = l.mains.size() + l.rows.size() + l.mainPieces.size() + l.inserts.size() + l.guides.size() +
                             l.sheetPieces.size();
    // With 3 columns and 40 lines to a slot a page holds 120 rows. Titles, headers and wrapped
    // cells are not counted, so lists that pass here can still exceed the limit in the flow below,
    // which checks again.
    const double capacity = double(kMaxListPages) * columns * std::floor(slotHeight / line);
    if (double(rows) > capacity) {
        p.listsLeftOut = true;
        return;
    }
    const layout::CutLists lists = layout::cutLists(l);
    const layout::PieceMarks marks = layout::pieceMarks(l, lists);
    p.tables.push_back(listTable(layout::settingOutTable(l, layout::settingOut(l))));
    p.tables.push_back(listTable(layout::mainProfileCutTable(l, lists, marks)));
    p.tables.push_back(listTable(layout::guideProfileCutTable(l, lists, marks)));
    p.tables.push_back(listTable(layout::sheetCutTable(l, lists, marks)));

    for (ListTable& t : p.tables) {
        const std::size_t n = std::size_t(t.header.size());
        std::vector<double> natural(n, 0);
        // Each column starts as numeric and loses that at its first cell with anything but digits.
        // The header is not asked.
        t.numeric.assign(n, true);
        for (std::size_t c = 0; c < n; ++c) natural[c] = bm.horizontalAdvance(t.header[qsizetype(c)]);
        for (const QStringList& r : t.rows) {
            for (std::size_t c = 0; c < n && c < std::size_t(r.size()); ++c) {
                natural[c] = std::max(natural[c], fm.horizontalAdvance(r[qsizetype(c)]));
                if (!isNumber(r[qsizetype(c)])) t.numeric[c] = false;
            }
        }
        // Headers wrap at their words before the cells do.
        std::vector<double> wanted = natural;
        for (std::size_t c = 0; c < n; ++c) {
            double cell = 0;
            for (const QStringList& r : t.rows)
                if (c < std::size_t(r.size())) cell = std::max(cell, fm.horizontalAdvance(r[qsizetype(c)]));
            double word = 0;
            for (const QString& w : t.header[qsizetype(c)].split(QLatin1Char(' ')))
                word = std::max(word, bm.horizontalAdvance(w));
            wanted[c] = std::max(cell, word);
        }
        // Gaps lie only between columns, so n columns have n - 1 of them.
        const double available = p.slotWidth - pad * double(n - 1);
        double sumWanted = 0, sumNatural = 0;
        for (std::size_t c = 0; c < n; ++c) {
            sumWanted += wanted[c];
            sumNatural += natural[c];
        }
        // Headers stay on one line if the whole table fits that way. Otherwise each column asks
        // for its widest cell or longest header word: natural widths of 60 and 60 in 100 do not
        // fit, but if the second column's cells and words need only 30, it gets 30, the first
        // keeps its 60, and no cell wraps.
        t.widths = fitColumns(sumNatural <= available ? natural : wanted, available);
        int headerLines = 1;
        for (std::size_t c = 0; c < n; ++c) {
            t.headerCells.push_back(wrap(t.header[qsizetype(c)], bm, t.widths[c]));
            headerLines = std::max(headerLines, int(t.headerCells.back().size()));
        }
        t.headerHeight = headerLines * line + kUnit * 0.8;
        t.titleLines = wrap(t.title, tm, p.slotWidth);
        t.moreLines = wrap(t.title + fromUtf8(t::Continued), tm, p.slotWidth);
        t.titleHeight = double(t.titleLines.size()) * tm.height() * 1.1 + tm.height() * 0.3;
        // Kept apart from titleHeight because the added word can push the title onto one more
        // line.
        t.moreHeight = double(t.moreLines.size()) * tm.height() * 1.1 + tm.height() * 0.3;
        t.cells.reserve(t.rows.size());
        t.heights.reserve(t.rows.size());
        for (const QStringList& r : t.rows) {
            std::vector<QStringList> cells;
            int lines = 1;
            for (std::size_t c = 0; c < n; ++c) {
                const QString s = c < std::size_t(r.size()) ? r[qsizetype(c)] : QString();
                // A text that fits is kept as it is; wrap() would shrink its runs of blanks.
                cells.push_back(fm.horizontalAdvance(s) <= t.widths[c] ? QStringList{s} : wrap(s, fm, t.widths[c]));
                lines = std::max(lines, int(cells.back().size()));
            }
            t.cells.push_back(std::move(cells));
            t.heights.push_back(lines * line);
        }
    }

    // The flow: table after table through the slots, left to right, page after page; a table
    // that goes on in the next slot repeats its title and header there.
    std::vector<Placed> page;
    int slot = 0;
    double y = top;
    // Goes to the top of the next column and, after the last one, closes the page. The clear()
    // after the move gives page a known empty state to go on with.
    auto nextSlot = [&] {
        if (++slot == columns) {
            p.listPages.push_back(std::move(page));
            page.clear();
            slot = 0;
        }
        y = top;
    };
    // Reads slot at the moment of the call, so it has to be called after nextSlot() to give the
    // new column's edge.
    auto x = [&] { return kMargin + slot * (p.slotWidth + gutter); };
    for (std::size_t ti = 0; ti < p.tables.size(); ++ti) {
        const ListTable& t = p.tables[ti];
        const double titleHeight = t.titleHeight, moreHeight = t.moreHeight;
        const double first = t.rows.empty() ? line : t.heights[0];
        // A title is not left at the foot of a slot without its header and first row. At the top
        // of a slot the table stays put, since the next one offers no more height.
        if (y > top && y + titleHeight + t.headerHeight + first > bottom) nextSlot();
        page.push_back({Placed::Title, int(ti), 0, x(), y});
        y += titleHeight;
        page.push_back({Placed::Header, int(ti), 0, x(), y});
        y += t.headerHeight;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            if (y + t.heights[r] > bottom) {
                nextSlot();
                // The closed pages have reached the limit and a row still waits, so at least one
                // more page would be needed. Tables and pages are dropped together, which also
                // takes the lists out of count().
                if (int(p.listPages.size()) >= kMaxListPages) {
                    p.listsLeftOut = true;
                    p.listPages.clear();
                    p.tables.clear();
                    return;
                }
                page.push_back({Placed::Title, int(ti), 1, x(), y});
                y += moreHeight;
                page.push_back({Placed::Header, int(ti), 0, x(), y});
                y += t.headerHeight;
            }
            page.push_back({Placed::Row, int(ti), int(r), x(), y});
            y += t.heights[r];
        }
        y += line;
    }
    if (!page.empty()) p.listPages.push_back(std::move(page));
    // A new table can open a page through the first nextSlot() above, which does not look at the
    // limit, so the total is tested once more after the last page is added.
    if (int(p.listPages.size()) > kMaxListPages) {
        p.listsLeftOut = true;
        p.listPages.clear();
        p.tables.clear();
    }
}

// index counts list pages only, from 0; paintPage takes off the pages before them. Fonts, line
// height and gap must equal those in layOutLists, because the positions and wrapped lines come
// from there.
void paintListPage(QPainter& painter, const EstimateDocument::Pages& p, int index) {
    const QFont font = pageFont(kListFont), bold = pageFont(kListFont, true), titleFont = pageFont(3.2, true);
    const QFontMetricsF fm(font), bm(bold), tm(titleFont);
    const double line = fm.height() * 1.2, pad = kUnit * 1.5;
    for (const Placed& at : p.listPages[std::size_t(index)]) {
        const ListTable& t = p.tables[std::size_t(at.table)];
        double width = pad * double(t.widths.size() - 1);
        for (double w : t.widths) width += w;
        switch (at.kind) {
        case Placed::Title:
            painter.setFont(titleFont);
            painter.setPen(Qt::black);
            for (qsizetype i = 0; i < (at.row ? t.moreLines : t.titleLines).size(); ++i)
                painter.drawText(QPointF(at.x, at.y + tm.ascent() + double(i) * tm.height() * 1.1),
                                 (at.row ? t.moreLines : t.titleLines)[i]);
            break;
        case Placed::Header:
        case Placed::Row: {
            const bool header = at.kind == Placed::Header;
            const std::vector<QStringList>& cells = header ? t.headerCells : t.cells[std::size_t(at.row)];
            const QFontMetricsF& m = header ? bm : fm;
            painter.setFont(header ? bold : font);
            painter.setPen(Qt::black);
            double x = at.x;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                double y = at.y + m.ascent();
                for (const QString& s : cells[c]) {
                    const double w = m.horizontalAdvance(s);
                    const bool right = t.numeric[c] && !header;
                    painter.drawText(QPointF(right ? x + t.widths[c] - w : x, y), s);
                    y += line;
                }
                x += t.widths[c] + pad;
            }
            // Puts the rule just under the last line of text. A row of one line is one line high,
            // so that height cancels out and leaves at.y + fm.height() + kUnit * 0.1; a header's
            // rule lies kUnit * 0.3 lower, within the extra space its height includes.
            const double rule = at.y + (header ? t.headerHeight - kUnit * 0.5 : t.heights[std::size_t(at.row)]) - line +
                                fm.height() + kUnit * 0.1;
            QPen pen(header ? Qt::black : Qt::gray);
            pen.setWidthF(kUnit * (header ? 0.25 : 0.1));
            painter.setPen(pen);
            painter.drawLine(QPointF(at.x, rule), QPointF(at.x + width, rule));
            break;
        }
        }
    }
}

// The header of every page after the first, and the page number at the foot of every page.
void paintRunningTexts(QPainter& painter, const Estimate& e, double width, int index, int count,
                       const QString& heading) {
    const QFont font = pageFont(2.6), titleFont = pageFont(3.6, true);
    const QFontMetricsF fm(font), tm(titleFont);
    painter.setPen(Qt::black);
    // The first page passes an empty heading, since paintHeader has already drawn its title and
    // date.
    if (!heading.isEmpty()) {
        painter.setFont(titleFont);
        painter.drawText(QPointF(kMargin, kMargin + tm.ascent()), heading);
        painter.setFont(font);
        const QString room = roomText(e) + QStringLiteral(", ") + fromUtf8(estimate::dateText(e.date));
        painter.drawText(QPointF(width - kMargin - fm.horizontalAdvance(room), kMargin + tm.ascent()), room);
    }
    // A document of one page carries no number. index is 0-based and shown from 1.
    if (count > 1) {
        painter.setFont(font);
        const QString number = fromUtf8(estimate::fill(t::PageOf, {std::to_string(index + 1), std::to_string(count)}));
        painter.drawText(QPointF(width - kMargin - fm.horizontalAdvance(number), kPageHeight - kMargin + fm.ascent()),
                         number);
    }
}

}  // namespace

EstimateDocument::EstimateDocument(const Estimate& estimate, QSizeF pageSize)
    : estimate_(estimate), pages_(std::make_unique<Pages>()) {
    Pages& p = *pages_;
    // Only the proportions of the page matter: 210 x 297 gives a width of about 0.707 *
    // kPageHeight. A size without height falls back to a landscape sheet and avoids dividing by
    // zero.
    p.width = pageSize.height() > 0 ? kPageHeight * pageSize.width() / pageSize.height() : kPageHeight * 1.414;
    if (estimate::refused(estimate)) return;
    // Has to come before firstPageText: lists left out add a note to the first page, which moves
    // the end of its text and the room left under it.
    layOutLists(p, estimate);
    if (!estimate.layout) return;

    // The plan beside the texts, under them, or on a page of its own: where it is drawn largest,
    // except that a page of its own must make it clearly larger (by 1/0.7) to be worth a page.
    const QRectF text = firstPageText(nullptr, estimate, p.width, p.listsLeftOut);
    const QRectF area(kMargin, kMargin, p.width - 2 * kMargin, kPageHeight - 2 * kMargin);
    const double headTop = area.top() + kUnit * 9;
    const QRectF beside(text.right() + kUnit * 6, headTop, area.right() - text.right() - kUnit * 6,
                        area.bottom() - headTop);
    const QRectF below(area.left(), text.bottom() + kUnit * 2, area.width(), area.bottom() - text.bottom() - kUnit * 2);
    const double ownTop = planPageTop(*estimate.layout, p.width);
    const QRectF own(area.left(), ownTop, area.width(), area.bottom() - ownTop - kUnit * 3);
    // A place with a side under kUnit * 40, or a negative one where the table leaves no room,
    // counts as scale 0. The others are tried with the same layers and legend as paintPage uses,
    // so the scales compared are those that would be drawn.
    auto scaleIn = [&](const QRectF& r) {
        if (r.width() < kUnit * 40 || r.height() < kUnit * 40) return 0.0;
        Layers layers;
        return planWithLegendView(*estimate.layout, r, planFontOnPage(), layers, true).scale;
    };
    const double a = scaleIn(beside), b = scaleIn(below), c = scaleIn(own);
    // With 0.5 beside, 0.3 below and 0.7 on its own page, 0.5 is over 0.49 and the plan stays on
    // the first page; at 0.8 the bar is 0.56 and it gets its own. Between equal places on the
    // first page, the one beside wins.
    if (std::max(a, b) >= 0.7 * c) {
        p.planAt = Pages::PlanAt::FirstPage;
        p.planArea = a >= b ? beside : below;
    } else {
        p.planAt = Pages::PlanAt::OwnPage;
        p.planArea = own;
    }
}

// Defined here because unique_ptr can destroy Pages only where that type is complete.
EstimateDocument::~EstimateDocument() = default;

int EstimateDocument::pageCount() const { return pages_->count(); }

bool EstimateDocument::listsLeftOut() const { return pages_->listsLeftOut; }

void EstimateDocument::paintPage(QPainter& painter, const QRectF& page, int index) const {
    const Pages& p = *pages_;
    // An index outside the document or a page without height draws nothing and leaves the painter
    // as it was.
    if (index < 0 || index >= p.count() || page.height() <= 0) return;
    painter.save();
    painter.translate(page.topLeft());
    // One factor serves both directions, so page should have the proportions the document was
    // built for; on a page of another shape the right margin would not fall where it was planned.
    const double s = page.height() / kPageHeight;
    painter.scale(s, s);
    const int count = p.count();
    const Estimate& e = estimate_;
    if (index == 0) {
        firstPageText(&painter, e, p.width, p.listsLeftOut);
        if (p.planAt == Pages::PlanAt::FirstPage) {
            painter.setFont(planFontOnPage());
            // Dereferencing the layout holds because the constructor sets planAt only after it has
            // found one.
            drawPlanWithLegend(painter, *e.layout, p.planArea, Layers{}, true);
        }
        paintRunningTexts(painter, e, p.width, index, count, {});
    } else if (index == 1 && p.planAt == Pages::PlanAt::OwnPage) {
        paintRunningTexts(painter, e, p.width, index, count,
                          fromUtf8(std::string(t::EstimateTitle) + std::string(t::PlanPageHeading)));
        painter.setFont(pageFont(2.6));
        const QFontMetricsF fm(painter.font());
        // The same start and line step as in planPageTop, which placed the plan under these lines.
        double y = kMargin + kUnit * 7 + fm.ascent();
        for (const QString& s : planPageTitle(*e.layout, p.width)) {
            painter.drawText(QPointF(kMargin, y), s);
            y += fm.height() * 1.2;
        }
        painter.setFont(planFontOnPage());
        drawPlanWithLegend(painter, *e.layout, p.planArea, Layers{}, true);
    } else {
        // Takes off the first page and, if there is one, the plan's own. With such a page index 2
        // is list page 0; without it index 1 is.
        const int list = index - 1 - (p.planAt == Pages::PlanAt::OwnPage ? 1 : 0);
        paintRunningTexts(painter, e, p.width, index, count,
                          fromUtf8(std::string(t::EstimateTitle) + std::string(t::ListsPageHeading)));
        paintListPage(painter, p, list);
    }
    painter.restore();
}

// The painter must already be active on the device, whose first page is then open, so a new page
// is asked for only before the second and later ones.
void EstimateDocument::paintAll(QPainter& painter, QPagedPaintDevice& device, const QRectF& page) const {
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) device.newPage();
        paintPage(painter, page, i);
    }
}

// Lays out the whole document for this one number, as paintEstimatePage does for each page; for
// several pages keep one EstimateDocument and ask it.
int estimatePageCount(const Estimate& estimate, QSizeF pageSize) {
    return EstimateDocument(estimate, pageSize).pageCount();
}

void paintEstimatePage(QPainter& painter, const QRectF& page, const Estimate& estimate, int index) {
    EstimateDocument(estimate, page.size()).paintPage(painter, page, index);
}

// Paints the first page only, with the plan if it was placed there.
void paintEstimate(QPainter& painter, const QRectF& page, const Estimate& estimate) {
    paintEstimatePage(painter, page, estimate, 0);
}

}  // namespace plan
