#pragma once
// The main window as an element: CreatedOut once at start, then shown; a close request turns
// dispatch off before the window goes.

#include "scheme/controls.h"
#include "scheme/element.h"

namespace scheme {

class MemoryWindowControl final : public WindowControl {
public:
    void show() override {
        shown_ = true;
        ++showCount_;
    }
    void requestClose() override {
        if (listener_) listener_->closeRequested();
        closed_ = true;
        shown_ = false;
    }
    void setListener(CloseListener* listener) override { listener_ = listener; }
    bool shown() const { return shown_; }
    bool closed() const { return closed_; }
    int showCount() const { return showCount_; }

private:
    CloseListener* listener_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
    int showCount_ = 0;
};

class MainFormElement final : public Element, private CloseListener {
public:
    explicit MainFormElement(std::string name) : Element(std::move(name)) { memory_.setListener(this); }
    ~MainFormElement() override { control_->setListener(nullptr); }

    EventLink CreatedOut;
    EventLink CloseOut;  // the close event; linked nowhere here

    void attach(WindowControl& control) {
        control_->setListener(nullptr);
        control_ = &control;
        control_->setListener(this);
    }
    MemoryWindowControl& memoryControl() { return memory_; }

    // Once: dispatch on, CreatedOut, then the window is shown.
    void start();
    bool started() const { return started_; }
    bool closing() const { return closing_; }

    void input(Op op, Value& value, std::uint16_t index) override;
    EventLink* output(std::string_view name) override;

private:
    void closeRequested() override;

    MemoryWindowControl memory_;
    WindowControl* control_ = &memory_;
    bool started_ = false;
    bool closing_ = false;
};

}  // namespace scheme
