#pragma once
// A label's text control on a QLabel: plain text, and unless the label keeps a fixed size it
// takes the size of its text plus one pixel each way whenever the text changes.

#include <string>

#include "scheme/text_control.h"

class QLabel;

namespace ui {

class LabelControl final : public scheme::TextControl {
public:
    LabelControl(QLabel& label, bool autoSize);

    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    int caret() const override { return 0; }
    void setCaret(int) override {}
    void setListener(scheme::TextListener*) override {}  // a user never changes a label

private:
    QLabel& label_;
    bool autoSize_;
    std::string text_;  // kept as given, so that it reads back byte for byte
};

// Sets up a QLabel as a static text: no mnemonics, no rich text, no focus, no hover effects.
void setUpStaticText(QLabel& label);

}  // namespace ui
