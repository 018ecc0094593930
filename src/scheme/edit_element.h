#pragma once
// A single-line edit field: holds a text, reads it back as a value (in real mode through the
// number check, putting back the last valid text), and reports accepted changes.

#include <optional>

#include "scheme/ports.h"
#include "scheme/memory_text_control.h"

namespace scheme {

enum class ReadMode { Text, Real };

class EditElement final : public Declared<EditElement>, private TextListener {
public:
    EditElement(std::string name, ReadMode mode);
    ~EditElement() override;

    EventLink ChangedOut;
    DataLink Text;  // the field's own text point; linked nowhere in this program

    ReadMode readMode() const { return mode_; }
    // Hands the field over to a toolkit control, which takes the current text.
    void attach(TextControl& control);
    TextControl& control() { return *control_; }
    // The in-memory control, for hidden fields, the command-line tool and tests.
    MemoryTextControl& memoryControl() { return memory_; }

    // Puts the initial text in while the field is built: that change is neither read nor
    // reported; the text is the last valid text until a reading succeeds.
    void setInitialText(const std::string& text);

    std::string text() const { return control_->text(); }
    const std::string& lastValidText() const { return lastValidText_; }
    int lastValidCaret() const { return lastValidCaret_; }
    bool reportFlag() const { return reportFlag_; }

    // The TextValue reading: a Real or a String into `out`; false (and `out` NULL) for a text
    // that fails the check.
    bool read(Value& out);

    void input(Op op, Value& value, std::uint16_t index) override;
    void get(Getter getter, Value& value, std::uint16_t index) override;

private:
    void userChangedText() override { handleChange(); }
    void handleChange();
    void setTextAndHandle(const std::string& text);
    void putText(Value& value, bool quiet);

    ReadMode mode_;
    MemoryTextControl memory_;
    TextControl* control_ = &memory_;
    bool reportFlag_ = false;
    std::string lastValidText_;
    std::string scratch_, lowered_;  // reused by every reading
    int lastValidCaret_ = 0;
};

template <>
struct Ports<EditElement> {
    static constexpr std::array inputs{Op::PutText, Op::PutTextQuiet};
    static constexpr std::array getters{Getter::TextValue};
    static constexpr std::array outputs{makeOutput("ChangedOut", &EditElement::ChangedOut)};
    static constexpr std::array dataPoints{makeDataPoint("Text", &EditElement::Text)};
};

}  // namespace scheme
