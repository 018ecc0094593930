#pragma once
// The main window as an element: CreatedOut once at start, then shown; a close request turns
// dispatch off before the window goes.

#include "scheme/controls.h"
#include "scheme/memory_controls.h"
#include "scheme/ports.h"

namespace scheme {

class MainFormElement final : public Declared<MainFormElement>, private CloseListener {
public:
    explicit MainFormElement(std::string name) : Declared(std::move(name)) { memory_.setListener(this); }
    ~MainFormElement() override { control_->setListener(nullptr); }

    EventLink CreatedOut;
    EventLink CloseOut;  // the close event; linked nowhere here

    void attach(WindowControl& control) {
        control_->setListener(nullptr);
        control_ = &control;
        control_->setListener(this);
    }
    MemoryWindowControl& memoryControl() { return memory_; }

    // Once: its form's dispatch on, CreatedOut, then the window is shown.
    void start();
    bool started() const { return started_; }
    bool closing() const { return closing_; }

    void input(Op op, Value& value, std::uint16_t index) override;

private:
    void closeRequested() override;

    MemoryWindowControl memory_;
    WindowControl* control_ = &memory_;
    bool started_ = false;
    bool closing_ = false;
};

template <>
struct Ports<MainFormElement> {
    static constexpr std::array inputs{Op::Close};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{makeOutput("CreatedOut", &MainFormElement::CreatedOut),
                                        makeOutput("CloseOut", &MainFormElement::CloseOut)};
    static constexpr std::array<DataPort<MainFormElement>, 0> dataPoints{};
};

}  // namespace scheme
