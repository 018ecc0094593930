#include "scheme/hub_element.h"

#include <charconv>

namespace scheme {

void HubElement::input(Op, Value& value, std::uint16_t) {
    for (const EventLink& out : outputs_) {
        Value copy = value;  // each output gets its own record; the chain is shared
        fire(out, copy);
    }
}

EventLink* HubElement::output(std::string_view name) {
    if (!name.starts_with("Out")) return nullptr;
    name.remove_prefix(3);
    std::size_t i = 0;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), i);
    if (err != std::errc{} || end != name.data() + name.size() || i >= outputs_.size()) return nullptr;
    return &outputs_[i];
}

}  // namespace scheme
