#include "ui/plan_buttons.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include "estimate/estimate.h"
#include "plan/estimate.h"
#include "ui/buttons.h"
#include "ui/job_window.h"
#include "ui/plan_window.h"
#include "ui/prices_dialog.h"

namespace ui {

namespace {

PushButton* makeButton(QWidget& window, const QWidget& exit, const char* name, const QString& caption,
                       const QString& tooltip, int y) {
    auto* button = new PushButton(caption, &window);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(exit.font());
    button->setPalette(exit.palette());
    button->setGeometry(650, y, 70, 25);
    button->setToolTip(tooltip);
    button->setAccessibleName(caption);
    button->setAccessibleDescription(tooltip);
    button->setFocusPolicy(exit.focusPolicy());
    return button;
}

}  // namespace

PlanButtons::PlanButtons(QWidget& window, QPushButton& calculate, QWidget& exit, QWidget& lastStop,
                         const calculator::CalculatorForm& form)
    : QObject(&window), window_(window), calculate_(calculate), form_(form) {
    // Between "Расчёт!" (y 133) and "Выход" (y 490), in the 55-pixel rhythm of "?" and "Расчёт!".
    plan_ = makeButton(window, exit, "PlanButton", QStringLiteral("План"),
                       QStringLiteral("Раскладка каркаса и листов по последнему расчёту"), 188);
    estimate_ = makeButton(window, exit, "EstimateButton", QStringLiteral("Смета"),
                           QStringLiteral("Печать и сохранение сметы"), 243);
    open_ = makeButton(window, exit, "OpenButton", QStringLiteral("Открыть"),
                       QStringLiteral("Открыть сохранённый объект (Ctrl+O)"), 298);
    // Last in the Tab order: the chain after the last stop runs through them and back.
    QWidget* first = lastStop.nextInFocusChain();
    QWidget::setTabOrder(&lastStop, plan_);
    QWidget::setTabOrder(plan_, estimate_);
    QWidget::setTabOrder(estimate_, open_);
    if (first && first != plan_ && first != estimate_ && first != open_) QWidget::setTabOrder(open_, first);

    auto shortcut = [&](QKeyCombination keys, void (PlanButtons::*act)()) {
        auto* s = new QShortcut(QKeySequence(keys), &window);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, act);
    };
    shortcut(Qt::CTRL | Qt::Key_P, &PlanButtons::openEstimate);
    shortcut(Qt::CTRL | Qt::Key_O, &PlanButtons::openJob);
    connect(plan_, &QPushButton::clicked, this, &PlanButtons::openPlan);
    connect(estimate_, &QPushButton::clicked, this, &PlanButtons::openEstimate);
    connect(open_, &QPushButton::clicked, this, &PlanButtons::openJob);
    // Connected after the network's own listener, so the results are in when this runs.
    connect(&calculate_, &QPushButton::clicked, this, [this] {
        pressed_.reset();
        if (jobWindow()) jobWindow_->showPress(pressEstimate());
    });
    window.installEventFilter(this);
}

JobWindow* PlanButtons::jobWindow() const {
    return jobWindow_ && jobWindow_->isVisible() ? jobWindow_.data() : nullptr;
}

PlanWindow* PlanButtons::planWindow() const { return jobWindow() ? &jobWindow_->plan() : nullptr; }

void PlanButtons::openPlan() {
    // Closed, the window is only hidden: it keeps its job, settings and place for the next time.
    if (!jobWindow_) {
        jobWindow_ = new JobWindow(&window_);
        jobWindow_->onFirstRoomOpened = [this](const estimate::JobInput& input) { typeFirstRoom(input); };
        // The main window closed first (its "Выход") while the job asked about its changes: the
        // program ends with the job window, whatever the answer was.
        jobWindow_->onClosed = [this] {
            if (!window_.isVisible()) QCoreApplication::quit();
        };
        place();
    }
    jobWindow_->show();
    calculate_.click();  // exactly a click of "Расчёт!"; it brings the open window up to date
    jobWindow_->raise();
    jobWindow_->activateWindow();
}

void PlanButtons::openJob() {
    // A saved job opens where jobs are kept: the job window, its room the main window's until
    // the file's first room replaces it.
    openPlan();
    jobWindow_->open();
}

void PlanButtons::typeFirstRoom(const estimate::JobInput& input) {
    // Through the controls as a user would change them, so the main window's own logic (its
    // notes, its out-of-date marks) sees the change.
    auto typeInto = [this](const char* name, const std::string& text) {
        if (auto* e = window_.findChild<QLineEdit*>(QString::fromLatin1(name))) {
            e->selectAll();
            e->insert(QString::fromStdString(text));
        }
    };
    typeInto("LengthEdit", input.length);
    typeInto("WidthEdit", input.width);
    const char* frame = input.frame == layout::Frame::Reinforced ? "ReinforcedFrameRadio" : "StandardFrameRadio";
    if (auto* radio = window_.findChild<QAbstractButton*>(QString::fromLatin1(frame)); radio && !radio->isChecked())
        radio->click();
    auto choose = [this](const char* name, int index) {
        if (auto* combo = window_.findChild<QComboBox*>(QString::fromLatin1(name));
            combo && combo->currentIndex() != index) {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
    };
    choose("BaseMaterialCombo", int(input.base));
    choose("DistanceCombo", int(input.distance));
    QCoreApplication::processEvents();  // the combos' changes are delivered through the event loop
    calculate_.click();
}

void PlanButtons::place() {
    // Beside the main window, or cascaded from it: never over its title bar.
    const QRect main = window_.frameGeometry();
    const QMargins frame(window_.geometry().left() - main.left(), window_.geometry().top() - main.top(),
                         main.right() - window_.geometry().right(), main.bottom() - window_.geometry().bottom());
    const int titleBar = std::max(frame.top(), window_.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QRect available = window_.screen() ? window_.screen()->availableGeometry() : main;
    const QSize wanted = jobWindow_->size().grownBy(frame);
    const int least =
        std::max(jobWindow_->minimumSizeHint().width(), jobWindow_->minimumWidth()) + frame.left() + frame.right();
    const QRect place = planWindowPlace(main, wanted, least, available, titleBar);
    jobWindow_->resize(place.size().shrunkBy(frame));
    jobWindow_->move(place.topLeft());
}

void PlanButtons::setInputsChanged(bool changed) {
    inputsChanged_ = changed;
    if (jobWindow_) jobWindow_->setFirstRoomStale(changed);
}

std::shared_ptr<estimate::Estimate> PlanButtons::pressEstimate() {
    if (!pressed_) {
        const layout::Settings settings = jobWindow_ ? jobWindow_->firstRoomSettings() : layout::Settings{};
        pressed_ = std::make_shared<estimate::Estimate>(estimate::makeEstimate(form_, settings, estimate::today()));
    }
    // Priced with the list in force now (it may have changed since the press): no new layout.
    const PriceBook& book = PriceBook::instance();
    pressed_->prices = book.list();
    pressed_->buyFrom = book.buyFrom();
    return pressed_;
}

void PlanButtons::openEstimate() {
    calculate_.click();
    const std::shared_ptr<estimate::Estimate> pressed = pressEstimate();
    PriceBook::instance().reportProblem(&window_);  // a bad saved list: said once, the defaults used
    // A side of zero or less has no ceiling to estimate: the reason, and no preview.
    if (const QString refusal = estimateRefusal(*pressed); !refusal.isEmpty()) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Смета"), refusal, QMessageBox::Ok, &window_);
        box->setObjectName(QStringLiteral("EstimateRefusal"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    previewEstimate(*pressed, &window_);
}

bool PlanButtons::eventFilter(QObject* watched, QEvent* event) {
    // The main window going away (not merely minimized) takes the plan window with it.
    if (watched == &window_ && event->type() == QEvent::Hide && !event->spontaneous() && jobWindow())
        jobWindow_->close();
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
