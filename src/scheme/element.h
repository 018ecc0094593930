#pragma once
// What every element of the network shares: a name, inputs addressed by Op, getters
// addressed by Getter, and named outputs and data points for wiring from tables.

#include <cstdint>
#include <string>
#include <string_view>

#include "scheme/link.h"
#include "scheme/value.h"

namespace scheme {

class Element {
public:
    explicit Element(std::string name) : name_(std::move(name)) {}
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }

    // An input that the kind does not have does nothing.
    virtual void input(Op op, Value& value, std::uint16_t index);
    // A getter that the kind does not have leaves the value as it is.
    virtual void get(Getter getter, Value& value, std::uint16_t index);

    // For wiring by name; nullptr where the kind has no such output or data point.
    virtual EventLink* output(std::string_view name);
    virtual DataLink* dataPoint(std::string_view name);

private:
    std::string name_;
};

}  // namespace scheme
