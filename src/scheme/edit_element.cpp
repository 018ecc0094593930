#include "scheme/edit_element.h"

#include <algorithm>

#include "scheme/number_text.h"
#include "scheme/operands.h"

namespace scheme {

namespace {

bool hasUpperLatin(std::string_view text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

void lowerLatin(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace

EditElement::EditElement(std::string name, ReadMode mode) : Declared(std::move(name)), mode_(mode) {
    memory_.setListener(this);
}

EditElement::~EditElement() { control_->setListener(nullptr); }

void EditElement::attach(TextControl& control) {
    const std::string current = control_->text();
    const int caret = control_->caret();
    control_->setListener(nullptr);
    control_ = &control;
    control_->setText(current);
    control_->setCaret(caret);
    control_->setListener(this);
}

void EditElement::setInitialText(const std::string& text) {
    // A refused text puts back what the user saw, also in a field never read yet.
    lastValidText_ = text;
    lastValidCaret_ = 0;
    setTextAndHandle(text);
}

void EditElement::setTextAndHandle(const std::string& text) {
    // Setting a text is always a change, even to the same text.
    control_->setText(text);
    handleChange();
}

void EditElement::handleChange() {
    if (reportFlag_) {
        Value value;
        if (read(value)) fire(ChangedOut, value);
    }
    reportFlag_ = true;
}

bool EditElement::read(Value& out) {
    // The view lasts until the text changes, which only the put-back below does.
    const std::string_view text = control_->textView(scratch_);
    if (mode_ == ReadMode::Text) {
        out.setString(text);
        return true;
    }
    const int caret = control_->caret();
    // Only the lower-case exponent letter is recognised, so the letters are lowered first.
    std::string_view checked = text;
    if (hasUpperLatin(text)) {
        lowered_.assign(text);
        lowerLatin(lowered_);
        checked = lowered_;
    }
    if (passesNumberCheck(checked)) {
        out.setReal(parseReal(checked));
        if (lastValidText_ != text) lastValidText_.assign(text);
        lastValidCaret_ = caret;
        return true;
    }
    out.setNull();
    std::string unfinished(checked);
    unfinished.push_back('0');
    if (passesNumberCheck(unfinished)) return false;  // an unfinished number stays
    // Put the last valid text back; its own notification must not be read again.
    reportFlag_ = false;
    setTextAndHandle(lastValidText_);
    control_->setCaret(lastValidCaret_);
    return false;
}

void EditElement::putText(Value& value, bool quiet) {
    const int caret = control_->caret();
    const std::string text = takeText(value, Text, {});
    if (quiet) reportFlag_ = false;
    setTextAndHandle(text);
    control_->setCaret(std::min(caret, static_cast<int>(control_->text().size())));
}

void EditElement::input(Op op, Value& value, std::uint16_t) {
    if (op == Op::PutText) putText(value, false);
    else if (op == Op::PutTextQuiet) putText(value, true);
}

void EditElement::get(Getter getter, Value& value, std::uint16_t) {
    if (getter == Getter::TextValue) read(value);
}

}  // namespace scheme
