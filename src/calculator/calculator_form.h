#pragma once
// The main form object: builds every element and link of the calculator from the tables,
// owns them, starts the window and frees them in reverse creation order.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scheme/button_element.h"
#include "scheme/combo_box_element.h"
#include "scheme/edit_element.h"
#include "scheme/extended.h"
#include "scheme/form.h"
#include "scheme/label_element.h"
#include "scheme/main_form_element.h"
#include "scheme/radio_button_element.h"
#include "scheme/services.h"

namespace calculator {

// What the form needs from the platform it runs on.
struct Platform {
    scheme::SoundService& sounds;
    scheme::MessageBoxService& boxes;
    scheme::EventLoop& loop;
    scheme::HintRegistry& hints;
    std::string infoText;  // the information box's text, code page 1251
};

class CalculatorForm {
public:
    explicit CalculatorForm(Platform& platform);
    ~CalculatorForm();
    CalculatorForm(const CalculatorForm&) = delete;
    CalculatorForm& operator=(const CalculatorForm&) = delete;

    // Dispatch on, CreatedOut (the standard frame is selected), then the window is shown.
    void start() {
        scheme::ensureExtendedPrecision();  // whatever showing the window loaded must not lower it
        mainWindow().start();
    }

    scheme::MainFormElement& mainWindow() { return *mainWindow_; }
    scheme::Element* find(std::string_view name) const { return form_.find(name); }
    template <class T>
    T& get(std::string_view name) const {
        auto* element = dynamic_cast<T*>(find(name));
        if (!element) throw std::out_of_range("no such element: " + std::string(name));
        return *element;
    }
    scheme::EditElement& edit(std::string_view name) const { return get<scheme::EditElement>(name); }
    scheme::LabelElement& label(std::string_view name) const { return get<scheme::LabelElement>(name); }
    scheme::RadioButtonElement& radio(std::string_view name) const { return get<scheme::RadioButtonElement>(name); }
    scheme::ComboBoxElement& combo(std::string_view name) const { return get<scheme::ComboBoxElement>(name); }
    scheme::ButtonElement& button(std::string_view name) const { return get<scheme::ButtonElement>(name); }

    // In creation order, the main window first.
    const std::vector<std::unique_ptr<scheme::Element>>& elements() const { return form_.elements(); }
    std::size_t linkCount() const { return form_.linkCount(); }
    // This calculator's own switch: another calculator beside it has its own.
    scheme::Dispatch& dispatch() { return form_.dispatch(); }
    const scheme::Dispatch& dispatch() const { return form_.dispatch(); }

private:
    void buildControls(Platform& platform);
    void buildElements(Platform& platform);
    void buildLinks();
    void finishControls(Platform& platform);

    scheme::RadioGroup radioGroup_;  // outlives the radio buttons in form_
    scheme::Form form_;
    scheme::MainFormElement* mainWindow_ = nullptr;
};

}  // namespace calculator
