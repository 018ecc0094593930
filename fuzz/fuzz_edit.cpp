// A real-mode edit field under random user actions. After every action the field must hold
// a number the check passes, an unfinished one (it passes once a "0" is added), or the
// field's last valid text, put back; and its caret and selection must lie within the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scheme/edit_element.h"
#include "scheme/link.h"
#include "scheme/number_text.h"

namespace {

// Reads the input a byte at a time; past its end every byte is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    // Mostly the characters a number is made of, sometimes any byte at all.
    char key() {
        static constexpr std::string_view kNumberKeys = "0123456789.eE+- \t,";
        const std::uint8_t b = next();
        return b < 0x80 ? kNumberKeys[b % kNumberKeys.size()] : static_cast<char>(b);
    }
    // Positions a little outside the text too: the control must clamp them.
    int position() { return static_cast<int>(next() % 40) - 4; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The field reads its text with the Latin letters lowered, so the check sees it that way.
std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool acceptable(const scheme::EditElement& edit) {
    const std::string text = lowered(edit.text());
    if (scheme::passesNumberCheck(text)) return true;
    if (scheme::passesNumberCheck(text + "0")) return true;
    return edit.text() == edit.lastValidText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<std::string_view, 4> kInitialTexts = {"", "0", "0.34", "1.5e-3"};
    Bytes in(data, size);
    scheme::dispatch::Scope on(true);
    scheme::EditElement edit("edit", scheme::ReadMode::Real);
    edit.setInitialText(std::string(kInitialTexts[in.next() % kInitialTexts.size()]));
    scheme::MemoryTextControl& user = edit.memoryControl();

    while (!in.done()) {
        switch (in.next() % 8) {
        case 0:
        case 1: user.type(in.key()); break;  // typing is what users do most
        case 2: {
            std::string text(in.next() % 8, '\0');
            for (char& c : text) c = in.key();
            user.paste(text);
            break;
        }
        case 3: user.backspace(); break;
        case 4: user.deleteForward(); break;
        case 5: {
            const int start = in.position();
            user.select(start, in.position());
            break;
        }
        case 6: user.setCaret(in.position()); break;
        default: user.selectAll(); break;
        }
        const int textSize = static_cast<int>(user.text().size());
        if (!acceptable(edit)) __builtin_trap();
        if (user.caret() < 0 || user.selectionLength() < 0 || user.caret() + user.selectionLength() > textSize) {
            __builtin_trap();
        }
        // The text put back must itself be a number the field accepts.
        if (!edit.lastValidText().empty() && !scheme::passesNumberCheck(lowered(edit.lastValidText()))) {
            __builtin_trap();
        }
    }
    return 0;
}
