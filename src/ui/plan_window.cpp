#include "ui/plan_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace ui {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kMaxScale = 2.0;  // pixels per millimetre: a 60 mm profile 120 pixels wide

QString roomTitle(const plan::Estimate& e) {
    const QString length = e.layout ? plan::metres(e.layout->input.room.length) : e.length;
    const QString width = e.layout ? plan::metres(e.layout->input.room.width) : e.width;
    return QStringLiteral("План каркаса — %1 × %2 м").arg(length, width);
}

QString percent(double p) { return QString::number(p, 'f', 1); }

}  // namespace

// ---- the drawing ------------------------------------------------------------------------------

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(320, 240);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("План каркаса"));
}

void PlanView::showLayout(const layout::Layout* layout, const QString& refusal) {
    layout_ = layout;
    refusal_ = refusal;
    if (fitted_) fit();
    update();
}

void PlanView::setSheetsShown(bool shown) {
    sheets_ = shown;
    update();
}

double PlanView::legendHeight() const { return plan::legendHeight(font(), std::max(1, width() - 16), sheets_) + 8; }

QRect PlanView::planRect() const { return rect().adjusted(0, 0, 0, -int(std::ceil(legendHeight()))); }

void PlanView::fit() {
    fitted_ = true;
    if (!layout_) return;
    view_ = plan::fitView(layout_->input.room, planRect(), QFontMetricsF(font()).height());
    fitScale_ = view_.scale;
    update();
}

void PlanView::zoomBy(double factor, QPointF around) {
    if (!layout_) return;
    const double scale = std::clamp(view_.scale * factor, fitScale_ / 2, std::max(kMaxScale, fitScale_));
    if (scale == view_.scale) return;
    view_.origin = around - (around - view_.origin) * (scale / view_.scale);
    view_.scale = scale;
    fitted_ = false;
    update();
}

QString PlanView::describe(QPointF position) const {
    if (!layout_ || !planRect().contains(position.toPoint())) return {};
    return plan::describeAt(*layout_, view_.toRoom(position), 6.0 / view_.scale, sheets_);
}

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
    painter.save();
    painter.setClipRect(area);
    plan::View v = view_;
    v.visible = area;
    plan::drawPlan(painter, *layout_, v, plan::Layers{sheets_, true});
    painter.restore();
    painter.fillRect(QRect(0, area.bottom() + 1, width(), height() - area.height()), Qt::white);
    plan::drawLegend(painter, QRectF(8, area.bottom() + 5, width() - 16, legendHeight()), sheets_);
}

void PlanView::resizeEvent(QResizeEvent*) {
    if (fitted_) fit();
}

void PlanView::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) zoomBy(std::pow(kZoomStep, steps), event->position());
    event->accept();
}

void PlanView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void PlanView::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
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

void PlanView::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
    unsetCursor();
}

// ---- the window -------------------------------------------------------------------------------

PlanWindow::PlanWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PlanWindow"));
    setWindowTitle(QStringLiteral("План каркаса"));
    const QSize screenSize = screen() ? screen()->availableGeometry().size() : QSize(1100, 680);
    resize(std::min(1100, screenSize.width() * 9 / 10), std::min(680, screenSize.height() * 9 / 10));

    view_ = new PlanView(this);

    table_ = new QTableWidget(layout::kMaterialCount, 4, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Материал"), QStringLiteral("По норме"),
                                       QStringLiteral("По раскладке"), QStringLiteral("Разница")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    table_->setAccessibleName(QStringLiteral("Материалы по норме и по раскладке"));
    table_->setMinimumWidth(420);

    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    mains_ = new QComboBox(this);
    mains_->addItems({QStringLiteral("вдоль длины"), QStringLiteral("вдоль ширины")});
    bar_ = new QComboBox(this);
    bar_->addItems({QStringLiteral("3000 мм"), QStringLiteral("4000 мм")});
    hangerSpacing_ = new QSpinBox(this);
    hangerSpacing_->setRange(layout::kMinHangerSpacing, layout::kMaxHangerSpacing);
    hangerSpacing_->setSingleStep(50);
    hangerSpacing_->setSuffix(QStringLiteral(" мм"));
    sheets_ = new QCheckBox(QStringLiteral("Показывать листы и линии реза"), this);
    sheets_->setChecked(true);

    auto* settings = new QFormLayout;
    settings->addRow(QStringLiteral("Профили ПП:"), mains_);
    settings->addRow(QStringLiteral("Длина профиля:"), bar_);
    settings->addRow(QStringLiteral("Шаг подвесов не более:"), hangerSpacing_);
    settings->addRow(sheets_);
    mains_->setAccessibleName(QStringLiteral("Профили ПП"));
    bar_->setAccessibleName(QStringLiteral("Длина профиля"));
    hangerSpacing_->setAccessibleName(QStringLiteral("Шаг подвесов не более"));

    // Each button has its Alt key: the formats by their Latin letter.
    auto* buttons = new QGridLayout;
    auto button = [&](const QString& caption, const QString& name, int row, int column, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, row, column);
    };
    button(QStringLiteral("&Печать…"), QStringLiteral("PrintButton"), 0, 0, [this] { print(); });
    button(QStringLiteral("Смета в P&DF…"), QStringLiteral("SavePdfButton"), 0, 1, [this] { save(Target::Pdf); });
    button(QStringLiteral("Сохранить &SVG…"), QStringLiteral("SaveSvgButton"), 0, 2, [this] { save(Target::Svg); });
    button(QStringLiteral("Сохранить &PNG…"), QStringLiteral("SavePngButton"), 1, 0, [this] { save(Target::Png); });
    button(QStringLiteral("Таблица в &CSV…"), QStringLiteral("SaveCsvButton"), 1, 1, [this] { save(Target::Csv); });
    button(QStringLiteral("С&мета…"), QStringLiteral("PreviewButton"), 1, 2,
           [this] { previewEstimate(estimate_, this); });

    auto* side = new QVBoxLayout;
    side->addWidget(table_, 1);
    side->addWidget(summary_);
    side->addLayout(settings);
    side->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(view_, 1);
    main->addLayout(side);

    connect(mains_, &QComboBox::currentIndexChanged, this, [this] { settingsChanged(); });
    connect(bar_, &QComboBox::currentIndexChanged, this, [this] { settingsChanged(); });
    connect(hangerSpacing_, &QSpinBox::valueChanged, this, [this](int value) {
        settings_.hangerSpacing = value;  // from now on, whatever the cell
        recompute();
    });
    connect(sheets_, &QCheckBox::toggled, view_, &PlanView::setSheetsShown);

    auto shortcut = [&](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::ZoomIn, [this] { view_->zoomBy(kZoomStep); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { view_->zoomBy(kZoomStep); });
    shortcut(QKeySequence::ZoomOut, [this] { view_->zoomBy(1 / kZoomStep); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { view_->fit(); });
}

PlanWindow::~PlanWindow() { view_->showLayout(nullptr, {}); }

void PlanWindow::showCalculation(const calculator::CalculatorForm& form) {
    const plan::FormInput input = plan::inputOfForm(form, settings_);
    input_ = input.input;
    estimate_ = plan::estimateOfForm(form, settings_, QDate::currentDate());
    recompute();
}

void PlanWindow::settingsChanged() {
    settings_.mains =
        mains_->currentIndex() == 1 ? layout::MainsDirection::AlongWidth : layout::MainsDirection::AlongLength;
    settings_.barLength = bar_->currentIndex() == 1 ? 4000 : 3000;
    recompute();
}

void PlanWindow::recompute() {
    if (input_) {
        layout::Input input = *input_;
        input.settings = settings_;
        if (!estimate_.layout) estimate_.layout.emplace();
        layout::computeLayout(input, *estimate_.layout);
        for (std::size_t i = 0; i < estimate_.rows.size(); ++i)
            estimate_.rows[i].byLayout = QString::number(estimate_.layout->counts[i]);
        // The spacing in force, the cell's default until the user picks one.
        const QSignalBlocker block(hangerSpacing_);
        hangerSpacing_->setValue(estimate_.layout->input.settings.hangerSpacing);
    }
    setWindowTitle(roomTitle(estimate_));
    view_->showLayout(estimate_.layout ? &*estimate_.layout : nullptr, estimate_.refusal);
    fillTable();
}

void PlanWindow::fillTable() {
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        const plan::EstimateRow& row = estimate_.rows[std::size_t(r)];
        const QString cells[4] = {row.name, row.byNorm, row.byLayout, plan::difference(row)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
    if (!estimate_.layout) {
        summary_->setText(QStringLiteral("Раскладка не построена: ") + estimate_.refusal);
        return;
    }
    const layout::Layout& l = *estimate_.layout;
    summary_->setText(QStringLiteral("Профиль ПП 60x27: %1 шт. по %2 мм, в деле %3 пог.м., отходы %4 %\n"
                                     "Профиль ПН 28x27: %5 шт. по %6 мм, в деле %7 пог.м., отходы %8 %\n"
                                     "Листы: %9 шт., отходы %10 %")
                          .arg(l.mainProfile.bars)
                          .arg(l.mainProfile.barLength)
                          .arg(plan::metres(l.mainProfile.net), percent(l.mainProfile.wastePercent))
                          .arg(l.guideProfile.bars)
                          .arg(l.guideProfile.barLength)
                          .arg(plan::metres(l.guideProfile.net), percent(l.guideProfile.wastePercent))
                          .arg(l.sheets.sheets)
                          .arg(percent(l.sheets.wastePercent)));
}

bool PlanWindow::saveTo(Target target, const QString& path) {
    plan::SaveResult result;
    if (target == Target::Csv) {
        result = plan::writeTableCsv(path, estimate_);
    } else if (target == Target::Pdf) {  // the printed document, for the shop or the client
        result = plan::writeEstimatePdf(path, estimate_);
    } else if (!estimate_.layout) {
        result = plan::SaveError{path, estimate_.refusal};
    } else {
        const plan::FileFormat format = target == Target::Svg ? plan::FileFormat::Svg : plan::FileFormat::Png;
        result = plan::writePlan(path, format, *estimate_.layout, plan::Layers{sheets_->isChecked(), true});
    }
    if (!result) return true;
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), result->message(), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

void PlanWindow::save(Target target) {
    struct Kind {
        const char* extension;
        QString filter;
    };
    const Kind kind = target == Target::Pdf   ? Kind{"pdf", QStringLiteral("PDF (*.pdf)")}
                      : target == Target::Svg ? Kind{"svg", QStringLiteral("SVG (*.svg)")}
                      : target == Target::Png ? Kind{"png", QStringLiteral("PNG (*.png)")}
                                              : Kind{"csv", QStringLiteral("CSV (*.csv)")};
    const layout::Room room = estimate_.layout ? estimate_.layout->input.room : layout::Room{};
    const QString stem = target == Target::Csv   ? QStringLiteral("materials")
                         : target == Target::Pdf ? QStringLiteral("estimate")
                                                 : QStringLiteral("plan");
    const QString name = plan::defaultFileName(stem, room, QString::fromLatin1(kind.extension));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить"), name, kind.filter);
    if (path.isEmpty()) return;  // cancelled
    saveTo(target, path);
}

void PlanWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printEstimate(printer, estimate_);
}

void printEstimate(QPrinter& printer, const plan::Estimate& estimate) {
    QPainter painter(&printer);
    if (!painter.isActive()) return;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    plan::paintEstimate(painter, QRectF(QPointF(0, 0), page.size()), estimate);
}

void previewEstimate(const plan::Estimate& estimate, QWidget* parent) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(QString::fromUtf8(plan::kEstimateTitle));
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setObjectName(QStringLiteral("EstimatePreview"));
    dialog->setWindowTitle(QString::fromUtf8(plan::kEstimateTitle));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog paints from its own copy, so a later calculation does not change it.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [estimate](QPrinter* p) { printEstimate(*p, estimate); });
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
}

}  // namespace ui
