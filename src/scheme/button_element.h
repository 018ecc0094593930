/*
 * Passes a click from the current ButtonControl through the private userClicked to the ClickOut
 * link; the in-memory control is current until attach puts another in its place.
 */
#pragma once
// A push button: each click fires ClickOut with the empty value.

#include "scheme/controls.h"
#include "scheme/memory_controls.h"
#include "scheme/ports.h"

namespace scheme {

class ButtonElement final : public Declared<ButtonElement>, private ClickListener {
public:
    explicit ButtonElement(std::string name) : Declared(std::move(name)) { memory_.setListener(this); }
    // The control keeps a bare pointer to this element, so it is cleared here; an attached control
    // must therefore still exist now.
    ~ButtonElement() override { control_->setListener(nullptr); }

    EventLink ClickOut;

    void attach(ButtonControl& control) {
        // The old control is released first, so that only one control reports clicks here.
        control_->setListener(nullptr);
        control_ = &control;
        control_->setListener(this);
    }
    MemoryButtonControl& memoryControl() { return memory_; }
    void click() { userClicked(); }

private:
    void userClicked() override {
        Value pressed;
        fire(ClickOut, pressed);
    }

    MemoryButtonControl memory_;
    ButtonControl* control_ = &memory_;
};

template <>
struct Ports<ButtonElement> {
    static constexpr std::array<Op, 0> inputs{};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{makeOutput("ClickOut", &ButtonElement::ClickOut)};
    static constexpr std::array<DataPort<ButtonElement>, 0> dataPoints{};
};

}  // namespace scheme
