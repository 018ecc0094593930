#pragma once
// Ordered fan-out: every input fires output 0, 1, ... in turn, each with its own copy.

#include <vector>

#include "scheme/ports.h"

namespace scheme {

class HubElement final : public Declared<HubElement> {
public:
    HubElement(std::string name, int outCount) : Declared(std::move(name)), outputs_(outCount) {}

    int outCount() const { return static_cast<int>(outputs_.size()); }
    EventLink& out(int i) { return outputs_.at(static_cast<std::size_t>(i)); }

    void input(Op op, Value& value, std::uint16_t index) override;
    // Outputs are numbered: "Out0", "Out1", ... up to the hub's count.
    EventLink* output(std::string_view name) override;

private:
    std::vector<EventLink> outputs_;
};

// A hub's outputs are counted, not named one by one: parseHubOutput reads their names.
template <>
struct Ports<HubElement> {
    static constexpr std::array inputs{Op::In};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array<OutputPort<HubElement>, 0> outputs{};
    static constexpr std::array<DataPort<HubElement>, 0> dataPoints{};
};

// The number of an output name "Out<n>" (decimal, no sign or leading blank); -1 otherwise.
constexpr int parseHubOutput(std::string_view name) {
    if (!name.starts_with("Out") || name.size() == 3 || name.size() > 6) return -1;
    int n = 0;
    for (char c : name.substr(3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace scheme
