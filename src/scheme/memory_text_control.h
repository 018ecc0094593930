#pragma once
// A text control that lives in memory: the control of hidden fields, of the command-line
// tool and of the tests. Its user actions behave like a single-line edit's.

#include <string>
#include <string_view>

#include "scheme/text_control.h"

namespace scheme {

class MemoryTextControl final : public TextControl {
public:
    std::string text() const override { return text_; }
    std::string_view textView(std::string&) const override { return text_; }
    void setText(const std::string& text) override;
    int caret() const override { return selStart_; }
    void setCaret(int position) override;
    void setListener(TextListener* listener) override { listener_ = listener; }

    // User actions; each that changes the text reports one change.
    void select(int start, int length);
    void selectAll() { select(0, static_cast<int>(text_.size())); }
    void type(char c);                     // replaces the selection
    void typeText(std::string_view keys);  // one keystroke per character
    void paste(std::string_view text);     // replaces the selection, one change
    void backspace();
    void deleteForward();
    int selectionLength() const { return selLength_; }

private:
    void replaceSelection(std::string_view with);
    void notify();

    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    TextListener* listener_ = nullptr;
};

}  // namespace scheme
