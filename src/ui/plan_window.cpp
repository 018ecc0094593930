/*
 * Shows one room's ceiling frame as a drawing, a table of materials with purchase and cost, and
 * setting-out and cutting lists, and prints or saves them. A shared estimate enters through
 * showEstimate, and refresh spreads it to the drawing, the table and the lists. A changed control
 * updates settings_, and recompute lays the same estimate out again before refreshing. The drawing
 * holds just a pointer into that estimate, so each change of layout must be followed by a refresh.
 * The estimate pointer must be set before refreshing, repricing or saving, since these dereference
 * it unchecked.
 */
#include "ui/plan_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "estimate/refusal.h"
#include "estimate/texts.h"
#include "estimate/writers.h"
#include "layout/lists.h"
#include "layout/rules.h"
#include "plan/frame.h"
#include "plan/job_document.h"
#include "ui/calculator_window.h"
#include "ui/prices_dialog.h"

namespace ui {

namespace {

// Zoom factor for one wheel notch or one key press; zooming out uses its inverse, so one step in
// and one step out return to the same scale unless a limit was hit.
constexpr double kZoomStep = 1.25;
// Upper limit of the zoom, unless the fitted scale is itself larger, in which case zoomBy takes
// that as the limit.
constexpr double kMaxScale = 2.0;
// Material, by norm, by layout, difference, to buy, price, cost.
constexpr int kTableColumns = 7;  // pixels per millimetre: a 60 mm profile 120 pixels wide

// With a layout the sides come from the room that was laid out; without one the title repeats the
// text typed into the form, which may not be a usable number at all.
QString roomTitle(const plan::Estimate& e) {
    const QString length = e.layout ? plan::metres(e.layout->input.room.length) : plan::fromUtf8(e.input.length);
    const QString width = e.layout ? plan::metres(e.layout->input.room.width) : plan::fromUtf8(e.input.width);
    return QStringLiteral("План каркаса — %1 × %2 м").arg(length, width);
}

QString mm(int value) { return QStringLiteral("%1 мм").arg(value); }

const QString kStaleMark = QStringLiteral(" — устарело");
const QString kStaleNote = QStringLiteral("Данные изменены после расчёта: нажмите «Расчёт!»");

// Where the save dialogs remember their folder; the names the program goes by.
QSettings programSettings() { return QSettings(QStringLiteral("ceilcalc"), QStringLiteral("ceilcalc")); }
const QString kSaveFolderKey = QStringLiteral("save/folder");

// What a save needs to know about its target: the extension without its dot, the dialog's file
// filter, the start of the suggested file name, and the noun for the dialog's title.
struct SaveKind {
    QString extension, filter, stem, what;
};

// The switch has no default, so a compiler that checks enum switches can point out a target added
// without its entry here.
SaveKind saveKind(PlanWindow::Target target) {
    using T = PlanWindow::Target;
    const QString csv = QStringLiteral("CSV (*.csv)");
    switch (target) {
    case T::Pdf: return {QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("estimate"),
                         QStringLiteral("смета")};
    case T::Svg: return {QStringLiteral("svg"), QStringLiteral("SVG (*.svg)"), QStringLiteral("plan"),
                         QStringLiteral("план")};
    case T::Png: return {QStringLiteral("png"), QStringLiteral("PNG (*.png)"), QStringLiteral("plan"),
                         QStringLiteral("план")};
    case T::Csv: return {QStringLiteral("csv"), csv, QStringLiteral("materials"), QStringLiteral("таблица материалов")};
    case T::SettingOutCsv: return {QStringLiteral("csv"), csv, QStringLiteral("setting-out"), QStringLiteral("разбивка")};
    case T::MainProfileCutCsv:
        return {QStringLiteral("csv"), csv, QStringLiteral("cut-main-profile"), QStringLiteral("раскрой профиля ПП")};
    case T::GuideProfileCutCsv:
        return {QStringLiteral("csv"), csv, QStringLiteral("cut-guide-profile"), QStringLiteral("раскрой профиля ПН")};
    case T::SheetCutCsv: return {QStringLiteral("csv"), csv, QStringLiteral("cut-sheets"), QStringLiteral("раскрой листов")};
    }
    // Reached just for a value outside the listed cases; the extension is then empty.
    return {};
}

// Tells the list targets from the others: saveTo writes the list's text when this gives a value
// and falls through to drawing the plan when it does not. A new list target missing here would
// therefore be written as a picture.
std::optional<PlanWindow::List> listOfTarget(PlanWindow::Target target) {
    switch (target) {
    case PlanWindow::Target::SettingOutCsv: return PlanWindow::SettingOut;
    case PlanWindow::Target::MainProfileCutCsv: return PlanWindow::MainProfileCut;
    case PlanWindow::Target::GuideProfileCutCsv: return PlanWindow::GuideProfileCut;
    case PlanWindow::Target::SheetCutCsv: return PlanWindow::SheetCut;
    default: return std::nullopt;
    }
}

// The markup needs a box set to rich text, as showHelp does. The marks, tab names and keys
// described here are plain words, so they have to be changed by hand when the tabs or shortcuts
// change.
QString helpText() {
    return QStringLiteral(
        "<p><b>По норме</b> — средний расход системы на 1 м² (нормы из главного окна), умноженный на "
        "площадь или периметр. <b>По раскладке</b> — сколько берёт именно этот потолок на плане: целые "
        "хлысты и листы вместе с обрезками, подвесы и крепёж по их местам. Покупайте по раскладке; норма "
        "нужна для сверки.</p>"
        "<p><b>Стены</b> названы А, Б, В, Г по часовой стрелке, угол начала разбивки отмечен на плане. "
        "<b>Метки:</b> М1… — профили ПП, Р1… — ряды перемычек, П1… — куски профиля ПП, Н1… — куски "
        "профиля ПН, Л1… — куски листов; те же метки стоят в таблицах.</p>"
        "<p><b>Вкладки:</b> «План» — чертёж и материалы (колесо мыши или Ctrl+плюс и Ctrl+минус — масштаб, "
        "Ctrl+0 — весь план); «Разбивка» — расстояния от стен до профилей, подвесов, стыков и рядов; "
        "«Раскрой» — что резать из каждого хлыста и листа. Ctrl+Tab и Ctrl+PgDn — следующая вкладка. "
        "Каждую таблицу можно сохранить в CSV.</p>"
        "<p><b>Цены…</b> — единица продажи, штук в упаковке, запас и цена каждого материала. По ним "
        "считаются столбцы «К покупке» (целые упаковки с запасом), «Цена», «Сумма» и строка «Итого»; "
        "материалы без цены в сумму не входят. «Покупать по норме» — считать покупку по норме, а не по "
        "раскладке.</p>");
}

}  // namespace

// ---- the drawing ------------------------------------------------------------------------------

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events arrive only while a button is held, and the tooltips that
    // mouseMoveEvent makes from describe would not appear on hovering.
    setMouseTracking(true);
    // Narrow enough that on a 1366-px laptop the job window's table keeps its money in view
    // beside it; the drawing zooms and pans.
    setMinimumSize(240, 240);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("План каркаса"));
}

// Keeps the pointer without owning the layout: the caller has to keep it alive, or call again with
// the new one or with nullptr. A view that is still fitted is fitted to the new room, while a zoom
// or pan chosen by the user is left as it was. The refusal is painted only when there is no
// layout.
void PlanView::showLayout(const layout::Layout* layout, const QString& refusal) {
    layout_ = layout;
    refusal_ = refusal;
    if (fitted_) fit();
    update();
}

void PlanView::setStale(bool stale) {
    stale_ = stale;
    setAccessibleDescription(stale ? kStaleNote : QString());
    update();
}

void PlanView::setSheetsShown(bool shown) {
    sheets_ = shown;
    update();
}

// An outline's start corner is named by its axes, a rectangle's by its walls' letters.
plan::OriginLabel PlanView::originLabel() const {
    return layout_ ? plan::originLabel(*plan::sceneOf(*layout_)) : plan::OriginLabel::Letters;
}

// The legend's height depends on the width because its text is laid out within it. The 16 pixels
// are the 8-pixel margins that paintEvent leaves on both sides, so a 240-pixel view measures for
// 224. The lower bound of 1 keeps the width positive in a very narrow widget, and the added 8
// leaves room around the legend.
double PlanView::legendHeight() const {
    return plan::legendHeight(font(), std::max(1, width() - 16), sheets_, originLabel()) + 8;
}

// The part of the widget above the legend. The legend's height is rounded up, so 41.3 takes 42
// pixels and the plan does not reach into its first row.
QRect PlanView::planRect() const { return rect().adjusted(0, 0, 0, -int(std::ceil(legendHeight()))); }

// Marks the view as fitted even when there is no layout yet, so that the next showLayout or resize
// does the fitting. The scale found here is also the base for the limits in zoomBy.
void PlanView::fit() {
    fitted_ = true;
    if (!layout_) return;
    view_ = plan::fitView(layout_->input.room, planRect(), QFontMetricsF(font()).height());
    fitScale_ = view_.scale;
    update();
}

// Changes the scale while holding one widget point still, and ends the fitted state, so later
// resizes and layouts keep the user's view until fit is called again.
void PlanView::zoomBy(double factor, QPointF around) {
    if (!layout_) return;
    // With a fitted scale of 0.1 the range is 0.05 to 2.0. For a tiny room fitted at 5 the upper
    // bound becomes 5; with a plain 2.0 it would lie below the lower bound of 2.5, and std::clamp
    // is undefined for such bounds.
    const double scale = std::clamp(view_.scale * factor, fitScale_ / 2, std::max(kMaxScale, fitScale_));
    // At a limit nothing changes, and leaving here also keeps a fitted view fitted.
    if (scale == view_.scale) return;
    // The pixel distance from the fixed point to the origin grows with the scale. With the point
    // at 300, the origin at 100 and the scale going from 0.1 to 0.2, the origin moves to 300 - 200
    // * 2 = -100, and 2000 mm is still under pixel 300. This must run before the scale is
    // overwritten, as it needs the old one.
    view_.origin = around - (around - view_.origin) * (scale / view_.scale);
    view_.scale = scale;
    fitted_ = false;
    update();
}

// Gives the tooltip text for a widget position, empty over the legend or without a layout. The
// reach is 6 pixels turned into millimetres, so it feels the same at any zoom: at 0.1 pixels per
// millimetre it is 60 mm.
QString PlanView::describe(QPointF position) const {
    if (!layout_ || !planRect().contains(position.toPoint())) return {};
    return plan::describeAt(*layout_, view_.toRoom(position), 6.0 / view_.scale, sheets_);
}

// Paints from the back to the front: white ground, clipped plan, legend strip, then the veil of an
// outdated result. Without a layout there is just the refusal, or the prompt to calculate when
// there is no refusal either.
void PlanView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setFont(font());
    if (!layout_) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                         refusal_.isEmpty() ? QStringLiteral("Нажмите «Расчёт!»") : refusal_);
        return;
    }
    const QRect area = planRect();
    // A zoomed or panned plan can extend past its area, so it is clipped. The state is restored
    // before the legend is drawn, because the legend lies outside that clip.
    painter.save();
    painter.setClipRect(area);
    // A copy, so that the visible area can be set for this painting without changing the view that
    // zooming and dragging work on.
    plan::View v = view_;
    v.visible = area;
    plan::drawPlan(painter, *layout_, v, plan::Layers{sheets_, true});
    painter.restore();
    // QRect::bottom is the last row inside the rectangle, so an area 300 pixels high from 0 ends
    // at 299 and the legend's strip starts at 300.
    painter.fillRect(QRect(0, area.bottom() + 1, width(), height() - area.height()), Qt::white);
    plan::drawLegend(painter, QRectF(8, area.bottom() + 5, width() - 16, legendHeight()), sheets_, originLabel());
    // Out of date: the plan shows through a white veil, as the main window's results turn grey.
    if (stale_) painter.fillRect(rect(), QColor(255, 255, 255, 150));
}

// Follows the widget's size only while the plan is fitted; after a zoom or a drag the scale and
// origin stay as the user left them.
void PlanView::resizeEvent(QResizeEvent*) {
    if (fitted_) fit();
}

void PlanView::wheelEvent(QWheelEvent* event) {
    // An ordinary wheel notch reports 120, so 240 zooms by 1.25 squared, about 1.56. Finer devices
    // send parts of a notch, which the power turns into equally small factors: 60 gives about
    // 1.12. A purely horizontal turn gives 0 and does not zoom.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) zoomBy(std::pow(kZoomStep, steps), event->position());
    // Accepted even when nothing was zoomed, so the event does not go on to a parent widget.
    event->accept();
}

// The stored position doubles as the sign that a drag is in progress: mouseMoveEvent pans while it
// is set and shows tooltips while it is empty.
void PlanView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void PlanView::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
        // Adds the movement since the previous event, then makes this position the new start.
        // Without that second step, the whole distance from the press would be added again at each
        // event.
        view_.origin += event->position() - *dragFrom_;
        dragFrom_ = event->position();
        fitted_ = false;
        update();
        return;
    }
    const QString text = describe(event->position());
    if (text.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

// Releasing any button ends the drag, not just the left one that began it.
void PlanView::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
    unsetCursor();
}

// ---- the checked field -------------------------------------------------------------------------

CheckedSpinBox::CheckedSpinBox(int minimum, int maximum, QLabel& reason, QWidget* parent)
    : QSpinBox(parent), reason_(reason) {
    // The label is held by reference and must outlive the field. Three signals share the work:
    // textEdited records what is being typed, valueChanged reports an accepted new value, and
    // editingFinished judges typed text that changed no value.
    setRange(minimum, maximum);
    setKeyboardTracking(false);  // a value counts when typing ends, not at each digit
    // When editing ends on text that is no valid value, the field returns to the value it had,
    // which is the one finished names as kept.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    reason_.setWordWrap(true);
    reason_.hide();
    QPalette colours = reason_.palette();
    colours.setColor(QPalette::WindowText, QColor(170, 0, 0));
    reason_.setPalette(colours);
    // textEdited comes from the user's own typing and not from setValue, so typed_ stays empty
    // when the program or the arrows change the value.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // A copy is needed because the field has already put its previous value back by the time
        // editingFinished arrives, and the refused text could no longer be read from it.
        typed_ = text;
        // Said at once where more digits cannot help; a short number may still grow into range.
        const std::optional<int> value = typedValue();
        // With limits of 400 and 1000, "1500" and "abc" are refused at once, while "3" waits
        // because it may become "350" or "600". An empty field is not refused while typing, and
        // its old reason is cleared.
        if (!text.trimmed().isEmpty() && (!value || *value > this->maximum())) finished();
        else setReason({});
    });
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        // Nothing is waiting when valueChanged has already handled the entry, or when editing ends
        // without any typing.
        if (typed_.isEmpty()) return;
        finished();
        // Enter and the later loss of focus both end editing. Clearing the text makes the second
        // one do nothing, so the choice is not reported twice and a reason on show stays there.
        typed_.clear();
    });
    // This fires for setValue as well as for the user, so code that only brings the field up to
    // date has to block its signals, as refresh and setSettings do; otherwise onChosen would start
    // a new layout.
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        setReason({});
        typed_.clear();
        if (onChosen) onChosen(value);
    });
}

QString CheckedSpinBox::reason() const { return reason_.text(); }

std::optional<int> CheckedSpinBox::typedValue() const {
    QString text = typed_.trimmed();
    // The special text stands for the minimum, so typing the words shown for an unset drop gives 0
    // instead of being refused as not a number.
    if (!specialValueText().isEmpty() && text == specialValueText()) return minimum();
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt fails for empty text, for trailing letters such as "12a" and for numbers too large for
    // an int, so all of these count as no number.
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Judges the typed text: inside the limits the reason is cleared, otherwise the reason is shown
// with the value that remains. A new value in range is not reported from here, since valueChanged
// does that.
void CheckedSpinBox::finished() {
    const std::optional<int> value = typedValue();
    if (value && *value >= minimum() && *value <= maximum()) {
        setReason({});
        // Typing the value already shown is a choice as well; valueChanged does not say so.
        if (*value == this->value() && onChosen) onChosen(*value);
        return;
    }
    // Names the value that stays in the words the field uses for it: the special text at the
    // minimum if there is one, otherwise the number in millimetres.
    const QString kept = this->value() == minimum() && !specialValueText().isEmpty() ? specialValueText()
                                                                                     : mm(this->value());
    const QString why = value ? QStringLiteral("%1 мм — вне пределов %2–%3 мм").arg(*value).arg(minimum()).arg(maximum())
                              : QStringLiteral("«%1» — не число").arg(typed_.trimmed());
    // Both parts go in through one call, which fills the places in a single pass. With two chained
    // calls, a typed "%2" inside the first part would be taken for a place to fill.
    setReason(QStringLiteral("%1; оставлено %2.").arg(why, kept));
}

// The label takes up space only while there is a reason. Screen readers get the same reason as the
// field's description, and the tooltip again once it is cleared.
void CheckedSpinBox::setReason(const QString& reason) {
    reason_.setText(reason);
    reason_.setVisible(!reason.isEmpty());
    setAccessibleDescription(reason.isEmpty() ? toolTip() : reason);
}

// The base class rejects letters outright, so the line edit would drop them and no reason could be
// given. Text of up to 12 characters that is not acceptable counts as unfinished; from 13 on the
// keystroke is refused.
QValidator::State CheckedSpinBox::validate(QString& text, int& position) const {
    if (QSpinBox::validate(text, position) == QValidator::Acceptable) return QValidator::Acceptable;
    // Anything short may be typed: it is shown as typed, and refused with its reason.
    return text.size() <= 12 ? QValidator::Intermediate : QValidator::Invalid;
}

// ---- placing and saving ------------------------------------------------------------------------

QRect planWindowPlace(const QRect& mainFrame, const QSize& wanted, int minimumWidth, const QRect& available,
                      int titleBar) {
    // Tries the space to the right of the main window, then the left, then a cascade over it.
    // Beside the main window the height is the wanted one, cut to the screen, and the width may
    // shrink as far as the minimum.
    const int sideHeight = std::min(wanted.height(), available.height());
    // Lines the tops up, but moves the window up where its lower edge would leave the screen. The
    // height was cut to the screen first, so the upper bound cannot fall below the lower one.
    const int y = std::clamp(mainFrame.top(), available.top(), available.bottom() + 1 - sideHeight);
    // A window that wants less than the given minimum has to fit only its wanted width.
    const int least = std::min(minimumWidth, wanted.width());
    // Both edges are inclusive, so their difference is the count of free columns: a screen ending
    // at 1919 and a main window ending at 729 leave 1190.
    const int right = available.right() - mainFrame.right();
    if (right >= least) return QRect(mainFrame.right() + 1, y, std::min(wanted.width(), right), sideHeight);
    const int left = mainFrame.left() - available.left();
    if (left >= least) {
        const int width = std::min(wanted.width(), left);
        return QRect(mainFrame.left() - width, y, width, sideHeight);
    }
    // Cascaded by a title bar, so the main window's title and left edge stay in sight: smaller
    // where that fits, moved back onto the screen where it would get too small.
    QPoint origin(std::max(mainFrame.left() + titleBar, available.left()),
                  std::max(mainFrame.top() + titleBar, available.top()));
    // On a screen 1366 wide from 0, with the main window at 500 and a title bar of 30, the origin
    // is 530 and 836 columns remain. If at least 900 are needed and 1100 wanted, the width becomes
    // 1100 and the origin moves back to 266.
    int width = std::min(wanted.width(), available.right() + 1 - origin.x());
    if (width < least) {
        width = std::min(wanted.width(), available.width());
        origin.setX(available.right() + 1 - width);
    }
    // The height may shrink to half of what is wanted before the window is moved up. With 680
    // wanted, 400 left is accepted, while 300 left gives the full 680 if the screen has it, set
    // against the bottom edge.
    int height = std::min(wanted.height(), available.bottom() + 1 - origin.y());
    if (height < wanted.height() / 2) {
        height = std::min(wanted.height(), available.height());
        origin.setY(available.bottom() + 1 - height);
    }
    return QRect(origin, QSize(width, height));
}

// Makes the path end in the wanted extension. For "pdf", "plan.PDF" is returned unchanged,
// "plan.svg" becomes "plan.pdf", and both "plan" and "plan." become "plan.pdf".
QString withExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0) return path;
    QString stem = path;
    static const QStringList formats = {QStringLiteral("pdf"), QStringLiteral("svg"), QStringLiteral("png"),
                                        QStringLiteral("csv")};
    // Another format's extension goes; any other dot stays part of the name ("hall.v2").
    if (formats.contains(suffix, Qt::CaseInsensitive)) stem.chop(suffix.size() + 1);
    if (stem.endsWith(QLatin1Char('.'))) stem.chop(1);
    return stem + QLatin1Char('.') + extension;
}

// The remembered folder is checked each time, since it may have been deleted or sit on a drive
// that is gone. The documents folder comes next, and the home folder is the last resort.
QString saveFolder() {
    const QString last = programSettings().value(kSaveFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void rememberSaveFolder(const QString& filePath) {
    programSettings().setValue(kSaveFolderKey, QFileInfo(filePath).absolutePath());
}

// An empty result means the estimate can be made. The reason is read only after refused has said
// that there is one.
QString estimateRefusal(const plan::Estimate& estimate) {
    if (!estimate::refused(estimate)) return {};
    return plan::fromUtf8(std::string(estimate::texts::EstimateNotMadeBox) +
                          estimate::refusalSentence(*estimate.refusal));
}

// ---- the window -------------------------------------------------------------------------------

PlanWindow::PlanWindow(QWidget* parent, Kind kind)
    : QWidget(parent, kind == TopLevel ? Qt::Window : Qt::Widget), kind_(kind) {
    setObjectName(QStringLiteral("PlanWindow"));
    setWindowTitle(QStringLiteral("План каркаса"));
    // Without a screen to ask, the full 1100 by 680 is taken as the screen. Otherwise the window
    // keeps to nine tenths of the available area: 1280 by 720 gives 1100 by 648.
    const QSize screenSize = screen() ? screen()->availableGeometry().size() : QSize(1100, 680);
    resize(std::min(1100, screenSize.width() * 9 / 10), std::min(680, screenSize.height() * 9 / 10));

    staleNote_ = new QLabel(kStaleNote, this);
    staleNote_->setObjectName(QStringLiteral("StaleNote"));
    QFont bold = staleNote_->font();
    bold.setBold(true);
    staleNote_->setFont(bold);
    QPalette warning = staleNote_->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
    staleNote_->setPalette(warning);
    staleNote_->hide();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PlanTabs"));
    tabs_->setAccessibleName(QStringLiteral("Вкладки плана"));
    auto* planPage = new QWidget(tabs_);

    view_ = new PlanView(planPage);

    // The materials, then "Итого".
    table_ = new QTableWidget(layout::kMaterialCount + 1, kTableColumns, planPage);
    table_->setHorizontalHeaderLabels({QStringLiteral("Материал"), QStringLiteral("По норме"),
                                       QStringLiteral("По раскладке"), QStringLiteral("Разница"),
                                       plan::fromUtf8(plan::kBuyColumn), plan::fromUtf8(plan::kPriceColumn),
                                       plan::fromUtf8(plan::kCostColumn)});
    table_->horizontalHeaderItem(1)->setToolTip(
        QStringLiteral("Средний расход системы на 1 м² по нормам главного окна, умноженный на площадь или периметр"));
    table_->horizontalHeaderItem(2)->setToolTip(
        QStringLiteral("Сколько берёт этот потолок по плану: целые хлысты и листы с обрезками. Покупайте по этому "
                       "столбцу"));
    table_->horizontalHeaderItem(3)->setToolTip(
        QStringLiteral("По раскладке минус по норме; для профиля из хлыстов другой длины — в метрах"));
    table_->horizontalHeaderItem(4)->setToolTip(
        QStringLiteral("Сколько единиц продажи купить: по раскладке (или по норме, если отмечено «Покупать по "
                       "норме») с запасом, округлено вверх до целых упаковок"));
    table_->horizontalHeaderItem(5)->setToolTip(QStringLiteral("Цена за единицу продажи (кнопка «Цены…»)"));
    table_->horizontalHeaderItem(6)->setToolTip(
        QStringLiteral("Цена, умноженная на число единиц; «Итого» — сумма по материалам с ценой"));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);  // Tab leaves the table; the arrows move inside it
    // The names take a fixed share (elided, whole in their tooltips); the other columns their
    // contents. The table asks for its whole width, and the drawing takes what is left of the
    // window: on a narrow screen the table scrolls sideways instead.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    table_->horizontalHeader()->resizeSection(0, table_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    for (int c = 1; c < kTableColumns; ++c)
        table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // One line a row: a long name is elided (its tooltip holds it whole), so all eleven rows show.
    table_->setWordWrap(false);
    table_->setAccessibleName(QStringLiteral("Материалы по норме и по раскладке, к покупке и цены"));
    table_->setAccessibleDescription(QStringLiteral("Последняя строка — «Итого»: сумма по материалам с ценой"));
    table_->setMinimumWidth(520);

    summary_ = new QLabel(planPage);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    mains_ = new QComboBox(planPage);
    // The order of the entries is a contract: settingsChanged turns the index into a direction and
    // setSettings turns a direction back into the index.
    mains_->addItems({QStringLiteral("авто"), QStringLiteral("вдоль длины"), QStringLiteral("вдоль ширины")});
    mains_->setToolTip(QStringLiteral("«авто» — направление, где меньше всего хлыстов, затем стыков, затем подвесов"));
    bar_ = new QComboBox(planPage);
    // Added in the order of kBarLengths, because the index in this list is used as the index into
    // that array.
    for (const int length : layout::rules::kBarLengths) bar_->addItem(QStringLiteral("%1 мм").arg(length));
    auto* hangerReason = new QLabel(planPage);
    hangerReason->setObjectName(QStringLiteral("HangerSpacingReason"));
    hangerSpacing_ = new CheckedSpinBox(layout::kMinHangerSpacing, layout::kMaxHangerSpacing, *hangerReason, planPage);
    hangerSpacing_->setSingleStep(50);
    hangerSpacing_->setObjectName(QStringLiteral("HangerSpacing"));
    auto* dropReason = new QLabel(planPage);
    dropReason->setObjectName(QStringLiteral("DropReason"));
    // The minimum, 0, doubles as the unset state and is shown as the special text below.
    drop_ = new CheckedSpinBox(0, layout::rules::kMaxDrop, *dropReason, planPage);
    drop_->setObjectName(QStringLiteral("Drop"));
    drop_->setSingleStep(50);
    drop_->setSpecialValueText(QStringLiteral("не задано"));
    // Stays disabled until refresh finds a layout whose base distance makes the drop matter.
    drop_->setEnabled(false);
    sheets_ = new QCheckBox(QStringLiteral("Показывать листы и линии реза"), planPage);
    sheets_->setChecked(true);
    buyFromNorm_ = new QCheckBox(QStringLiteral("Покупать по &норме"), planPage);
    buyFromNorm_->setObjectName(QStringLiteral("BuyFromNorm"));
    buyFromNorm_->setToolTip(
        QStringLiteral("Считать покупку по столбцу «По норме»; иначе — по раскладке (где она "
                       "построена)"));
    buyFromNorm_->setAccessibleDescription(buyFromNorm_->toolTip());

    auto* settings = new QFormLayout;
    settings->addRow(QStringLiteral("Профили ПП:"), mains_);
    settings->addRow(QStringLiteral("Длина профиля:"), bar_);
    settings->addRow(QStringLiteral("Шаг подвесов не более, мм:"), hangerSpacing_);
    settings->addRow(hangerReason);
    settings->addRow(QStringLiteral("От базового потолка до каркаса, мм:"), drop_);
    settings->addRow(dropReason);
    settings->addRow(sheets_);
    settings->addRow(buyFromNorm_);
    mains_->setAccessibleName(QStringLiteral("Профили ПП"));
    bar_->setAccessibleName(QStringLiteral("Длина профиля"));
    hangerSpacing_->setAccessibleName(QStringLiteral("Шаг подвесов не более, мм"));
    drop_->setAccessibleName(QStringLiteral("Расстояние от базового потолка до каркаса, мм"));
    drop_->setToolTip(QStringLiteral("Для пружинных подвесов с тягой (расстояние больше 120 мм): по нему "
                                     "подбирается длина тяги"));

    // Each button has its Alt key: the formats by their Latin letter.
    auto* buttons = new QGridLayout;
    // Creates a button, names it and connects it to the given action; placing it in the grid is
    // left to the caller, which can also go on to set tooltips.
    auto button = [this](const QString& caption, const QString& name, QWidget* parent, auto slot) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    buttons->addWidget(button(QStringLiteral("&Печать…"), QStringLiteral("PrintButton"), planPage, [this] { print(); }),
                       0, 0);
    buttons->addWidget(button(QStringLiteral("Смета в P&DF…"), QStringLiteral("SavePdfButton"), planPage,
                              [this] { save(Target::Pdf); }),
                       0, 1);
    buttons->addWidget(button(QStringLiteral("Сохранить &SVG…"), QStringLiteral("SaveSvgButton"), planPage,
                              [this] { save(Target::Svg); }),
                       0, 2);
    buttons->addWidget(button(QStringLiteral("Сохранить &PNG…"), QStringLiteral("SavePngButton"), planPage,
                              [this] { save(Target::Png); }),
                       1, 0);
    buttons->addWidget(button(QStringLiteral("Таблица в &CSV…"), QStringLiteral("SaveCsvButton"), planPage,
                              [this] { save(Target::Csv); }),
                       1, 1);
    buttons->addWidget(button(QStringLiteral("С&мета…"), QStringLiteral("PreviewButton"), planPage,
                              [this] {
                                  // Inside a job the preview covers the whole job. jobOf may be
                                  // unset or return null, and then this room's estimate is
                                  // previewed, unless it is refused and the refusal is shown
                                  // instead.
                                  if (const estimate::JobEstimate* job = jobOf ? jobOf() : nullptr)
                                      previewJobEstimate(*job, this);
                                  else if (!refuseEstimate())
                                      previewEstimate(*estimate_, this);
                              }),
                       1, 2);
    QPushButton* prices =
        button(QStringLiteral("&Цены…"), QStringLiteral("PricesButton"), planPage, [this] { openPrices(); });
    prices->setToolTip(QStringLiteral("Единицы продажи, упаковки, запас и цены материалов"));
    prices->setAccessibleDescription(prices->toolTip());
    buttons->addWidget(prices, 2, 0);
    buttons->addWidget(
        button(QStringLiteral("Спр&авка"), QStringLiteral("HelpButton"), planPage, [this] { showHelp(); }), 2, 2);

    auto* side = new QVBoxLayout;
    side->addWidget(table_, 1);
    side->addWidget(summary_);
    side->addLayout(settings);
    side->addLayout(buttons);
    auto* planLayout = new QHBoxLayout(planPage);
    planLayout->addWidget(view_, 1);
    planLayout->addLayout(side);

    // Set once here because fillLists clears only the rows when there is no layout: the page then
    // still has a title to show in front of the reason.
    lists_[SettingOut].text.title = "Разбивка";
    lists_[MainProfileCut].text.title = "Раскрой профиля ПП";
    lists_[GuideProfileCut].text.title = "Раскрой профиля ПН";
    lists_[SheetCut].text.title = "Раскрой листов";
    tabs_->addTab(planPage, QStringLiteral("П&лан"));
    tabs_->addTab(listPage({SettingOut}), QStringLiteral("&Разбивка"));
    tabs_->addTab(listPage({MainProfileCut, GuideProfileCut, SheetCut}), QStringLiteral("Рас&крой"));

    auto* main = new QVBoxLayout(this);
    main->addWidget(staleNote_);
    main->addWidget(tabs_, 1);

    // Connected after the lists are filled, as adding the first item changes the current index and
    // would start recompute before there is an estimate.
    connect(mains_, &QComboBox::currentIndexChanged, this, [this] { settingsChanged(); });
    connect(bar_, &QComboBox::currentIndexChanged, this, [this] { settingsChanged(); });
    // There is no test for an unchanged value here: typing the spacing already on show still
    // records it as the user's choice instead of a default.
    hangerSpacing_->onChosen = [this](int value) {
        settings_.hangerSpacing = value;  // from now on, whatever the cell
        recompute();
    };
    drop_->onChosen = [this](int value) {
        // Typing the number already in force is reported as a choice too; the layout would come
        // out the same, so it is not made again.
        if (settings_.drop == value) return;
        settings_.drop = value;
        recompute();
    };
    connect(sheets_, &QCheckBox::toggled, view_, &PlanView::setSheetsShown);
    // Set before the connection below, so that showing the saved choice neither writes it back nor
    // calls pricesChanged without an estimate.
    buyFromNorm_->setChecked(PriceBook::instance().buyFrom() == estimate::BuyFrom::Norm);
    connect(buyFromNorm_, &QCheckBox::toggled, this, [this](bool norm) {
        PriceBook::instance().setBuyFrom(norm ? estimate::BuyFrom::Norm : estimate::BuyFrom::Layout);
        pricesChanged();
    });
    // The saved list is read on the window's first use; a bad one is said once.
    QMetaObject::invokeMethod(
        this, [this] { PriceBook::instance().reportProblem(this); }, Qt::QueuedConnection);

    auto shortcut = [&](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        // The keys work whenever the window holding this widget is active, wherever the focus is
        // in it, so they also serve when the plan is embedded.
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::ZoomIn, [this] { view_->zoomBy(kZoomStep); });
    // On many keyboards plus shares a key with the equals sign; this accepts it without Shift.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { view_->zoomBy(kZoomStep); });
    shortcut(QKeySequence::ZoomOut, [this] { view_->zoomBy(1 / kZoomStep); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { view_->fit(); });
    shortcut(QKeySequence::HelpContents, [this] { showHelp(); });
    // The tabs from anywhere in the window, not only from the tab bar.
    const auto step = [this](int by) { tabs_->setCurrentIndex((tabs_->currentIndex() + by + tabs_->count()) % tabs_->count()); };
    // The step function adds the count before the remainder so that going back from the first tab
    // does not give a negative index: with three tabs, (0 - 1 + 3) % 3 is 2, the last one.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [step] { step(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [step] { step(1); });
    // Qt reports Shift with Tab as Key_Backtab, so a shortcut on Key_Tab with Shift would not
    // match.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [step] { step(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [step] { step(-1); });
}

// The members, the estimate among them, are destroyed before the QWidget base deletes the child
// widgets. Clearing the view first keeps it from holding a pointer to a layout that is already
// gone.
PlanWindow::~PlanWindow() { view_->showLayout(nullptr, {}); }

// Builds one tab page with a title, a save button and an empty table for each list given, and
// records the widgets in lists_. fillLists and setStale go through all of lists_, so every list
// has to be placed on a page by the constructor.
QWidget* PlanWindow::listPage(std::initializer_list<List> lists) {
    struct Save {
        QString caption, name;
        Target target;
    };
    // Indexed by List, so the entries have to stand in the order of that enumeration.
    const Save saves[ListCount] = {
        {QStringLiteral("Разб&ивка в CSV…"), QStringLiteral("SaveSettingOutButton"), Target::SettingOutCsv},
        {QStringLiteral("Про&филь ПП в CSV…"), QStringLiteral("SaveMainProfileCutButton"), Target::MainProfileCutCsv},
        {QStringLiteral("Профиль П&Н в CSV…"), QStringLiteral("SaveGuideProfileCutButton"), Target::GuideProfileCutCsv},
        {QStringLiteral("Лис&ты в CSV…"), QStringLiteral("SaveSheetCutButton"), Target::SheetCutCsv},
    };
    auto* page = new QWidget(tabs_);
    auto* column = new QVBoxLayout(page);
    for (List list : lists) {
        auto* title = new QLabel(page);
        title->setObjectName(QStringLiteral("ListTitle%1").arg(int(list)));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* table = new QTableWidget(page);
        table->setObjectName(QStringLiteral("ListTable%1").arg(int(list)));
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setTabKeyNavigation(false);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        title->setBuddy(table);
        lists_[list].table = table;
        lists_[list].title = title;
        const Save& s = saves[list];
        QPushButton* b = new QPushButton(s.caption, page);
        b->setObjectName(s.name);
        // Copied for the click handler, because the array that s refers to ends with this call.
        const Target target = s.target;
        connect(b, &QPushButton::clicked, this, [this, target] { save(target); });
        auto* header = new QHBoxLayout;
        header->addWidget(title, 1);
        header->addWidget(b);
        column->addLayout(header);
        column->addWidget(table, 1);
    }
    return page;
}

// Takes a share of the caller's estimate, which must not be null, and changes that object itself:
// prices are set here and a later relayout is written into it, so other holders see both. The
// stale mark is cleared before refresh, which puts it into the window's title.
void PlanWindow::showEstimate(std::shared_ptr<plan::Estimate> estimate) {
    estimate_ = std::move(estimate);
    estimate_->prices = PriceBook::instance().list();
    estimate_->buyFrom = PriceBook::instance().buyFrom();
    setStale(false);
    refresh();
}

// New prices change neither the layout nor the lists, so just the materials table is filled again.
// The callback runs last, when the estimate already carries the new prices.
void PlanWindow::pricesChanged() {
    // The press's estimate itself: the preview and the files made from it carry the new prices.
    estimate_->prices = PriceBook::instance().list();
    estimate_->buyFrom = PriceBook::instance().buyFrom();
    fillTable();
    if (onPricesChanged) onPricesChanged();
}

// Returns while the dialog is still open. The saved list arrives later through onSaved and goes
// into the price book first, because pricesChanged reads it from there.
PricesDialog* PlanWindow::openPrices() {
    auto* dialog = new PricesDialog(PriceBook::instance().list(), this);
    dialog->onSaved = [this](const estimate::PriceList& list) {
        PriceBook::instance().setList(list);
        pricesChanged();
    };
    dialog->open();
    return dialog;
}

// Marks the whole window in one go: the note, the drawing, the tables and the title. The title
// needs the estimate, so one must be set before this is called.
void PlanWindow::setStale(bool stale) {
    stale_ = stale;
    staleNote_->setVisible(stale);
    view_->setStale(stale);
    setAccessibleDescription(stale ? kStaleNote : QString());
    std::vector<QTableWidget*> tables = {table_};
    for (const ListTab& list : lists_) tables.push_back(list.table);
    for (QTableWidget* table : tables) {
        // Starts from the window's own palette each time, so clearing the mark brings back the
        // normal text colour without having to remember it.
        QPalette colours = palette();
        if (stale) colours.setColor(QPalette::Text, staleResultColour());
        table->setPalette(colours);
        table->setAccessibleDescription(stale ? kStaleNote : QString());
    }
    setWindowTitle(roomTitle(*estimate_) + (stale ? kStaleMark : QString()));
}

void PlanWindow::settingsChanged() {
    static constexpr layout::MainsDirection kDirections[] = {
        layout::MainsDirection::Auto, layout::MainsDirection::AlongLength, layout::MainsDirection::AlongWidth};
    // A combo box without a selection has the index -1, which the clamp turns into the automatic
    // direction; the bar length below is guarded in the same way.
    settings_.mains = kDirections[std::clamp(mains_->currentIndex(), 0, 2)];
    settings_.barLength = layout::rules::kBarLengths[std::size_t(
        std::clamp(bar_->currentIndex(), 0, int(layout::rules::kBarLengths.size()) - 1))];
    recompute();
}

void PlanWindow::recompute() {
    // The same estimate with the new settings: its layout again, not a new reading of the form.
    estimate::relayout(*estimate_, settings_);
    refresh();
    // Called after the window shows the new layout, so the listener receives the estimate and the
    // settings that are now on screen.
    if (onRelayout) onRelayout(*estimate_, settings_);
}

// Takes over settings that come from outside and shows them in the controls without laying
// anything out. The signals are blocked, as each changed control would otherwise start recompute
// on the current estimate. The hanger spacing is not set here: refresh takes it from the layout.
void PlanWindow::setSettings(const layout::Settings& settings) {
    settings_ = settings;
    const QSignalBlocker blockMains(mains_), blockBar(bar_);
    mains_->setCurrentIndex(settings.mains == layout::MainsDirection::Auto          ? 0
                            : settings.mains == layout::MainsDirection::AlongLength ? 1
                                                                                    : 2);
    const auto& bars = layout::rules::kBarLengths;
    const auto at = std::find(bars.begin(), bars.end(), settings.barLength);
    // A length that is not among the offered ones is shown as the first entry.
    bar_->setCurrentIndex(at == bars.end() ? 0 : int(at - bars.begin()));
    const QSignalBlocker blockDrop(drop_);
    drop_->setValue(settings.drop);
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    // Inside the job window, closing the plan closes the window it is part of.
    if (kind_ == Embedded) {
        // Ignoring the event keeps the plan from being hidden by itself inside its window; the
        // outer window then decides about closing. The test below matters for an embedded plan
        // without a parent, where window() is the plan itself and would be asked to close again.
        event->ignore();
        if (window() != this) window()->close();
        return;
    }
    QWidget::closeEvent(event);
}

// Brings the controls, the title, the drawing, the table and the lists into line with the
// estimate. It has to run after every relayout, because the view's pointer and the texts in lists_
// belong to the previous result until then.
void PlanWindow::refresh() {
    const plan::Estimate& e = *estimate_;
    if (e.layout) {
        // The spacing in force: the cell's default until the user picks one.
        const QSignalBlocker block(hangerSpacing_);
        // With its signals on, this would reach onChosen, store the default as if the user had
        // picked it, and call recompute, which leads back here.
        hangerSpacing_->setValue(e.layout->input.settings.hangerSpacing);
    }
    // The drop counts for spring hangers only.
    drop_->setEnabled(e.layout && e.input.distance == layout::Distance::Far);
    const bool along = !e.layout || e.layout->input.settings.mains != layout::MainsDirection::AlongWidth;
    // The automatic entry names the direction of the present layout, and the length when there is
    // none. Changing an item's text leaves the current index alone, so settingsChanged is not
    // called.
    mains_->setItemText(0, QStringLiteral("авто (%1)").arg(along ? QStringLiteral("вдоль длины")
                                                                   : QStringLiteral("вдоль ширины")));
    setWindowTitle(roomTitle(e) + (stale_ ? kStaleMark : QString()));
    // The pointer leads into the estimate's own layout, so it is valid only as long as this
    // estimate keeps it.
    view_->showLayout(e.layout ? &*e.layout : nullptr, plan::layoutRefusal(e));
    fillTable();
    fillLists();
}

void PlanWindow::fillTable() {
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        const plan::EstimateRow& row = estimate_->rows[std::size_t(r)];
        // The estimate's own cells: with bars of another length than the norm's, each count names
        // its bar and the difference is in metres.
        const QString cells[4] = {plan::fromUtf8(row.name), plan::normCell(row), plan::layoutCell(row),
                                  plan::difference(row)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else item->setToolTip(cells[0].trimmed());
            // The table takes ownership of the new item and deletes the one it replaces, so
            // filling it repeatedly does not pile up items.
            table_->setItem(r, c, item);
        }
    }
    // Done before the early return below, so prices and the total row are filled even without a
    // layout.
    fillPurchase();
    if (!estimate_->layout) {
        summary_->setText(plan::fromUtf8(estimate::texts::NoLayout) + plan::layoutRefusal(*estimate_));
        return;
    }
    const layout::Layout& l = *estimate_->layout;
    // This line and the one on rods can be empty. The line breaks are added only together with
    // their text, so no blank lines appear in the summary.
    std::string text = estimate::wallToWallLine(l);
    if (!text.empty()) text += "\n";
    text += estimate::mainProfileLine(l) + "\n" + estimate::guideProfileLine(l) + "\n" + estimate::sheetsLine(l);
    if (const std::string rods = estimate::rodsLine(l); !rods.empty()) text += "\n" + rods;
    summary_->setText(plan::fromUtf8(text));
}

void setCell(QTableWidget& table, int row, int column, const QString& text, bool bold) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((column > 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    table.setItem(row, column, item);
}

// Fills the last three columns and the total row from the rows, prices and purchase basis now in
// the estimate. Where no purchase can be worked out, the amounts and costs stay blank while the
// unit prices are still shown.
void PlanWindow::fillPurchase() {
    const estimate::Purchase purchase = plan::purchaseOf(*estimate_);
    auto put = [this](int r, int c, const QString& text, bool bold = false) { setCell(*table_, r, c, text, bold); };
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        const estimate::PurchaseRow& row = purchase.rows[std::size_t(r)];
        const estimate::PriceEntry& entry = estimate_->prices.entries[std::size_t(r)];
        put(r, 4, purchase.available ? plan::buyCell(std::size_t(r), row, entry) : QString());
        put(r, 5, plan::priceCell(entry));
        put(r, 6, purchase.available ? plan::costCell(row) : QString());
    }
    const int total = layout::kMaterialCount;
    put(total, 0, plan::fromUtf8(plan::kTotalRow), true);
    // Blank items overwrite whatever the cells held and give the row the same alignment
    // throughout.
    for (int c = 1; c < 4; ++c) put(total, c, {});
    put(total, 4, plan::unpricedCell(purchase), true);
    put(total, 5, {});
    put(total, 6, plan::totalCell(purchase), true);
    // The item exists because the total row was put in just above; item() returns null for a cell
    // that was never set.
    table_->item(total, 4)->setToolTip(QStringLiteral("Материалы без цены в сумму не входят"));
}

void PlanWindow::fillLists() {
    if (estimate_->layout) {
        const layout::Layout& l = *estimate_->layout;
        // The cuts and marks are worked out once and passed to all three cutting tables, so a mark
        // means the same piece in each of them.
        const layout::CutLists cuts = layout::cutLists(l);
        const layout::PieceMarks marks = layout::pieceMarks(l, cuts);
        lists_[SettingOut].text = layout::settingOutTable(l, layout::settingOut(l));
        lists_[MainProfileCut].text = layout::mainProfileCutTable(l, cuts, marks);
        lists_[GuideProfileCut].text = layout::guideProfileCutTable(l, cuts, marks);
        lists_[SheetCut].text = layout::sheetCutTable(l, cuts, marks);
    } else {
        // Only the rows go: the titles stay, and so do the headers from an earlier layout, if
        // there was one.
        for (ListTab& list : lists_) list.text.rows.clear();
    }
    for (int i = 0; i < ListCount; ++i) {
        const layout::TextTable& t = lists_[i].text;
        QTableWidget* table = lists_[i].table;
        const QString title = QString::fromStdString(t.title);
        // Removes the old items and headers before the new size is set, since the lists differ in
        // their number of columns and rows from one layout to the next.
        table->clear();
        table->setColumnCount(int(t.header.size()));
        table->setRowCount(int(t.rows.size()));
        QStringList header;
        for (const std::string& h : t.header) header << QString::fromStdString(h);
        table->setHorizontalHeaderLabels(header);
        for (int r = 0; r < int(t.rows.size()); ++r) {
            for (int c = 0; c < int(t.rows[std::size_t(r)].size()); ++c) {
                auto* item = new QTableWidgetItem(QString::fromStdString(t.rows[std::size_t(r)][std::size_t(c)]));
                // Numbers right-aligned as in the materials table; marks and words left.
                const bool number = c > 0 && !item->text().isEmpty() && item->text().front().isDigit();
                // Just the first character decides: "1200" in a later column goes right, "П1" goes
                // left, and the first column stays left even when it begins with a digit.
                item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                table->setItem(r, c, item);
            }
        }
        table->resizeColumnsToContents();
        table->setAccessibleName(title);
        lists_[i].title->setText(estimate_->layout ? title
                                                   : title + QStringLiteral(" — раскладка не построена: ") +
                                                         plan::layoutRefusal(*estimate_));
    }
}

// The order of the branches matters: the materials table and the PDF can be written without a
// layout, while the targets after them need one and are refused with its reason. An empty result
// means success. On failure the message box is only opened, so false is returned before the user
// has answered it.
bool PlanWindow::saveTo(Target target, const QString& path) {
    plan::SaveResult result;
    if (target == Target::Csv) {
        result = plan::writeTableCsv(path, *estimate_);
    } else if (target == Target::Pdf) {  // the printed document, for the shop or the client
        // Asked for at the moment of writing rather than passed on from save, as the dialogs in
        // between return control to the program.
        const estimate::JobEstimate* job = jobOf ? jobOf() : nullptr;
        result = job ? plan::writeJobEstimatePdf(path, *job) : plan::writeEstimatePdf(path, *estimate_);
    } else if (!estimate_->layout) {
        result = plan::SaveError{path, plan::layoutRefusal(*estimate_)};
    } else if (const std::optional<List> list = listOfTarget(target)) {
        // Writes the text that fillLists left behind, so the file holds the same rows as the table
        // on screen.
        result = plan::writeTextFile(path, QByteArray::fromStdString(layout::csv(lists_[*list].text)));
    } else {
        const plan::FileFormat format = target == Target::Svg ? plan::FileFormat::Svg : plan::FileFormat::Png;
        // The picture follows the check box for sheets but not the zoom, the pan or the stale
        // veil, which belong to the view.
        result = plan::writePlan(path, format, *estimate_->layout, plan::Layers{sheets_->isChecked(), true});
    }
    if (!result) return true;
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), result->message(), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

void PlanWindow::save(Target target) {
    // Refused before a file name is asked for. Inside a job the document covers all of it, so a
    // refusal of the selected room does not stop it here; the other targets are checked in saveTo.
    if (target == Target::Pdf && !(jobOf && jobOf()) && refuseEstimate()) return;
    const SaveKind kind = saveKind(target);
    // Without a layout a default room goes into the suggested name, since there are no laid-out
    // sides to take.
    const layout::Room room = estimate_->layout ? estimate_->layout->input.room : layout::Room{};
    auto* dialog = new QFileDialog(this, QStringLiteral("Сохранить: %1").arg(kind.what), saveFolder(), kind.filter);
    dialog->setObjectName(QStringLiteral("SaveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The name may change below; the question about replacing is asked of the final one.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The whole job's document is named for the job, not for the room selected.
    const estimate::JobEstimate* job = target == Target::Pdf && jobOf ? jobOf() : nullptr;
    dialog->selectFile(job ? plan::jobEstimateFileName(*job) : plan::defaultFileName(kind.stem, room, kind.extension));
    // Runs after save has returned, so target and kind are captured by value. The extension is
    // settled first, because the folder, the test for an existing file and the writing all have to
    // use the final path.
    connect(dialog, &QFileDialog::fileSelected, this, [this, target, kind](const QString& chosen) {
        const QString path = withExtension(chosen, kind.extension);
        rememberSaveFolder(path);
        if (!QFileInfo::exists(path)) {
            saveTo(target, path);
            return;
        }
        auto* ask = new QMessageBox(QMessageBox::Question, windowTitle(),
                                    QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                        .arg(QDir::toNativeSeparators(path)),
                                    QMessageBox::Yes | QMessageBox::No, this);
        ask->setObjectName(QStringLiteral("ReplaceQuestion"));
        // Pressing Enter without reading keeps the existing file.
        ask->setDefaultButton(QMessageBox::No);
        ask->button(QMessageBox::Yes)->setText(QStringLiteral("&Заменить"));
        ask->button(QMessageBox::No)->setText(QStringLiteral("&Нет"));
        ask->setAttribute(Qt::WA_DeleteOnClose);
        // The answer is the standard button's value; anything but Yes, closing the box included,
        // writes nothing.
        connect(ask, &QMessageBox::finished, this, [this, target, path](int answer) {
            if (answer == QMessageBox::Yes) saveTo(target, path);
        });
        ask->open();
    });
    dialog->open();
}

void PlanWindow::showHelp() {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Справка: план каркаса"), helpText(),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("PlanHelp"));
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Returns true when the estimate is refused, after opening the box with the reason, and callers
// then stop. The box does not block, so the caller goes on while it is still open.
bool PlanWindow::refuseEstimate() {
    const QString refusal = estimateRefusal(*estimate_);
    if (refusal.isEmpty()) return false;
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), refusal, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("EstimateRefusal"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return true;
}

// Prints this room's estimate, also inside a job. The dialog runs with exec because the printer is
// a local object, which has to live until printing is done.
void PlanWindow::print() {
    if (refuseEstimate()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printEstimate(printer, *estimate_);
}

void previewJobEstimate(const estimate::JobEstimate& job, QWidget* parent) {
    // Allocated on the heap because the preview stays open after this function returns, and the
    // dialog does not take ownership of the printer passed to it.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(QStringLiteral("estimate-%1").arg(plan::fromUtf8(estimate::dateText(job.date))));
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setObjectName(QStringLiteral("EstimatePreview"));
    dialog->setWindowTitle(plan::fromUtf8(estimate::texts::EstimateTitle));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Painted from its own copy of the job, as the one-room preview.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [job](QPrinter* p) {
        QPainter painter(p);
        if (!painter.isActive()) return;
        // Read anew at each request, since the user can change the paper or orientation in the
        // preview. The rectangle is in the printer's own pixels; just its size is used, because
        // painting starts at the corner of the printable area.
        const QRect page = p->pageLayout().paintRectPixels(p->resolution());
        plan::JobEstimateDocument document(job, page.size());
        document.paintAll(painter, *p, QRectF(QPointF(0, 0), page.size()));
    });
    // The signal is sent from the QObject destructor, when the dialog's own destructor has
    // finished, so the printer is no longer in use.
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
}

// Shared by direct printing and by the one-room preview, so both lay the document out alike for
// the page the printer has at that moment.
void printEstimate(QPrinter& printer, const plan::Estimate& estimate) {
    QPainter painter(&printer);
    // The painter is inactive when the printer could not be started, and then nothing is drawn.
    if (!painter.isActive()) return;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    plan::EstimateDocument document(estimate, page.size());
    document.paintAll(painter, printer, QRectF(QPointF(0, 0), page.size()));
}

// Opens the preview and returns at once. The caller checks for a refusal first; no such test is
// made here.
void previewEstimate(const plan::Estimate& estimate, QWidget* parent) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    // The print dialog's print-to-file offers the document's name plus ".pdf": the dated name with
    // the room's size, never the title with its colon.
    printer->setDocName(QFileInfo(plan::estimateFileName(estimate)).completeBaseName());
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setObjectName(QStringLiteral("EstimatePreview"));
    dialog->setWindowTitle(plan::fromUtf8(estimate::texts::EstimateTitle));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog paints from its own copy, so a later calculation does not change it.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [estimate](QPrinter* p) { printEstimate(*p, estimate); });
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
}

}  // namespace ui
