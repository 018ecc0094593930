#include "scheme/main_form_element.h"

namespace scheme {

void MainFormElement::start() {
    if (started_) return;
    started_ = true;
    dispatch().setOn(true);
    Value created;
    fire(CreatedOut, created);
    control_->show();
}

void MainFormElement::closeRequested() {
    if (closing_) return;
    Value closed;
    fire(CloseOut, closed);
    closing_ = true;
    dispatch().setOn(false);  // from here on no element of the form reacts to anything
}

void MainFormElement::input(Op op, Value&, std::uint16_t) {
    if (op == Op::Close) control_->requestClose();
}

}  // namespace scheme
