#pragma once
// A label as a holder of text: PutText shows a value as text, TextValue reads it back.

#include <memory>

#include "scheme/element.h"
#include "scheme/memory_text_control.h"

namespace scheme {

class LabelElement final : public Element {
public:
    explicit LabelElement(std::string name) : Element(std::move(name)) {}

    DataLink Text;  // the label's own text point; linked nowhere in this program

    // The control shows the caption; until a toolkit control is attached, one in memory does.
    void attach(TextControl& control);
    TextControl& control() { return *control_; }
    std::string text() const { return control_->text(); }
    void setText(const std::string& text) { control_->setText(text); }

    void input(Op op, Value& value, std::uint16_t index) override;
    void get(Getter getter, Value& value, std::uint16_t index) override;
    DataLink* dataPoint(std::string_view name) override { return name == "Text" ? &Text : nullptr; }

private:
    MemoryTextControl memory_;
    TextControl* control_ = &memory_;
};

}  // namespace scheme
