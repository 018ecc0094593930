#pragma once
// The plan window: the frame layout of the last calculation drawn to scale (zoom, fit, pan,
// a tooltip for the part under the pointer), the ten materials by norm and by layout, the
// layout's settings, and printing and saving of the plan, the estimate and the table; in two
// more tabs the setting-out table and the cutting lists, each saved as CSV.

#include <QSpinBox>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "layout/list_tables.h"

#include "layout/layout.h"
#include "estimate/room.h"
#include "plan/estimate.h"
#include "plan/plan_painter.h"
#include "plan/writers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ui {

class PricesDialog;

// A number field that takes whatever is typed and, where a plain spin box would drop a digit or
// fall back without a word, keeps its last valid value and says why beside it (and in its
// accessible description). Valid values count when typing ends (Enter, leaving the field) or
// at once from the arrows.
// A table's cell as the windows' material tables show it: the first column left, numbers right.
void setCell(QTableWidget& table, int row, int column, const QString& text, bool bold = false);

class CheckedSpinBox final : public QSpinBox {
public:
    // reason: the label beside the field that shows why an input was not taken.
    CheckedSpinBox(int minimum, int maximum, QLabel& reason, QWidget* parent);
    QString reason() const;
    // Called with the value each time the user sets a valid one, typed or stepped (also when it
    // equals the value already shown: typing the default is a choice as well).
    std::function<void(int)> onChosen;

protected:
    QValidator::State validate(QString& text, int& position) const override;

private:
    void finished();
    void setReason(const QString& reason);
    std::optional<int> typedValue() const;

    QLabel& reason_;
    QString typed_;  // the text typed since the last commit; empty if none
};

// Where the plan window goes when it first opens (frame rectangles, the screen's available
// area): right of the main window where it fits there, else left of it (narrowed down to
// minimumWidth if need be), else cascaded from the main window's corner by a title bar's height,
// kept on the screen.
QRect planWindowPlace(const QRect& mainFrame, const QSize& wanted, int minimumWidth, const QRect& available,
                      int titleBar);

// The path a save dialog returned with the extension of the chosen format: added where there is
// none ("noext" -> "noext.pdf"), put in place of another format's ("hall-est.png" -> "hall-est.pdf"),
// kept where it is already right in any letter case.
QString withExtension(const QString& path, const QString& extension);

// The folder save dialogs start in: the one last used (remembered across runs) while it exists,
// else the Documents folder, else home.
QString saveFolder();
void rememberSaveFolder(const QString& filePath);

// Why no estimate is made (one Russian sentence for a message box), empty where one is: a side
// of zero or less has no ceiling to estimate.
QString estimateRefusal(const plan::Estimate& estimate);

// The drawing: fit on resize until the user zooms or pans.
class PlanView final : public QWidget {
public:
    explicit PlanView(QWidget* parent);

    void showLayout(const layout::Layout* layout, const QString& refusal);
    void setSheetsShown(bool shown);
    void setStale(bool stale);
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
    plan::OriginLabel originLabel() const;
    double legendHeight() const;

    const layout::Layout* layout_ = nullptr;
    QString refusal_;
    bool sheets_ = true;
    bool stale_ = false;
    bool fitted_ = true;
    plan::View view_;
    double fitScale_ = 1.0;
    std::optional<QPointF> dragFrom_;
};

class PlanWindow final : public QWidget {
public:
    // Embedded: the right-hand side of the job window, which closes for it.
    enum Kind { TopLevel, Embedded };
    explicit PlanWindow(QWidget* parent, Kind kind = TopLevel);
    ~PlanWindow() override;

    // In the job window: the job while it has more than one room (then "Смета" and its PDF
    // cover the job), nothing otherwise.
    std::function<const estimate::JobEstimate*()> jobOf;
    // After a setting changed the shown room's layout, with the settings now in force.
    std::function<void(const plan::Estimate&, const layout::Settings&)> onRelayout;
    std::function<void()> onPricesChanged;
    // The settings of the room about to be shown, into the controls; nothing is computed.
    void setSettings(const layout::Settings& settings);

    // The estimate of the press of "Расчёт!" that just happened, computed with settings(): the
    // window shows it and changes its layout in place when a setting changes.
    void showEstimate(std::shared_ptr<plan::Estimate> estimate);
    // The main window's inputs changed after the calculation shown (or not, after a press).
    void setStale(bool stale);
    bool stale() const { return stale_; }

    const plan::Estimate& estimate() const { return *estimate_; }
    const layout::Settings& settings() const { return settings_; }
    PlanView& view() { return *view_; }
    QTableWidget& table() { return *table_; }
    QComboBox& mainsChoice() { return *mains_; }
    QComboBox& barChoice() { return *bar_; }
    CheckedSpinBox& hangerSpacing() { return *hangerSpacing_; }
    CheckedSpinBox& drop() { return *drop_; }
    QCheckBox& sheetsShown() { return *sheets_; }
    QCheckBox& buyFromNorm() { return *buyFromNorm_; }
    // The "Цены…" dialog (opened, not waited for); OK gives the window and the estimate its list.
    PricesDialog* openPrices();
    // A new price list or choice of counts: the estimate is priced again, its layout stays.
    void pricesChanged();
    QLabel& summary() { return *summary_; }
    QLabel& staleNote() { return *staleNote_; }
    QTabWidget& tabs() { return *tabs_; }
    // The setting-out table, then the main profile's, the guide profile's and the sheets'
    // cutting lists, as their tabs show them.
    enum List { SettingOut, MainProfileCut, GuideProfileCut, SheetCut, ListCount };
    QTableWidget& listTable(List list) { return *lists_[list].table; }
    const layout::TextTable& listText(List list) const { return lists_[list].text; }

    // Saving without the file dialog (PDF: the estimate; SVG, PNG: the plan; CSV: the table;
    // the lists: CSV): a failure shows a message box naming the file and the reason (opened,
    // not waited for). Returns whether the file was written.
    enum class Target { Pdf, Svg, Png, Csv, SettingOutCsv, MainProfileCutCsv, GuideProfileCutCsv, SheetCutCsv };
    bool saveTo(Target target, const QString& path);
    // The save dialog of a target (opened, not waited for): it starts in saveFolder() with a
    // name of the room and the date, puts the format's extension right, asks before replacing
    // a file, then saves.
    void save(Target target);
    void showHelp();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ListTab {
        QTableWidget* table = nullptr;
        QLabel* title = nullptr;
        layout::TextTable text;
    };
    void settingsChanged();
    void recompute();  // the layout for new settings, then refresh()
    void refresh();    // every view from the estimate
    void fillTable();
    void fillPurchase();  // "К покупке", "Цена", "Сумма" and "Итого"
    void fillLists();
    void saveChecked(Target target, const QString& path);
    void print();
    bool refuseEstimate();  // shows the reason, if there is one
    QWidget* listPage(std::initializer_list<List> lists);

    std::shared_ptr<plan::Estimate> estimate_ = std::make_shared<plan::Estimate>();
    layout::Settings settings_;
    bool stale_ = false;
    QTabWidget* tabs_;
    QLabel* staleNote_;
    PlanView* view_;
    QTableWidget* table_;
    QLabel* summary_;
    QComboBox* mains_;
    QComboBox* bar_;
    CheckedSpinBox* hangerSpacing_;
    CheckedSpinBox* drop_;
    QCheckBox* sheets_;
    QCheckBox* buyFromNorm_;
    ListTab lists_[ListCount];
    Kind kind_;
};

// The print preview of the estimate (Qt's dialog, opened not waited for), from which the user
// prints it or saves it as PDF.
void previewEstimate(const plan::Estimate& estimate, QWidget* parent);

// The same for a job of several rooms: each room's section, then the totals.
void previewJobEstimate(const estimate::JobEstimate& job, QWidget* parent);

// The estimate on a printer's page.
void printEstimate(QPrinter& printer, const plan::Estimate& estimate);

}  // namespace ui
