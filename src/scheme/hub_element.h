#pragma once
// Ordered fan-out: every input fires output 0, 1, ... in turn, each with its own copy.

#include <vector>

#include "scheme/element.h"

namespace scheme {

class HubElement final : public Element {
public:
    HubElement(std::string name, int outCount) : Element(std::move(name)), outputs_(outCount) {}

    int outCount() const { return static_cast<int>(outputs_.size()); }
    EventLink& out(int i) { return outputs_.at(static_cast<std::size_t>(i)); }

    void input(Op op, Value& value, std::uint16_t index) override;
    // Outputs are named "Out0", "Out1", ...
    EventLink* output(std::string_view name) override;

private:
    std::vector<EventLink> outputs_;
};

}  // namespace scheme
