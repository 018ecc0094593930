#pragma once
// A push button: each click fires ClickOut with the empty value.

#include "scheme/controls.h"
#include "scheme/element.h"

namespace scheme {

class MemoryButtonControl final : public ButtonControl {
public:
    void setListener(ClickListener* listener) override { listener_ = listener; }
    void click() {
        if (listener_) listener_->userClicked();
    }

private:
    ClickListener* listener_ = nullptr;
};

class ButtonElement final : public Element, private ClickListener {
public:
    explicit ButtonElement(std::string name) : Element(std::move(name)) { memory_.setListener(this); }
    ~ButtonElement() override { control_->setListener(nullptr); }

    EventLink ClickOut;

    void attach(ButtonControl& control) {
        control_->setListener(nullptr);
        control_ = &control;
        control_->setListener(this);
    }
    MemoryButtonControl& memoryControl() { return memory_; }
    void click() { userClicked(); }

    EventLink* output(std::string_view name) override { return name == "ClickOut" ? &ClickOut : nullptr; }

private:
    void userClicked() override {
        Value pressed;
        fire(ClickOut, pressed);
    }

    MemoryButtonControl memory_;
    ButtonControl* control_ = &memory_;
};

}  // namespace scheme
