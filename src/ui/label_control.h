#pragma once
// A label's text control on the window's static label: unless the label keeps a fixed size,
// it takes the size of its text plus one pixel each way whenever the text changes.

#include <string>

#include "scheme/text_control.h"

namespace ui {

class StaticLabel;

class LabelControl final : public scheme::TextControl {
public:
    LabelControl(StaticLabel& label, bool autoSize) : label_(label), autoSize_(autoSize) {}

    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    int caret() const override { return 0; }
    void setCaret(int) override {}
    void setListener(scheme::TextListener*) override {}  // a user never changes a label

private:
    StaticLabel& label_;
    bool autoSize_;
    std::string text_;  // kept as given, so that it reads back byte for byte
};

}  // namespace ui
