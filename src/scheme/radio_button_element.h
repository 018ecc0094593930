#pragma once
// A radio button of a group: a click checks it, unchecks the others and raises SelectedOut,
// also when it was already checked.

#include <vector>

#include "scheme/controls.h"
#include "scheme/element.h"

namespace scheme {

class RadioButtonElement;

// The radio buttons that share one parent window.
class RadioGroup {
public:
    void add(RadioButtonElement& button) { members_.push_back(&button); }
    void check(RadioButtonElement& button);

private:
    std::vector<RadioButtonElement*> members_;
};

class MemoryCheckControl final : public CheckControl {
public:
    bool checked() const override { return checked_; }
    void setChecked(bool checked) override { checked_ = checked; }
    void setListener(ClickListener* listener) override { listener_ = listener; }
    void click() {  // the user's click or Space
        if (listener_) listener_->userClicked();
    }

private:
    bool checked_ = false;
    ClickListener* listener_ = nullptr;
};

class RadioButtonElement final : public Element, private ClickListener {
public:
    RadioButtonElement(std::string name, RadioGroup& group);
    ~RadioButtonElement() override;

    EventLink SelectedOut;

    void attach(CheckControl& control);
    CheckControl& control() { return *control_; }
    MemoryCheckControl& memoryControl() { return memory_; }
    bool checked() const { return control_->checked(); }

    // The click of the user or of the program: check through the group, then report.
    void click();

    void input(Op op, Value& value, std::uint16_t index) override;
    EventLink* output(std::string_view name) override { return name == "SelectedOut" ? &SelectedOut : nullptr; }

private:
    void userClicked() override { click(); }

    RadioGroup& group_;
    MemoryCheckControl memory_;
    CheckControl* control_ = &memory_;
};

}  // namespace scheme
