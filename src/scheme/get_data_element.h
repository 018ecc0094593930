#pragma once
// One operand source read by several elements: every getter asks Source.

#include "scheme/ports.h"

namespace scheme {

class GetDataElement final : public Declared<GetDataElement> {
public:
    using Declared::Declared;
    DataLink Source;

    void get(Getter, Value& value, std::uint16_t) override { ask(Source, value); }
};

template <>
struct Ports<GetDataElement> {
    static constexpr std::array<Op, 0> inputs{};
    static constexpr std::array getters{Getter::Data};
    static constexpr std::array<OutputPort<GetDataElement>, 0> outputs{};
    static constexpr std::array dataPoints{makeDataPoint("Source", &GetDataElement::Source)};
};

}  // namespace scheme
