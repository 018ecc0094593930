#pragma once
// A label as a holder of text: PutText shows a value as text, TextValue reads it back.

#include <memory>

#include "scheme/ports.h"
#include "scheme/memory_text_control.h"

namespace scheme {

class LabelElement final : public Declared<LabelElement> {
public:
    using Declared::Declared;

    DataLink Text;  // the label's own text point; linked nowhere in this program

    // The control shows the caption; until a toolkit control is attached, one in memory does.
    void attach(TextControl& control);
    TextControl& control() { return *control_; }
    std::string text() const { return control_->text(); }
    void setText(const std::string& text) { control_->setText(text); }

    void input(Op op, Value& value, std::uint16_t index) override;
    void get(Getter getter, Value& value, std::uint16_t index) override;

private:
    MemoryTextControl memory_;
    TextControl* control_ = &memory_;
};

template <>
struct Ports<LabelElement> {
    static constexpr std::array inputs{Op::PutText};
    static constexpr std::array getters{Getter::TextValue};
    static constexpr std::array<OutputPort<LabelElement>, 0> outputs{};
    static constexpr std::array dataPoints{makeDataPoint("Text", &LabelElement::Text)};
};

}  // namespace scheme
