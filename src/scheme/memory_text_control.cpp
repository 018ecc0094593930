/*
 * Edits a string in memory through a selection, where a length of zero means a plain caret. Start
 * and length are kept inside the text, which lets replaceSelection() use them unchecked. User
 * actions edit first and then notify the listener, so it sees the new text; setText() and
 * setCaret() notify nobody.
 */
#include "scheme/memory_text_control.h"

#include <algorithm>

namespace scheme {

void MemoryTextControl::setText(const std::string& text) {
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
}

void MemoryTextControl::setCaret(int position) {
    selStart_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
}

void MemoryTextControl::select(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    // Limited to what follows the start: with five characters, select(3, 10) gives start 3 and
    // length 2.
    selLength_ = std::clamp(length, 0, size - selStart_);
}

void MemoryTextControl::replaceSelection(std::string_view with) {
    // Erase, then insert: the same text as replace(), which GCC 12 inlined here falsely warns
    // may copy overlapping bytes (-Wrestrict).
    const auto start = static_cast<std::size_t>(selStart_);
    text_.erase(start, static_cast<std::size_t>(selLength_));
    text_.insert(start, with);
    selStart_ += static_cast<int>(with.size());
    selLength_ = 0;
}

void MemoryTextControl::notify() {
    if (listener_) listener_->userChangedText();
}

void MemoryTextControl::type(char c) {
    replaceSelection(std::string_view(&c, 1));
    notify();
}

void MemoryTextControl::typeText(std::string_view keys) {
    for (char c : keys) type(c);
}

void MemoryTextControl::paste(std::string_view text) {
    // An empty paste over a selection still deletes it and counts as a change.
    if (text.empty() && selLength_ == 0) return;
    replaceSelection(text);
    notify();
}

void MemoryTextControl::backspace() {
    if (selLength_ == 0) {
        if (selStart_ == 0) return;  // nothing to delete: no change
        // Selects the character before the caret: in "abc" with the caret at 2, "b" goes and the
        // caret ends at 1.
        --selStart_;
        selLength_ = 1;
    }
    replaceSelection({});
    notify();
}

void MemoryTextControl::deleteForward() {
    if (selLength_ == 0) {
        if (selStart_ >= static_cast<int>(text_.size())) return;
        selLength_ = 1;
    }
    replaceSelection({});
    notify();
}

}  // namespace scheme
