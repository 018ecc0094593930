#pragma once
// The estimate: A4 landscape pages. The first holds the room, the ten materials by norm and by
// layout, the warnings and the note on which column to buy, and the plan where it fits beside
// the table (else the plan takes the second page); the pages after it hold the setting-out table
// and the three cutting lists. The same painting serves the print preview, the printer and the
// PDF.

#include <QDate>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include "calculator/calculator_form.h"
#include "layout/layout.h"

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace plan {

inline constexpr const char* kEstimateTitle = "Смета материалов: потолок П113";

// Why the two columns differ and which one to buy: under the estimate's table, in the plan
// window's help and its column headers' tooltips.
inline constexpr const char* kNormVersusLayoutNote =
    "По норме — средний расход системы на 1 кв.м для быстрой прикидки (профили в хлыстах по 3 м). "
    "По раскладке — сколько возьмёт именно это помещение целыми хлыстами и листами с учётом "
    "обрезков. Покупайте по раскладке и добавьте запас на мелкие детали.";

// The lists print in full up to this many pages; longer lists are left to the CSV files and the
// command-line tool's JSON, and a line on the first page says so.
inline constexpr int kMaxListPages = 20;

// The layout's inputs as the form holds them after a press of "Расчёт!": the field texts, the
// checked frame, the list choices. Empty with the reason (one Russian sentence) when the
// layout refuses the room.
struct FormInput {
    std::optional<layout::Input> input;
    QString refusal;
};
FormInput inputOfForm(const calculator::CalculatorForm& form, const layout::Settings& settings);

// The norm counts profiles in bars of this length (its unit is pieces per m² or per metre).
inline constexpr int kNormBarLength = 3000;

struct EstimateRow {
    QString key, name, norm, unit, byNorm, byLayout;  // byLayout empty without a layout
    // The profiles' rows: the bar length each column counts in, mm; 0 in the other rows and in
    // byLayout's place without a layout.
    int normBar = 0, layoutBar = 0;
};

struct Estimate {
    QDate date;
    QString length, width;  // the fields' texts, metres
    QString area, perimeter;
    QString frame, base, distance;
    std::array<EstimateRow, layout::kMaterialCount> rows;
    std::optional<layout::Layout> layout;
    QString refusal;       // why there is no layout
    QStringList warnings;  // what the reader must know before buying, one sentence each
    // Non-empty when no estimate can be made at all (a side not above zero): the reason.
    QString estimateRefusal;
};

// Everything read off the form as the window shows it; the layout computed with settings.
Estimate estimateOfForm(const calculator::CalculatorForm& form, const layout::Settings& settings, QDate date);

// After estimate.layout changed (new settings): the rows' by-layout counts and bar lengths.
void fillByLayout(Estimate& estimate);

// The spring hangers' rods to buy ("Тяги подвесов: 176 шт. по 1000 мм"), or a request for the
// drop that chooses their length; empty for direct hangers.
QString rodsLine(const layout::Layout& layout);

// True when the estimate cannot be made; estimate.estimateRefusal says why. Nothing is printed
// or saved for it.
bool estimateRefused(const Estimate& estimate);

// The table's cells as the estimate and the window show them: the count, and where the two
// columns count bars of different lengths, "20 × 3000 мм".
QString normCell(const EstimateRow& row);
QString layoutCell(const EstimateRow& row);
// By layout minus by norm: in pieces; in metres ("-8 пог.м") where the columns count bars of
// different lengths; "" where either is missing.
QString difference(const EstimateRow& row);

// The estimate laid out on pages of one size (any unit; only the proportions matter): laid out
// once, then painted page by page. It refers to the estimate, which must outlive it.
class EstimateDocument {
public:
    EstimateDocument(const Estimate& estimate, QSizeF pageSize);
    ~EstimateDocument();
    EstimateDocument(const EstimateDocument&) = delete;
    EstimateDocument& operator=(const EstimateDocument&) = delete;

    int pageCount() const;
    // Page index (0-based) scaled to page (device units of the painter).
    void paintPage(QPainter& painter, const QRectF& page, int index) const;
    // Every page on a printer or PDF writer the painter is open on, a new page between them.
    void paintAll(QPainter& painter, QPagedPaintDevice& device, const QRectF& page) const;
    // Whether the lists were too long to print (see kMaxListPages).
    bool listsLeftOut() const;

    struct Pages;  // the layout of the pages, private to estimate.cpp

private:
    const Estimate& estimate_;
    std::unique_ptr<Pages> pages_;
};

int estimatePageCount(const Estimate& estimate, QSizeF pageSize);
void paintEstimatePage(QPainter& painter, const QRectF& page, const Estimate& estimate, int index);
// The first page.
void paintEstimate(QPainter& painter, const QRectF& page, const Estimate& estimate);

}  // namespace plan
