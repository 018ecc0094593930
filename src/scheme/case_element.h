#pragma once
// Compares the first incoming value with CaseValue, converted to the incoming value's kind.

#include "scheme/element.h"

namespace scheme {

class CaseElement final : public Element {
public:
    using Element::Element;

    Value CaseValue;
    Value MatchValue;
    EventLink MatchOut;
    EventLink NoMatchOut;

    void input(Op op, Value& value, std::uint16_t index) override;
    EventLink* output(std::string_view name) override;
};

}  // namespace scheme
