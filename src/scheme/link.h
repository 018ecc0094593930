#pragma once
// Event links, data links, and the dispatch that fires and asks through them.

#include <cstdint>

#include "scheme/value.h"

namespace scheme {

class Element;

// Every input operation of every element kind. A link names one of them.
enum class Op : std::uint8_t {
    None,
    PutText,
    PutTextQuiet,
    Add,
    Multiply,
    Divide,
    In,  // the single kind of input of a hub
    Replace,
    Compare,
    Select,
    Play,
    Show,
    Close,
};

// Every getter a data link can name.
enum class Getter : std::uint8_t { None, TextValue, Data, ItemIndex };

struct EventLink {
    Op op = Op::None;
    Element* target = nullptr;
    std::uint16_t index = 0;
    bool linked() const { return op != Op::None && target != nullptr; }
};

struct DataLink {
    Getter getter = Getter::None;
    Element* source = nullptr;
    std::uint16_t index = 0;
    bool linked() const { return getter != Getter::None && source != nullptr; }
};

// The program-wide switch: off while the network is built and from the close request on.
namespace dispatch {
bool isOn();
void setOn(bool on);

// Turns dispatch on for a scope and restores the previous state (tests, tools).
class Scope {
public:
    explicit Scope(bool on) : previous_(isOn()) { setOn(on); }
    ~Scope() { setOn(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool previous_;
};
}  // namespace dispatch

// Runs the target input and everything it fires; follows the forward mark the input may
// leave on the value. Does nothing while dispatch is off or the link is not set.
void fire(const EventLink& link, Value& value);
// Makes the source fill the value; Break if the point is not linked, NULL while dispatch is off.
void ask(const DataLink& link, Value& value);

}  // namespace scheme
