/*
 * Moves text between the network and whichever control is current; only the control holds the
 * text, so attaching another first copies the current text into it.
 */
#include "scheme/label_element.h"

#include "scheme/operands.h"

namespace scheme {

void LabelElement::attach(TextControl& control) {
    control.setText(control_->text());
    control_ = &control;
}

void LabelElement::input(Op op, Value& value, std::uint16_t) {
    if (op != Op::PutText) return;
    control_->setText(takeText(value, Text, {}));
}

void LabelElement::get(Getter getter, Value& value, std::uint16_t) {
    if (getter == Getter::TextValue) value = Value::makeString(control_->text());
}

}  // namespace scheme
