#pragma once
// One operand source read by several elements: every getter asks Source.

#include "scheme/element.h"

namespace scheme {

class GetDataElement final : public Element {
public:
    using Element::Element;
    DataLink Source;

    void get(Getter, Value& value, std::uint16_t) override { ask(Source, value); }
    DataLink* dataPoint(std::string_view name) override { return name == "Source" ? &Source : nullptr; }
};

}  // namespace scheme
