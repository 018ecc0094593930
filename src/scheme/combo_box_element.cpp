/*
 * Fills a list control from one text and turns the user's picks into ChangedOut events, posted to
 * the event loop instead of fired inside the control's callback.
 */
#include "scheme/combo_box_element.h"

#include <memory>

namespace scheme {

// "a\r\n\r\nb" gives "a", "" and "b"; a final CR LF adds no empty item, and an empty text gives no
// items.
std::vector<std::string> splitItems(const std::string& items) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < items.size()) {
        const std::size_t cr = items.find('\r', i);
        const std::size_t end = cr == std::string::npos ? items.size() : cr;
        lines.push_back(items.substr(i, end - i));
        i = end;
        if (i < items.size()) {  // past the CR, and an LF right after it
            ++i;
            if (i < items.size() && items[i] == '\n') ++i;
        }
    }
    return lines;
}

ComboBoxElement::ComboBoxElement(std::string name, EventLoop& loop) : Declared(std::move(name)), loop_(loop) {
    memory_.setListener(this);
}

ComboBoxElement::~ComboBoxElement() {
    *alive_ = false;  // a change still queued must not reach a freed element
    control_->setListener(nullptr);
}

void ComboBoxElement::attach(ListControl& control) {
    control_->setListener(nullptr);
    control_ = &control;
    control_->setListener(this);
}

void ComboBoxElement::loadItems() { control_->setItems(splitItems(Items)); }

void ComboBoxElement::get(Getter getter, Value& value, std::uint16_t) {
    if (getter == Getter::ItemIndex) value = Value::makeInteger(control_->currentIndex());
}

void ComboBoxElement::userChangedSelection() {
    // The lambda shares ownership of the flag, so it can still read it once the element is gone.
    loop_.post([this, alive = alive_] {
        if (*alive) deliverChange();
    });
}

void ComboBoxElement::deliverChange() {
    // The index is read now, not when posted: picks of 1 and then 3, both still queued, each
    // report 3.
    Value changed = Value::makeInteger(control_->currentIndex());
    changed.next = Chain(Value::makeInteger(0));  // the item's number
    fire(ChangedOut, changed);
}

}  // namespace scheme
