#include "ui/calculator_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "estimate/catalogue.h"
#include "calculator/texts.h"

#include "ui/accessible_names.h"
#include "ui/buttons.h"
#include "ui/combo_control.h"
#include "ui/fonts.h"
#include "ui/label_control.h"
#include "ui/line_edit_control.h"
#include "ui/plan_buttons.h"
#include "ui/press_notes.h"
#include "ui/number_edit.h"
#include "ui/qt_text.h"
#include "ui/static_label.h"

namespace ui {

using calculator::ControlKind;
using calculator::ControlRow;

namespace {

// The window's palette with one text colour, made once per colour: widgets given the same
// palette share it.
class Palettes {
public:
    explicit Palettes(const QPalette& window) : window_(window) {}
    const QPalette& withText(QRgb colour) {
        for (const auto& [rgb, palette] : made_) {
            if (rgb == colour) return palette;
        }
        QPalette palette = window_;
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, QColor::fromRgb(colour));
        }
        return made_.emplace_back(colour, palette).second;
    }

private:
    QPalette window_;
    std::vector<std::pair<QRgb, QPalette>> made_;
};

// The control's font and its colour for every kind of text, over the window's button-face
// background. A control whose look is the window's inherits it instead: setting a font or
// palette costs a round of change events (a list even builds its popup for one).
void applyLook(QWidget& widget, const ControlRow& row, const QWidget& window, Palettes& palettes) {
    const QFont& own = controlFont(row.font);
    if (own != window.font()) widget.setFont(own);
    const QColor colour = fontColour(calculator::fontRecord(row.font));
    if (colour != window.palette().color(QPalette::WindowText)) widget.setPalette(palettes.withText(colour.rgb()));
    widget.setGeometry(row.x, row.y, row.width, row.height);
    widget.setObjectName(fromUtf8(row.name));
}

QWidget* makeWidget(const ControlRow& row, QWidget& parent) {
    switch (row.kind) {
    case ControlKind::Label: {
        auto* label = new StaticLabel(&parent);  // opaque where it covers a control
        label->setWordWrap(row.fixedSize);       // only a fixed-size label can be too narrow
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new NumberEdit(&parent);  // every visible field holds a number
        edit->setFocusPolicy(Qt::StrongFocus);
        return edit;
    }
    case ControlKind::Radio: return new RadioButton(fromUtf8(row.text), &parent);
    case ControlKind::Combo: {
        auto* combo = new QComboBox(&parent);
        combo->setEditable(false);
        combo->setFocusPolicy(Qt::StrongFocus);
        return combo;
    }
    case ControlKind::Button: return new PushButton(fromUtf8(row.text), &parent);
    }
    return nullptr;
}

}  // namespace

CalculatorWindow::CalculatorWindow(scheme::SoundService& sounds, std::string infoText)
    : window_(std::make_unique<MainWindow>()),
      boxes_(window_.get()),
      platform_{sounds, boxes_, loop_, hints_, std::move(infoText)} {
    buildWidgets();
    hints_.addWidget("MainWindow", *window_);
    // The form builds the network with dispatch off and registers the tooltips.
    form_ = std::make_unique<calculator::CalculatorForm>(platform_);
    attachWidgets();
    setTabOrder();
    nameControls([this](std::string_view name) { return widget(name); });
    planButtons_ = new PlanButtons(*window_, *widgetAs<QPushButton>("CalculateButton"), *widget("ExitButton"),
                                   *widget("DowelNailNorm"), *form_);
    widgets_.emplace("PlanButton", &planButtons_->planButton());
    widgets_.emplace("EstimateButton", &planButtons_->estimateButton());
    widgets_.emplace("OpenButton", &planButtons_->openButton());
    connectKeysAndStaleness();
}

CalculatorWindow::~CalculatorWindow() { form_.reset(); }

void CalculatorWindow::buildWidgets() {
    Palettes palettes(window_->palette());
    // Creation order is stacking order: a later control lies over an earlier one.
    for (const ControlRow& row : calculator::controlTable()) {
        if (row.hidden) continue;
        QWidget* widget = makeWidget(row, *window_);
        applyLook(*widget, row, *window_, palettes);
        widgets_.emplace(std::string(row.name), widget);
        hints_.addWidget(std::string(row.name), *widget);
    }
}

void CalculatorWindow::attachWidgets() {
    windowControl_ = std::make_unique<MainWindowControl>(*window_);
    form_->mainWindow().attach(*windowControl_);
    for (const ControlRow& row : calculator::controlTable()) {
        QWidget* widget = this->widget(row.name);
        if (!widget) continue;
        switch (row.kind) {
        case ControlKind::Label: {
            auto control = std::make_unique<LabelControl>(*static_cast<StaticLabel*>(widget), !row.fixedSize);
            form_->label(row.name).attach(*control);
            textControls_.push_back(std::move(control));
            break;
        }
        case ControlKind::Edit: {
            auto control = std::make_unique<LineEditControl>(*static_cast<QLineEdit*>(widget));
            form_->edit(row.name).attach(*control);
            textControls_.push_back(std::move(control));
            break;
        }
        case ControlKind::Radio: {
            auto control = std::make_unique<RadioControl>(*static_cast<RadioButton*>(widget));
            form_->radio(row.name).attach(*control);
            checkControls_.push_back(std::move(control));
            break;
        }
        case ControlKind::Combo: {
            auto control = std::make_unique<ComboControl>(*static_cast<QComboBox*>(widget));
            scheme::ComboBoxElement& combo = form_->combo(row.name);
            combo.attach(*control);
            combo.loadItems();  // the form loaded them into the in-memory list it started with
            listControls_.push_back(std::move(control));
            break;
        }
        case ControlKind::Button: {
            auto control = std::make_unique<PushButtonControl>(*static_cast<PushButton*>(widget));
            form_->button(row.name).attach(*control);
            buttonControls_.push_back(std::move(control));
            break;
        }
        }
    }
}

void CalculatorWindow::setTabOrder() {
    std::vector<const ControlRow*> stops;
    for (const ControlRow& row : calculator::controlTable()) {
        if (row.tab > 0 && !row.hidden) stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(), [](const ControlRow* a, const ControlRow* b) { return a->tab < b->tab; });
    // Every other widget takes no focus, so the chain of the stops closes on itself.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(widget(stops[i - 1]->name), widget(stops[i]->name));
    }
}

void CalculatorWindow::connectKeysAndStaleness() {
    std::vector<std::string_view> results = {"AreaValue", "PerimeterValue"};
    for (const estimate::Material& row : estimate::catalogue()) results.push_back(row.quantityLabel);
    for (std::string_view name : results) {
        QWidget* result = widget(name);
        results_.emplace_back(result, result->palette());
    }

    auto* calculate = widgetAs<QAbstractButton>("CalculateButton");
    const auto stale = [this] { setResultsStale(true); };
    for (const ControlRow& row : calculator::controlTable()) {
        QWidget* w = widget(row.name);
        if (!w) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            QObject::connect(edit, &QLineEdit::textEdited, window_.get(), stale);
            // Enter in a field presses "Расчёт!", as a click does.
            QObject::connect(edit, &QLineEdit::returnPressed, calculate, &QAbstractButton::click);
        } else if (row.kind == ControlKind::Radio) {
            QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, window_.get(), stale);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QObject::connect(combo, &QComboBox::activated, window_.get(), stale);
        }
    }
    notes_ = std::make_unique<PressNotes>(*window_, *widget("LengthEdit"), *widget("WidthEdit"));
    // Connected after the button's adapter, so this runs once the press has written the results.
    QObject::connect(calculate, &QAbstractButton::clicked, window_.get(), [this] {
        notes_->update(*form_);
        setResultsStale(false);
        describeResults();
    });
}

QColor staleResultColour() { return QColor(128, 128, 128); }  // the system's grey text

void CalculatorWindow::setResultsStale(bool stale) {
    if (stale == resultsStale_) return;
    resultsStale_ = stale;
    planButtons_->setInputsChanged(stale);  // the plan window shows the same calculation
    for (auto& [result, own] : results_) {
        // The texts stay; only their colour says they no longer answer the inputs.
        QPalette colours = own;
        if (stale) colours.setColor(QPalette::WindowText, staleResultColour());
        result->setPalette(colours);
    }
    describeResults();
}

void CalculatorWindow::describeResults() {
    QStringList parts;
    if (resultsStale_) parts << fromUtf8(calculator::texts::StaleResult);
    if (notes_) {
        if (QString note = notes_->resultsNote(); !note.isEmpty()) parts << note;
    }
    const QString description = parts.join(QLatin1Char(' '));
    for (auto& [result, own] : results_) {
        if (result->accessibleDescription() != description) result->setAccessibleDescription(description);
    }
}

void CalculatorWindow::endSession() {
    if (window_->isVisible()) window_->close();
}

QWidget* CalculatorWindow::widget(std::string_view controlName) const {
    const auto it = widgets_.find(controlName);
    return it == widgets_.end() ? nullptr : it->second;
}

}  // namespace ui
