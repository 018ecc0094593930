#pragma once
// The narrow face of a text-holding control (edit field or label) that an element talks to.
// The scheme keeps the behaviour; a toolkit adapter or the in-memory control keeps the pixels.

#include <string>
#include <string_view>

namespace scheme {

// Told by the control after every change the user makes (typing, paste, cut, undo, delete).
// Changes the program makes through setText are not reported: the element runs its own
// change handling for those.
class TextListener {
public:
    virtual ~TextListener() = default;
    virtual void userChangedText() = 0;
};

class TextControl {
public:
    virtual ~TextControl() = default;
    virtual std::string text() const = 0;  // code page 1251
    // The same for a reading that ends before the text changes: a view of the control's own
    // bytes where it keeps them in code page 1251, else of `scratch`, which the caller keeps so
    // frequent reads need not allocate.
    virtual std::string_view textView(std::string& scratch) const {
        scratch = text();
        return scratch;
    }
    // Sets the text and leaves the caret at position 0, as the platform edit does.
    virtual void setText(const std::string& text) = 0;
    // Caret position in characters: the start of the selection.
    virtual int caret() const = 0;
    virtual void setCaret(int position) = 0;
    virtual void setListener(TextListener* listener) = 0;
};

}  // namespace scheme
