#pragma once
// The ports of an element kind, declared once as tables beside the kind:
//
//   template <> struct Ports<MathElement> {
//       static constexpr std::array inputs{Op::Add, Op::Multiply, Op::Divide};
//       static constexpr std::array<Getter, 0> getters{};
//       static constexpr std::array outputs{makeOutput("ResultOut", &MathElement::ResultOut), ...};
//       static constexpr std::array dataPoints{makeDataPoint("Operand1", &MathElement::Operand1), ...};
//   };
//
// A kind derives from Declared<Kind>, which answers the wiring questions of Element from them.

#include <algorithm>
#include <string_view>

#include "scheme/element.h"

namespace scheme {

template <class E>
struct OutputPort {
    std::string_view name;
    EventLink E::*link;
};

template <class E>
struct DataPort {
    std::string_view name;
    DataLink E::*link;
};

template <class E>
constexpr OutputPort<E> makeOutput(std::string_view name, EventLink E::*link) {
    return {name, link};
}

template <class E>
constexpr DataPort<E> makeDataPoint(std::string_view name, DataLink E::*link) {
    return {name, link};
}

template <class E>
struct Ports;

// True when a port table holds the name: for compile-time checks of wiring tables.
template <class Table>
constexpr bool declares(const Table& table, std::string_view name) {
    return std::any_of(table.begin(), table.end(), [&](const auto& port) { return port.name == name; });
}

template <class Self>
class Declared : public Element {
public:
    using Element::Element;

    EventLink* output(std::string_view name) override {
        for (const auto& port : Ports<Self>::outputs) {
            if (port.name == name) return &(static_cast<Self*>(this)->*port.link);
        }
        return nullptr;
    }
    DataLink* dataPoint(std::string_view name) override {
        for (const auto& port : Ports<Self>::dataPoints) {
            if (port.name == name) return &(static_cast<Self*>(this)->*port.link);
        }
        return nullptr;
    }
    bool accepts(Op op) const override {
        const auto& inputs = Ports<Self>::inputs;
        return std::find(inputs.begin(), inputs.end(), op) != inputs.end();
    }
    bool answers(Getter getter) const override {
        const auto& getters = Ports<Self>::getters;
        return std::find(getters.begin(), getters.end(), getter) != getters.end();
    }
};

}  // namespace scheme
