/*
 * Checks the clicked button, unchecks the rest of its group, then fires a Null; the checked state
 * lives in the attached control.
 */
#include "scheme/radio_button_element.h"

namespace scheme {

void RadioGroup::check(RadioButtonElement& button) {
    for (RadioButtonElement* member : members_) member->control().setChecked(member == &button);
}

RadioButtonElement::RadioButtonElement(std::string name, RadioGroup& group) : Declared(std::move(name)), group_(group) {
    group_.add(*this);
    memory_.setListener(this);
}

RadioButtonElement::~RadioButtonElement() { control_->setListener(nullptr); }

void RadioButtonElement::attach(CheckControl& control) {
    const bool wasChecked = control_->checked();
    control_->setListener(nullptr);
    control_ = &control;
    // The state is copied before this button listens to the new control, so setChecked cannot come
    // back as a click.
    control_->setChecked(wasChecked);
    control_->setListener(this);
}

void RadioButtonElement::click() {
    group_.check(*this);
    Value selected;
    fire(SelectedOut, selected);
}

void RadioButtonElement::input(Op op, Value& value, std::uint16_t) {
    if (op != Op::Select) return;
    // Integer 0 unchecks this button alone and fires nothing; any other value, even Real 0, acts
    // as a click.
    if (value.is(Kind::Integer) && value.integer == 0) {
        control_->setChecked(false);
        return;
    }
    click();
}

}  // namespace scheme
