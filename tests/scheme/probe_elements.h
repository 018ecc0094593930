#pragma once
// Small elements that let a test see what reaches an input and answer a getter.

#include <string>
#include <vector>

#include "scheme/element.h"

namespace scheme::testing {

// Records every value that reaches any of its inputs, with the input used.
class Recorder final : public Element {
public:
    using Element::Element;
    struct Entry {
        Op op;
        Value value;
        std::uint16_t index;
    };
    std::vector<Entry> received;
    bool consumeOnReceive = false;  // acts like an operand rule eating the value

    bool accepts(Op) const override { return true; }  // so a form may link it anywhere
    void input(Op op, Value& value, std::uint16_t index) override {
        received.push_back({op, value, index});
        if (consumeOnReceive) value.consume();
    }
};

// Answers every getter with a fixed value and counts the questions.
class Source final : public Element {
public:
    Source(std::string name, Value answer) : Element(std::move(name)), answer_(std::move(answer)) {}
    int asked = 0;
    void get(Getter, Value& value, std::uint16_t) override {
        ++asked;
        value = answer_;
    }

private:
    Value answer_;
};

// A value with a chain behind it: first, then the rest in order.
inline Value chained(Value first, const std::vector<Value>& rest) {
    Chain next;
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
        Value node = *it;
        node.next = next;
        next = Chain(std::move(node));
    }
    first.next = next;
    return first;
}

inline EventLink linkTo(Element& target, Op op, std::uint16_t index = 0) { return EventLink{op, &target, index}; }
inline DataLink dataFrom(Element& source, Getter getter = Getter::TextValue) { return DataLink{getter, &source, 0}; }

}  // namespace scheme::testing
