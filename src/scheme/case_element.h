#pragma once
// Compares the first incoming value with CaseValue, converted to the incoming value's kind.

#include "scheme/ports.h"

namespace scheme {

class CaseElement final : public Declared<CaseElement> {
public:
    using Declared::Declared;

    Value CaseValue;
    Value MatchValue;
    EventLink MatchOut;
    EventLink NoMatchOut;

    void input(Op op, Value& value, std::uint16_t index) override;
};

template <>
struct Ports<CaseElement> {
    static constexpr std::array inputs{Op::Compare};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{makeOutput("MatchOut", &CaseElement::MatchOut),
                                        makeOutput("NoMatchOut", &CaseElement::NoMatchOut)};
    static constexpr std::array<DataPort<CaseElement>, 0> dataPoints{};
};

}  // namespace scheme
