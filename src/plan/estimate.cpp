#include "plan/estimate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include <algorithm>

#include "calculator/results.h"
#include "calculator/texts.h"
#include "layout/form_reading.h"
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

}  // namespace

FormInput inputOfForm(const calculator::CalculatorForm& form, const layout::Settings& settings) {
    const layout::FormReading reading = layout::readForm(form, settings);
    if (!reading.input) return {std::nullopt, QString::fromStdString(layout::describe(*reading.error))};
    return {reading.input, {}};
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
    e.distance = itemText(t::DistanceItems, form.combo("DistanceCombo").control().currentIndex());
    FormInput input = inputOfForm(form, settings);
    if (input.input) e.layout = layout::computeLayout(*input.input);
    else e.refusal = input.refusal;
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        EstimateRow& row = e.rows[i];
        row.key = utf8(layout::kMaterialKeys[i]);
        row.name = QString::fromStdString(s.rows[i].name);
        row.norm = QString::fromStdString(s.rows[i].norm);
        row.unit = QString::fromStdString(s.rows[i].unit);
        row.byNorm = QString::fromStdString(s.rows[i].quantity);
        if (e.layout) row.byLayout = QString::number(e.layout->counts[i]);
    }
    return e;
}

QString difference(const EstimateRow& row) {
    bool a = false, b = false;
    const qlonglong byNorm = row.byNorm.toLongLong(&a), byLayout = row.byLayout.toLongLong(&b);
    if (!a || !b) return {};
    const qlonglong d = byLayout - byNorm;
    return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

void paintEstimate(QPainter& painter, const QRectF& page, const Estimate& e) {
    namespace t = calculator::texts;
    painter.save();
    // Fonts are sized from the page, so a preview, a printer and a PDF all look alike.
    const double unit = page.height() / 180.0;  // about a millimetre of an A4 landscape page
    QFont base = painter.font();
    base.setFamily(QStringLiteral("Liberation Sans"));
    base.setPixelSize(std::max(1, int(unit * 2.9)));
    QFont bold = base;
    bold.setBold(true);
    QFont title = bold;
    title.setPixelSize(std::max(1, int(unit * 5.0)));

    const QRectF area = page.adjusted(unit * 10, unit * 10, -unit * 10, -unit * 10);
    painter.setPen(Qt::black);
    painter.setFont(title);
    QFontMetricsF fm(title);
    double y = area.top() + fm.ascent();
    painter.drawText(QPointF(area.left(), y), QString::fromUtf8(kEstimateTitle));
    painter.setFont(base);
    fm = QFontMetricsF(base);
    const QString date = e.date.toString(QStringLiteral("dd.MM.yyyy"));
    painter.drawText(QPointF(area.right() - fm.horizontalAdvance(date), y), date);
    y += fm.height() * 1.8;

    // The room and the choices.
    const double line = fm.height() * 1.3;
    const QStringList facts = {
        QStringLiteral("Длина: %1 м, ширина: %2 м").arg(e.length, e.width),
        QStringLiteral("Площадь: %1 кв.м., периметр: %2 пог.м.").arg(e.area, e.perimeter),
        QStringLiteral("Ячейка каркаса: %1").arg(e.frame),
        QStringLiteral("Базовый потолок: %1, расстояние до него: %2").arg(e.base, e.distance),
    };
    for (const QString& f : facts) {
        painter.drawText(QPointF(area.left(), y), f);
        y += line;
    }
    y += line * 0.5;

    // The table: its columns as wide as their widest text.
    const QStringList headers = {QStringLiteral("Материал"), QStringLiteral("Норма"), QStringLiteral("Ед."),
                                 QStringLiteral("По норме"), QStringLiteral("По раскладке")};
    std::array<double, 5> widths{};
    const QFontMetricsF bm(bold);
    for (int c = 0; c < 5; ++c) widths[std::size_t(c)] = bm.horizontalAdvance(headers[c]);
    for (const EstimateRow& r : e.rows) {
        const QString cells[5] = {r.name, r.norm, r.unit, r.byNorm, r.byLayout};
        for (std::size_t c = 0; c < 5; ++c) widths[c] = std::max(widths[c], fm.horizontalAdvance(cells[c]));
    }
    const double pad = unit * 2.0;
    double tableWidth = 0;
    for (double w : widths) tableWidth += w + pad;
    const double tableLeft = area.left();
    auto row = [&](const QString(&cells)[5], bool header) {
        double x = tableLeft;
        painter.setFont(header ? bold : base);
        for (std::size_t c = 0; c < 5; ++c) {
            const bool number = c == 1 || c == 3 || c == 4;
            const double w = (header ? bm : fm).horizontalAdvance(cells[c]);
            painter.drawText(QPointF(number ? x + widths[c] - w : x, y), cells[c]);
            x += widths[c] + pad;
        }
        const double rule = y + fm.descent() + unit * 0.6;
        QPen p(header ? Qt::black : Qt::gray);
        p.setWidthF(unit * (header ? 0.25 : 0.12));
        painter.setPen(p);
        painter.drawLine(QPointF(tableLeft, rule), QPointF(tableLeft + tableWidth - pad, rule));
        painter.setPen(Qt::black);
        y += line;
    };
    {
        const QString cells[5] = {headers[0], headers[1], headers[2], headers[3], headers[4]};
        row(cells, true);
    }
    for (const EstimateRow& r : e.rows) {
        const QString cells[5] = {r.name, r.norm, r.unit, r.byNorm,
                                  r.byLayout.isEmpty() ? QStringLiteral("—") : r.byLayout};
        row(cells, false);
    }
    y += line * 0.5;
    painter.setFont(base);
    QStringList summary;
    if (e.layout) {
        const layout::Layout& l = *e.layout;
        summary = QStringList{
            QStringLiteral("Раскладка: профили ПП %1 через %2 мм,")
                .arg(l.input.settings.mains == layout::MainsDirection::AlongLength ? QStringLiteral("вдоль длины")
                                                                                   : QStringLiteral("вдоль ширины"))
                .arg(l.mainSpacing),
            QStringLiteral("ряды через %1 мм, подвесы не реже %2 мм.")
                .arg(l.carryingSpacing)
                .arg(l.input.settings.hangerSpacing),
            QStringLiteral("Профиль ПП 60x27: %1 шт. по %2 мм, в деле %3 пог.м., отходы %4 %")
                .arg(l.mainProfile.bars)
                .arg(l.mainProfile.barLength)
                .arg(metres(l.mainProfile.net), percent(l.mainProfile.wastePercent)),
            QStringLiteral("Профиль ПН 28x27: %1 шт. по %2 мм, в деле %3 пог.м., отходы %4 %")
                .arg(l.guideProfile.bars)
                .arg(l.guideProfile.barLength)
                .arg(metres(l.guideProfile.net), percent(l.guideProfile.wastePercent)),
            QStringLiteral("Листы: %1 шт., отходы %2 %").arg(l.sheets.sheets).arg(percent(l.sheets.wastePercent)),
        };
    } else {
        summary = QStringList{QStringLiteral("Раскладка не построена: ") + e.refusal};
    }
    for (const QString& s : summary) {
        painter.drawText(QPointF(area.left(), y), s);
        y += line;
    }

    // The plan to the right of the table and the summary, the legend under it.
    double textWidth = tableWidth;
    for (const QString& s : summary) textWidth = std::max(textWidth, fm.horizontalAdvance(s));
    const double planLeft = area.left() + textWidth + unit * 6;
    const QRectF planArea(planLeft, area.top() + fm.height() * 2.5, area.right() - planLeft,
                          area.bottom() - area.top() - fm.height() * 2.5);
    if (e.layout && planArea.width() > unit * 40) {
        QFont small = base;
        small.setPixelSize(std::max(1, int(unit * 2.4)));
        painter.setFont(small);
        drawPlanWithLegend(painter, *e.layout, planArea, Layers{}, true);
    }
    painter.restore();
}

}  // namespace plan
