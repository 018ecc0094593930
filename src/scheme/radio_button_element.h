#pragma once
// A radio button of a group: a click checks it, unchecks the others and raises SelectedOut,
// also when it was already checked.

#include <vector>

#include "scheme/controls.h"
#include "scheme/memory_controls.h"
#include "scheme/ports.h"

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

class RadioButtonElement final : public Declared<RadioButtonElement>, private ClickListener {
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

private:
    void userClicked() override { click(); }

    RadioGroup& group_;
    MemoryCheckControl memory_;
    CheckControl* control_ = &memory_;
};

template <>
struct Ports<RadioButtonElement> {
    static constexpr std::array inputs{Op::Select};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{makeOutput("SelectedOut", &RadioButtonElement::SelectedOut)};
    static constexpr std::array<DataPort<RadioButtonElement>, 0> dataPoints{};
};

}  // namespace scheme
