#include "scheme/hub_element.h"

namespace scheme {

void HubElement::input(Op, Value& value, std::uint16_t) {
    for (const EventLink& out : outputs_) {
        Value copy = value;  // each output gets its own record; the chain is shared
        fire(out, copy);
    }
}

EventLink* HubElement::output(std::string_view name) {
    const int i = parseHubOutput(name);
    if (i < 0 || i >= outCount()) return nullptr;
    return &outputs_[static_cast<std::size_t>(i)];
}

}  // namespace scheme
