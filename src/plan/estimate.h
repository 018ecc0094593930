#pragma once
// The estimate: one A4 landscape page with the room, the ten materials by norm and by layout,
// and the plan. The same painting serves the print preview, the printer and the PDF.

#include <QDate>
#include <QString>

#include <array>
#include <optional>

#include "calculator/calculator_form.h"
#include "layout/layout.h"

class QPainter;
class QRectF;

namespace plan {

inline constexpr const char* kEstimateTitle = "Смета материалов: потолок П113";

// The layout's inputs as the form holds them after a press of "Расчёт!": the field texts, the
// checked frame, the list choices. Empty with the reason (one Russian sentence) when the
// layout refuses the room.
struct FormInput {
    std::optional<layout::Input> input;
    QString refusal;
};
FormInput inputOfForm(const calculator::CalculatorForm& form, const layout::Settings& settings);

struct EstimateRow {
    QString key, name, norm, unit, byNorm, byLayout;  // byLayout empty without a layout
};

struct Estimate {
    QDate date;
    QString length, width;  // the fields' texts, metres
    QString area, perimeter;
    QString frame, base, distance;
    std::array<EstimateRow, layout::kMaterialCount> rows;
    std::optional<layout::Layout> layout;
    QString refusal;  // why there is no layout
};

// Everything read off the form as the window shows it; the layout computed with settings.
Estimate estimateOfForm(const calculator::CalculatorForm& form, const layout::Settings& settings, QDate date);

// The page, scaled to page (device units of the painter).
void paintEstimate(QPainter& painter, const QRectF& page, const Estimate& estimate);

// The table of the window and of the CSV: by layout minus by norm, "" where either is missing.
QString difference(const EstimateRow& row);

}  // namespace plan
