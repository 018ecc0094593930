#include "scheme/link.h"

#include "scheme/element.h"

namespace scheme {

namespace {
bool dispatchOn = false;
}

bool dispatch::isOn() { return dispatchOn; }
void dispatch::setOn(bool on) { dispatchOn = on; }

void fire(const EventLink& link, Value& value) {
    const EventLink* current = &link;
    while (dispatchOn && current && current->linked()) {
        current->target->input(current->op, value, current->index);
        if ((value.kind & kForwardMark) == 0) return;
        value.kind = static_cast<std::uint8_t>(value.kind & ~kForwardMark);
        current = value.forward;
        value.forward = nullptr;
    }
}

void ask(const DataLink& link, Value& value) {
    if (!link.linked()) {
        value = Value::makeBreak();
        return;
    }
    if (!dispatchOn) {
        value = Value{};
        return;
    }
    link.source->get(link.getter, value, link.index);
}

void Element::input(Op, Value&, std::uint16_t) {}
void Element::get(Getter, Value&, std::uint16_t) {}
EventLink* Element::output(std::string_view) { return nullptr; }
DataLink* Element::dataPoint(std::string_view) { return nullptr; }

}  // namespace scheme
