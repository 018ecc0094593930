#include "scheme/edit_element.h"

#include <algorithm>

#include "scheme/number_text.h"
#include "scheme/operands.h"

namespace scheme {

namespace {

std::string lowerLatin(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

EditElement::EditElement(std::string name, ReadMode mode) : Element(std::move(name)), mode_(mode) {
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

void EditElement::setInitialText(const std::string& text) { setTextAndHandle(text); }

void EditElement::setTextAndHandle(const std::string& text) {
    // Setting a text is always a change, even to the same text.
    control_->setText(text);
    handleChange();
}

void EditElement::handleChange() {
    if (reportFlag_) {
        if (std::optional<Value> value = read()) fire(ChangedOut, *value);
    }
    reportFlag_ = true;
}

std::optional<Value> EditElement::read() {
    const std::string text = control_->text();
    if (mode_ == ReadMode::Text) return Value::makeString(text);

    const int caret = control_->caret();
    std::string lowered = lowerLatin(text);
    if (passesNumberCheck(lowered)) {
        lastValidText_ = text;
        lastValidCaret_ = caret;
        return Value::makeReal(parseReal(lowered));
    }
    lowered.push_back('0');
    if (passesNumberCheck(lowered)) return std::nullopt;  // an unfinished number stays
    // Put the last valid text back; its own notification must not be read again.
    reportFlag_ = false;
    setTextAndHandle(lastValidText_);
    control_->setCaret(lastValidCaret_);
    return std::nullopt;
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
    if (getter != Getter::TextValue) return;
    std::optional<Value> read_ = read();
    value = read_ ? std::move(*read_) : Value{};
}

EventLink* EditElement::output(std::string_view name) { return name == "ChangedOut" ? &ChangedOut : nullptr; }
DataLink* EditElement::dataPoint(std::string_view name) { return name == "Text" ? &Text : nullptr; }

}  // namespace scheme
