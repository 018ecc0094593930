#pragma once
// The plan window: the frame layout of the last calculation drawn to scale (zoom, fit, pan,
// a tooltip for the part under the pointer), the ten materials by norm and by layout, the
// layout's settings, and printing and saving of the plan, the estimate and the table.

#include <QWidget>

#include <optional>

#include "calculator/calculator_form.h"
#include "layout/layout.h"
#include "plan/estimate.h"
#include "plan/plan_painter.h"
#include "plan/writers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QTableWidget;

namespace ui {

// The drawing: fit on resize until the user zooms or pans.
class PlanView final : public QWidget {
public:
    explicit PlanView(QWidget* parent);

    void showLayout(const layout::Layout* layout, const QString& refusal);
    void setSheetsShown(bool shown);
    void fit();
    void zoomBy(double factor, QPointF around);
    void zoomBy(double factor) { zoomBy(factor, planRect().center()); }
    const plan::View& view() const { return view_; }
    bool fitted() const { return fitted_; }
    // The tooltip text for a point of the widget (empty where nothing is).
    QString describe(QPointF position) const;
    QRect planRect() const;  // the widget less the legend strip

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double legendHeight() const;

    const layout::Layout* layout_ = nullptr;
    QString refusal_;
    bool sheets_ = true;
    bool fitted_ = true;
    plan::View view_;
    double fitScale_ = 1.0;
    std::optional<QPointF> dragFrom_;
};

class PlanWindow final : public QWidget {
public:
    explicit PlanWindow(QWidget* parent);
    ~PlanWindow() override;

    // The inputs and the results of the press of "Расчёт!" that just happened.
    void showCalculation(const calculator::CalculatorForm& form);

    const plan::Estimate& estimate() const { return estimate_; }
    const layout::Settings& settings() const { return settings_; }
    PlanView& view() { return *view_; }
    QTableWidget& table() { return *table_; }
    QComboBox& mainsChoice() { return *mains_; }
    QComboBox& barChoice() { return *bar_; }
    QSpinBox& hangerSpacing() { return *hangerSpacing_; }
    QCheckBox& sheetsShown() { return *sheets_; }
    QLabel& summary() { return *summary_; }

    // Saving without the file dialog (PDF: the estimate; SVG, PNG: the plan; CSV: the table):
    // a failure shows a message box naming the file and the
    // reason (opened, not waited for). Returns whether the file was written.
    enum class Target { Pdf, Svg, Png, Csv };
    bool saveTo(Target target, const QString& path);

private:
    void settingsChanged();
    void recompute();
    void fillTable();
    void save(Target target);
    void print();

    plan::Estimate estimate_;
    std::optional<layout::Input> input_;  // of the last press, the settings aside
    layout::Settings settings_;
    PlanView* view_;
    QTableWidget* table_;
    QLabel* summary_;
    QComboBox* mains_;
    QComboBox* bar_;
    QSpinBox* hangerSpacing_;
    QCheckBox* sheets_;
};

// The print preview of the estimate (Qt's dialog, opened not waited for), from which the user
// prints it or saves it as PDF.
void previewEstimate(const plan::Estimate& estimate, QWidget* parent);

// The estimate on a printer's page.
void printEstimate(QPrinter& printer, const plan::Estimate& estimate);

}  // namespace ui
