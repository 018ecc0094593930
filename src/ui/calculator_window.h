#pragma once
// The calculator on real widgets: the main window and every visible control built from the
// control table, the form built on them, each element handed its widget through an adapter.
// Hidden controls keep their in-memory controls: they are never shown or focused.

#include <QColor>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_form.h"
#include "ui/main_window.h"
#include "ui/qt_services.h"

namespace ui {

class PlanButtons;
class PressNotes;
// The colour of a result shown for inputs that have changed since.
QColor staleResultColour();

class CalculatorWindow {
public:
    // `infoText` is the information box's text in code page 1251.
    explicit CalculatorWindow(scheme::SoundService& sounds, std::string infoText = {});
    ~CalculatorWindow();
    CalculatorWindow(const CalculatorWindow&) = delete;
    CalculatorWindow& operator=(const CalculatorWindow&) = delete;

    // The standard frame is selected (its norms loaded, its sound requested), then the window
    // is shown.
    void start() { form_->start(); }
    // The desktop session really ends: the window, if still open, closes as on any close
    // request, unasked.
    void endSession();

    MainWindow& window() { return *window_; }
    // Whether the results were shown for inputs that have changed since (they are grey then).
    bool resultsStale() const { return resultsStale_; }
    calculator::CalculatorForm& form() { return *form_; }
    // The widget of a visible control ("PlanButton" and "EstimateButton" included); nullptr
    // for a hidden one.
    QWidget* widget(std::string_view controlName) const;
    template <class T>
    T* widgetAs(std::string_view controlName) const {
        return qobject_cast<T*>(widget(controlName));
    }
    // "План" and "Смета", the window's own buttons outside the network.
    PlanButtons& planButtons() const { return *planButtons_; }
    // The hints by the size fields and the warning under the results, after the last press.
    const PressNotes& pressNotes() const { return *notes_; }

private:
    void buildWidgets();
    void attachWidgets();
    void setTabOrder();
    void connectKeysAndStaleness();
    void setResultsStale(bool stale);
    // Out of date and the last press's warning, both when both apply.
    void describeResults();

    // Declared in building order and destroyed in reverse: the form lets go of the adapters
    // before they go, and they before the widgets.
    std::unique_ptr<MainWindow> window_;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    QtEventLoop loop_;
    QtMessageBoxService boxes_;
    TooltipRegistry hints_;
    std::vector<std::unique_ptr<scheme::TextControl>> textControls_;
    std::vector<std::unique_ptr<scheme::CheckControl>> checkControls_;
    std::vector<std::unique_ptr<scheme::ListControl>> listControls_;
    std::vector<std::unique_ptr<scheme::ButtonControl>> buttonControls_;
    std::unique_ptr<scheme::WindowControl> windowControl_;
    calculator::Platform platform_;
    std::unique_ptr<calculator::CalculatorForm> form_;
    PlanButtons* planButtons_ = nullptr;  // a child of the window
    std::unique_ptr<PressNotes> notes_;     // its labels are the window's children
    // Area, perimeter and the ten quantities, each with the colours it was built with.
    std::vector<std::pair<QWidget*, QPalette>> results_;
    bool resultsStale_ = false;
};

}  // namespace ui
