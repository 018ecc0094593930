#include "plan/estimate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calculator/press_check.h"
#include "calculator/results.h"
#include "calculator/texts.h"
#include "layout/form_reading.h"
#include "layout/list_tables.h"
#include "layout/lists.h"
#include "plan/plan_painter.h"
#include "scheme/cp1251.h"

namespace plan {

namespace {

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The list's item texts without the blank first item and the padding blanks.
QString itemText(std::string_view items, int index) {
    const QStringList list = utf8(items).split(QStringLiteral("\r\n"));
    if (index <= 0 || index >= list.size()) return QStringLiteral("—");
    return list[index].trimmed();
}

QString percent(double p) { return QString::number(p, 'f', 1); }

// A form's text in the middle of a sentence: "Меньше 120 мм." reads "меньше 120 мм.".
QString lowerFirst(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

bool barsDiffer(const EstimateRow& row) { return row.normBar > 0 && row.layoutBar > 0 && row.normBar != row.layoutBar; }

}  // namespace

FormInput inputOfForm(const calculator::CalculatorForm& form, const layout::Settings& settings) {
    const layout::FormReading reading = layout::readForm(form, settings);
    if (!reading.input) return {std::nullopt, QString::fromStdString(layout::describe(*reading.error))};
    return {reading.input, {}};
}

QString rodsLine(const layout::Layout& l) {
    if (l.rods.length > 0) return QStringLiteral("Тяги подвесов: %1 шт. по %2 мм").arg(l.rods.count).arg(l.rods.length);
    if (l.springHangers && l.input.settings.drop == 0)
        return QStringLiteral("Тяги подвесов: укажите расстояние до каркаса, чтобы подобрать их длину");
    return {};
}

void fillByLayout(Estimate& e) {
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        EstimateRow& row = e.rows[i];
        row.byLayout = e.layout ? QString::number(e.layout->counts[i]) : QString();
        row.layoutBar = 0;
        row.normBar = 0;
        if (i == layout::MainProfile || i == layout::GuideProfile) {
            row.normBar = kNormBarLength;
            if (e.layout) {
                row.layoutBar =
                    i == layout::MainProfile ? e.layout->mainProfile.barLength : e.layout->guideProfile.barLength;
            }
        }
    }
}

Estimate estimateOfForm(const calculator::CalculatorForm& form, const layout::Settings& settings, QDate date) {
    namespace t = calculator::texts;
    Estimate e;
    e.date = date;
    e.length = QString::fromStdString(scheme::cp1251ToUtf8(form.edit("LengthEdit").text()));
    e.width = QString::fromStdString(scheme::cp1251ToUtf8(form.edit("WidthEdit").text()));
    const calculator::Snapshot s = calculator::snapshot(form);
    e.area = QString::fromStdString(s.area);
    e.perimeter = QString::fromStdString(s.perimeter);
    e.frame = utf8(form.radio("ReinforcedFrameRadio").checked() ? t::ReinforcedFrame : t::StandardFrame);
    e.base = itemText(t::BaseMaterialItems, form.combo("BaseMaterialCombo").control().currentIndex());
    const int distance = form.combo("DistanceCombo").control().currentIndex();
    e.distance = itemText(t::DistanceItems, distance);
    const layout::FormReading reading = layout::readForm(form, settings);
    if (reading.input) {
        e.layout = layout::computeLayout(*reading.input);
    } else {
        e.refusal = QString::fromStdString(layout::describe(*reading.error));
        // A side not above zero gives negative or zero quantities: nothing to estimate.
        if (reading.error->problem == layout::RoomProblem::NotPositive)
            e.estimateRefusal = QStringLiteral("Смета не составляется: ") + lowerFirst(e.refusal);
    }
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        EstimateRow& row = e.rows[i];
        row.key = utf8(layout::kMaterialKeys[i]);
        row.name = QString::fromStdString(s.rows[i].name);
        row.norm = QString::fromStdString(s.rows[i].norm);
        row.unit = QString::fromStdString(s.rows[i].unit);
        row.byNorm = QString::fromStdString(s.rows[i].quantity);
    }
    fillByLayout(e);
    // The window's own warning, on the same decision.
    if (e.estimateRefusal.isEmpty() && calculator::distanceMissing(form))
        e.warnings << utf8(calculator::texts::kNoDistanceWarning);
    return e;
}

bool estimateRefused(const Estimate& e) { return !e.estimateRefusal.isEmpty(); }

QString normCell(const EstimateRow& row) {
    if (!barsDiffer(row) || row.byNorm.isEmpty()) return row.byNorm;
    return QStringLiteral("%1 × %2 мм").arg(row.byNorm).arg(row.normBar);
}

QString layoutCell(const EstimateRow& row) {
    if (!barsDiffer(row) || row.byLayout.isEmpty()) return row.byLayout;
    return QStringLiteral("%1 × %2 мм").arg(row.byLayout).arg(row.layoutBar);
}

QString difference(const EstimateRow& row) {
    bool a = false, b = false;
    const qlonglong byNorm = row.byNorm.toLongLong(&a), byLayout = row.byLayout.toLongLong(&b);
    if (!a || !b) return {};
    if (barsDiffer(row)) {
        // Bars of different lengths: only their metres compare.
        const qlonglong d = byLayout * row.layoutBar - byNorm * row.normBar;
        return (d > 0 ? QStringLiteral("+") : QString()) + metres(d) + QStringLiteral(" пог.м");
    }
    const qlonglong d = byLayout - byNorm;
    return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

// ---- pages ----------------------------------------------------------------------------------
//
// Everything is laid out in page units: the page is 1800 units high (about 0.12 mm each on A4)
// and as wide as its proportions make it, so a preview, a printer and a PDF break the pages
// at the same rows. Fonts are unhinted, so their widths scale with the page.

namespace {

constexpr double kPageHeight = 1800;
constexpr double kUnit = kPageHeight / 180;  // about a millimetre of an A4 landscape page
constexpr double kMargin = 10 * kUnit;

QFont pageFont(double size, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::lround(size * kUnit))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Words of text in lines no wider than width (a longer word stays whole on its line).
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

QString roomText(const Estimate& e) {
    if (e.layout)
        return metres(e.layout->input.room.length) + QStringLiteral(" × ") + metres(e.layout->input.room.width) +
               QStringLiteral(" м");
    return e.length + QStringLiteral(" × ") + e.width + QStringLiteral(" м");
}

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

struct Placed {
    enum Kind { Title, Header, Row } kind;
    int table, row;
    double x, y;
};

}  // namespace

struct EstimateDocument::Pages {
    double width = 0;  // of a page, page units
    // The first page: where its texts end and where the plan goes.
    enum class PlanAt { Nowhere, FirstPage, OwnPage } planAt = PlanAt::Nowhere;
    QRectF planArea;
    bool listsLeftOut = false;
    std::vector<ListTable> tables;
    std::vector<std::vector<Placed>> listPages;
    double slotWidth = 0;

    int count() const { return 1 + (planAt == PlanAt::OwnPage ? 1 : 0) + int(listPages.size()); }
};

namespace {

// The first page's texts; with a painter it draws them. Returns their bounding box.
QRectF firstPageText(QPainter* painter, const Estimate& e, double pageWidth, bool listsLeftOut) {
    const QFont base = pageFont(2.9), bold = pageFont(2.9, true), title = pageFont(5.0, true);
    const QFontMetricsF fm(base), bm(bold), tm(title);
    const QRectF area(kMargin, kMargin, pageWidth - 2 * kMargin, kPageHeight - 2 * kMargin);
    double right = area.left();
    auto text = [&](const QFont& font, QPointF at, const QString& s) {
        if (painter) {
            painter->setFont(font);
            painter->drawText(at, s);
        }
        right = std::max(right, at.x() + QFontMetricsF(font).horizontalAdvance(s));
    };
    if (painter) painter->setPen(Qt::black);
    double y = area.top() + tm.ascent();
    text(title, QPointF(area.left(), y), QString::fromUtf8(kEstimateTitle));
    const QString date = e.date.toString(QStringLiteral("dd.MM.yyyy"));
    if (painter) {
        painter->setFont(base);
        painter->drawText(QPointF(area.right() - fm.horizontalAdvance(date), y), date);
    }
    y += fm.height() * 1.8;
    const double line = fm.height() * 1.3;

    if (estimateRefused(e)) {
        for (const QString& s : wrap(e.estimateRefusal, bm, area.width())) {
            text(bold, QPointF(area.left(), y), s);
            y += line;
        }
        return QRectF(area.left(), area.top(), right - area.left(), y - area.top());
    }

    const QString distance = e.distance == QStringLiteral("—") ? e.distance : lowerFirst(e.distance);
    const QString base_ = e.base == QStringLiteral("—") ? e.base : lowerFirst(e.base);
    const QStringList facts = {
        QStringLiteral("Длина: %1 м, ширина: %2 м").arg(e.length, e.width),
        QStringLiteral("Площадь: %1 кв.м., периметр: %2 пог.м.").arg(e.area, e.perimeter),
        QStringLiteral("Ячейка каркаса: %1").arg(e.frame),
        QStringLiteral("Базовый потолок: %1, расстояние до него: %2").arg(base_, distance),
    };
    for (const QString& f : facts) {
        text(base, QPointF(area.left(), y), f);
        y += line;
    }
    y += line * 0.5;

    // The table: its columns as wide as their widest text.
    constexpr int kColumns = 6;
    const QString headers[kColumns] = {QStringLiteral("Материал"),     QStringLiteral("Норма"),
                                       QStringLiteral("Ед."),          QStringLiteral("По норме"),
                                       QStringLiteral("По раскладке"), QStringLiteral("Разница")};
    std::vector<std::array<QString, kColumns>> rows;
    for (const EstimateRow& r : e.rows) {
        const QString byLayout = r.byLayout.isEmpty() ? QStringLiteral("—") : layoutCell(r);
        rows.push_back({r.name.trimmed(), r.norm, r.unit, normCell(r), byLayout, difference(r)});
    }
    std::array<double, kColumns> widths{};
    for (int c = 0; c < kColumns; ++c) widths[std::size_t(c)] = bm.horizontalAdvance(headers[c]);
    for (const auto& r : rows)
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], fm.horizontalAdvance(r[c]));
    const double pad = kUnit * 2.0;
    double tableWidth = -pad;
    for (double w : widths) tableWidth += w + pad;
    auto row = [&](const QString* cells, bool header) {
        double x = area.left();
        for (std::size_t c = 0; c < kColumns; ++c) {
            const bool number = c == 1 || c >= 3;
            const double w = (header ? bm : fm).horizontalAdvance(cells[c]);
            text(header ? bold : base, QPointF(number ? x + widths[c] - w : x, y), cells[c]);
            x += widths[c] + pad;
        }
        if (painter) {
            const double rule = y + fm.descent() + kUnit * 0.6;
            QPen p(header ? Qt::black : Qt::gray);
            p.setWidthF(kUnit * (header ? 0.25 : 0.12));
            painter->setPen(p);
            painter->drawLine(QPointF(area.left(), rule), QPointF(area.left() + tableWidth, rule));
            painter->setPen(Qt::black);
        }
        y += line;
    };
    row(headers, true);
    for (const auto& r : rows) row(r.data(), false);
    right = std::max(right, area.left() + tableWidth);
    y += line * 0.5;

    // The texts under the table wrap at its width (or a little wider, for a narrow table).
    const double textWidth = std::max(tableWidth, kUnit * 120);
    auto paragraph = [&](const QFont& font, const QString& s) {
        for (const QString& l : wrap(s, QFontMetricsF(font), textWidth)) {
            text(font, QPointF(area.left(), y), l);
            y += line;
        }
    };
    for (const QString& w : e.warnings) paragraph(bold, w);
    if (!e.warnings.isEmpty()) y += line * 0.3;
    if (e.layout) {
        const layout::Layout& l = *e.layout;
        paragraph(base,
                  QStringLiteral("Раскладка: профили ПП %1 через %2 мм, ряды через %3 мм, подвесы %5 не реже %4 мм.")
                      .arg(l.input.settings.mains == layout::MainsDirection::AlongWidth ? QStringLiteral("вдоль ширины")
                                                                                        : QStringLiteral("вдоль длины"))
                      .arg(l.mainSpacing)
                      .arg(l.carryingSpacing)
                      .arg(l.input.settings.hangerSpacing)
                      .arg(l.springHangers ? QStringLiteral("пружинные") : QStringLiteral("прямые")));
        paragraph(base, QStringLiteral("Профиль ПП 60x27: %1 шт. по %2 мм, в деле %3 пог.м., отходы %4 %")
                            .arg(l.mainProfile.bars)
                            .arg(l.mainProfile.barLength)
                            .arg(metres(l.mainProfile.net), percent(l.mainProfile.wastePercent)));
        paragraph(base, QStringLiteral("Профиль ПН 28x27: %1 шт. по %2 мм, в деле %3 пог.м., отходы %4 %")
                            .arg(l.guideProfile.bars)
                            .arg(l.guideProfile.barLength)
                            .arg(metres(l.guideProfile.net), percent(l.guideProfile.wastePercent)));
        paragraph(
            base,
            QStringLiteral("Листы: %1 шт., отходы %2 %").arg(l.sheets.sheets).arg(percent(l.sheets.wastePercent)));
        if (const QString rods = rodsLine(l); !rods.isEmpty()) paragraph(base, rods);
    } else {
        paragraph(base, QStringLiteral("Раскладка не построена: ") + lowerFirst(e.refusal));
    }
    y += line * 0.3;
    paragraph(pageFont(2.6), QString::fromUtf8(kNormVersusLayoutNote));
    if (listsLeftOut) {
        y += line * 0.3;
        paragraph(pageFont(2.6),
                  QStringLiteral("Разбивка и раскрой заняли бы больше %1 страниц и не печатаются: полные списки "
                                 "сохраняются в файлы CSV из окна «План» и выводятся командой "
                                 "ceilcalc-cli --layout --format json.")
                      .arg(kMaxListPages));
    }
    return QRectF(area.left(), area.top(), right - area.left(), y - area.top());
}

QFont planFontOnPage() { return pageFont(2.4); }

// The plan's own page: its title's lines under the running heading.
QStringList planPageTitle(const layout::Layout& l, double pageWidth) {
    const QFontMetricsF fm(pageFont(2.6));
    QStringList lines;
    for (const QString& s : planTitle(l)) lines << wrap(s, fm, pageWidth - 2 * kMargin);
    return lines;
}

double planPageTop(const layout::Layout& l, double pageWidth) {
    const QFontMetricsF fm(pageFont(2.6));
    return kMargin + kUnit * 7 + double(planPageTitle(l, pageWidth).size()) * fm.height() * 1.2 + kUnit * 2;
}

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
    for (std::size_t i : open) out[i] = std::max(1.0, left / double(open.size()));
    return out;
}

constexpr double kListFont = 2.6;

void layOutLists(EstimateDocument::Pages& p, const Estimate& e) {
    if (!e.layout) return;
    const layout::Layout& l = *e.layout;
    const QFont font = pageFont(kListFont), bold = pageFont(kListFont, true), titleFont = pageFont(3.2, true);
    const QFontMetricsF fm(font), bm(bold), tm(titleFont);
    const double line = fm.height() * 1.2, pad = kUnit * 1.5, gutter = kUnit * 8;
    const int columns = p.width > kPageHeight ? 3 : 2;
    p.slotWidth = (p.width - 2 * kMargin - (columns - 1) * gutter) / columns;
    const double top = kMargin + tm.height() * 2.2, bottom = kPageHeight - kMargin - fm.height() * 1.5;
    const double slotHeight = bottom - top;

    // Too long for the page limit even at one line a row: left out without building the texts.
    const std::size_t rows = l.mains.size() + l.rows.size() + l.mainPieces.size() + l.inserts.size() + l.guides.size() +
                             l.sheetPieces.size();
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
        const double available = p.slotWidth - pad * double(n - 1);
        double sumWanted = 0, sumNatural = 0;
        for (std::size_t c = 0; c < n; ++c) {
            sumWanted += wanted[c];
            sumNatural += natural[c];
        }
        t.widths = fitColumns(sumNatural <= available ? natural : wanted, available);
        int headerLines = 1;
        for (std::size_t c = 0; c < n; ++c) {
            t.headerCells.push_back(wrap(t.header[qsizetype(c)], bm, t.widths[c]));
            headerLines = std::max(headerLines, int(t.headerCells.back().size()));
        }
        t.headerHeight = headerLines * line + kUnit * 0.8;
        t.titleLines = wrap(t.title, tm, p.slotWidth);
        t.moreLines = wrap(t.title + QStringLiteral(" (продолжение)"), tm, p.slotWidth);
        t.titleHeight = double(t.titleLines.size()) * tm.height() * 1.1 + tm.height() * 0.3;
        t.moreHeight = double(t.moreLines.size()) * tm.height() * 1.1 + tm.height() * 0.3;
        t.cells.reserve(t.rows.size());
        t.heights.reserve(t.rows.size());
        for (const QStringList& r : t.rows) {
            std::vector<QStringList> cells;
            int lines = 1;
            for (std::size_t c = 0; c < n; ++c) {
                const QString s = c < std::size_t(r.size()) ? r[qsizetype(c)] : QString();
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
    auto nextSlot = [&] {
        if (++slot == columns) {
            p.listPages.push_back(std::move(page));
            page.clear();
            slot = 0;
        }
        y = top;
    };
    auto x = [&] { return kMargin + slot * (p.slotWidth + gutter); };
    for (std::size_t ti = 0; ti < p.tables.size(); ++ti) {
        const ListTable& t = p.tables[ti];
        const double titleHeight = t.titleHeight, moreHeight = t.moreHeight;
        const double first = t.rows.empty() ? line : t.heights[0];
        if (y > top && y + titleHeight + t.headerHeight + first > bottom) nextSlot();
        page.push_back({Placed::Title, int(ti), 0, x(), y});
        y += titleHeight;
        page.push_back({Placed::Header, int(ti), 0, x(), y});
        y += t.headerHeight;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            if (y + t.heights[r] > bottom) {
                nextSlot();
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
    if (int(p.listPages.size()) > kMaxListPages) {
        p.listsLeftOut = true;
        p.listPages.clear();
        p.tables.clear();
    }
}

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
    if (!heading.isEmpty()) {
        painter.setFont(titleFont);
        painter.drawText(QPointF(kMargin, kMargin + tm.ascent()), heading);
        painter.setFont(font);
        const QString room = roomText(e) + QStringLiteral(", ") + e.date.toString(QStringLiteral("dd.MM.yyyy"));
        painter.drawText(QPointF(width - kMargin - fm.horizontalAdvance(room), kMargin + tm.ascent()), room);
    }
    if (count > 1) {
        painter.setFont(font);
        const QString number = QStringLiteral("Страница %1 из %2").arg(index + 1).arg(count);
        painter.drawText(QPointF(width - kMargin - fm.horizontalAdvance(number), kPageHeight - kMargin + fm.ascent()),
                         number);
    }
}

}  // namespace

EstimateDocument::EstimateDocument(const Estimate& estimate, QSizeF pageSize)
    : estimate_(estimate), pages_(std::make_unique<Pages>()) {
    Pages& p = *pages_;
    p.width = pageSize.height() > 0 ? kPageHeight * pageSize.width() / pageSize.height() : kPageHeight * 1.414;
    if (estimateRefused(estimate)) return;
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
    auto scaleIn = [&](const QRectF& r) {
        if (r.width() < kUnit * 40 || r.height() < kUnit * 40) return 0.0;
        Layers layers;
        return planWithLegendView(*estimate.layout, r, planFontOnPage(), layers, true).scale;
    };
    const double a = scaleIn(beside), b = scaleIn(below), c = scaleIn(own);
    if (std::max(a, b) >= 0.7 * c) {
        p.planAt = Pages::PlanAt::FirstPage;
        p.planArea = a >= b ? beside : below;
    } else {
        p.planAt = Pages::PlanAt::OwnPage;
        p.planArea = own;
    }
}

EstimateDocument::~EstimateDocument() = default;

int EstimateDocument::pageCount() const { return pages_->count(); }

bool EstimateDocument::listsLeftOut() const { return pages_->listsLeftOut; }

void EstimateDocument::paintPage(QPainter& painter, const QRectF& page, int index) const {
    const Pages& p = *pages_;
    if (index < 0 || index >= p.count() || page.height() <= 0) return;
    painter.save();
    painter.translate(page.topLeft());
    const double s = page.height() / kPageHeight;
    painter.scale(s, s);
    const int count = p.count();
    const Estimate& e = estimate_;
    if (index == 0) {
        firstPageText(&painter, e, p.width, p.listsLeftOut);
        if (p.planAt == Pages::PlanAt::FirstPage) {
            painter.setFont(planFontOnPage());
            drawPlanWithLegend(painter, *e.layout, p.planArea, Layers{}, true);
        }
        paintRunningTexts(painter, e, p.width, index, count, {});
    } else if (index == 1 && p.planAt == Pages::PlanAt::OwnPage) {
        paintRunningTexts(painter, e, p.width, index, count,
                          QString::fromUtf8(kEstimateTitle) + QStringLiteral(" — план каркаса"));
        painter.setFont(pageFont(2.6));
        const QFontMetricsF fm(painter.font());
        double y = kMargin + kUnit * 7 + fm.ascent();
        for (const QString& s : planPageTitle(*e.layout, p.width)) {
            painter.drawText(QPointF(kMargin, y), s);
            y += fm.height() * 1.2;
        }
        painter.setFont(planFontOnPage());
        drawPlanWithLegend(painter, *e.layout, p.planArea, Layers{}, true);
    } else {
        const int list = index - 1 - (p.planAt == Pages::PlanAt::OwnPage ? 1 : 0);
        paintRunningTexts(painter, e, p.width, index, count,
                          QString::fromUtf8(kEstimateTitle) + QStringLiteral(" — разбивка и раскрой"));
        paintListPage(painter, p, list);
    }
    painter.restore();
}

void EstimateDocument::paintAll(QPainter& painter, QPagedPaintDevice& device, const QRectF& page) const {
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) device.newPage();
        paintPage(painter, page, i);
    }
}

int estimatePageCount(const Estimate& estimate, QSizeF pageSize) {
    return EstimateDocument(estimate, pageSize).pageCount();
}

void paintEstimatePage(QPainter& painter, const QRectF& page, const Estimate& estimate, int index) {
    EstimateDocument(estimate, page.size()).paintPage(painter, page, index);
}

void paintEstimate(QPainter& painter, const QRectF& page, const Estimate& estimate) {
    paintEstimatePage(painter, page, estimate, 0);
}

}  // namespace plan
