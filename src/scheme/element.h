#pragma once
// What every element of the network shares: a name, inputs addressed by Op, getters
// addressed by Getter, named outputs and data points for wiring from tables, and the
// dispatch switch of the form it belongs to.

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

    // The kind's declared ports (scheme/ports.h), for wiring by name and for checking a link
    // at both ends: nullptr or false where the kind has no such port.
    virtual EventLink* output(std::string_view name);
    virtual DataLink* dataPoint(std::string_view name);
    virtual bool accepts(Op op) const;
    virtual bool answers(Getter getter) const;

    // The switch every firing into this element and every question to it obeys: the form's
    // once the element joins one, else the standalone switch.
    Dispatch& dispatch() const { return *dispatch_; }
    void joinDispatch(Dispatch& form) { dispatch_ = &form; }

private:
    std::string name_;
    Dispatch* dispatch_ = &dispatch::standalone();
};

}  // namespace scheme
