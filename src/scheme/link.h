#pragma once
// Event links, data links, and the dispatch that fires and asks through them.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// The names the tables use for them; None has the empty name and is found by none.
inline constexpr std::array<std::pair<Op, std::string_view>, 13> kOpNames = {{
    {Op::None, ""},
    {Op::PutText, "PutText"},
    {Op::PutTextQuiet, "PutTextQuiet"},
    {Op::Add, "Add"},
    {Op::Multiply, "Multiply"},
    {Op::Divide, "Divide"},
    {Op::In, "In"},
    {Op::Replace, "Replace"},
    {Op::Compare, "Compare"},
    {Op::Select, "Select"},
    {Op::Play, "Play"},
    {Op::Show, "Show"},
    {Op::Close, "Close"},
}};
inline constexpr std::array<std::pair<Getter, std::string_view>, 4> kGetterNames = {{
    {Getter::None, ""},
    {Getter::TextValue, "TextValue"},
    {Getter::Data, "Data"},
    {Getter::ItemIndex, "ItemIndex"},
}};

template <class T, std::size_t N>
constexpr std::optional<T> byName(const std::array<std::pair<T, std::string_view>, N>& names, std::string_view name) {
    for (const auto& [value, n] : names) {
        if (!name.empty() && n == name) return value;
    }
    return std::nullopt;
}
constexpr std::optional<Op> opByName(std::string_view name) { return byName(kOpNames, name); }
constexpr std::optional<Getter> getterByName(std::string_view name) { return byName(kGetterNames, name); }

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

// The switch of one form's elements: off while the network is built and from the close
// request on. It also bounds how deep firings and questions may nest, so a network wired
// into a loop stops with an error instead of overflowing the stack.
class Dispatch {
public:
    static constexpr int kMaxDepth = 256;

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // Where the error of a firing stopped at the depth limit goes; standard error if unset.
    void setErrorHandler(std::function<void(const std::string&)> handler) { onError_ = std::move(handler); }
    // The last such error, empty if none.
    const std::string& lastError() const { return lastError_; }

    // For fire() and ask(): false (and nothing may run) while the switch is off, past the
    // depth limit or while an overflow unwinds; every successful enter() needs its leave().
    bool enter(const Element& target) {
        if (!on_) return false;
        if (depth_ < kMaxDepth && !overflowed_) {
            ++depth_;
            return true;
        }
        return stop(target);
    }
    void leave() {
        if (--depth_ == 0 && overflowed_) report();
    }

private:
    bool stop(const Element& target);  // false, and the error noted
    void report();

    bool on_ = false;
    int depth_ = 0;
    bool overflowed_ = false;
    std::string lastError_;
    std::function<void(const std::string&)> onError_;
};

// The switch of elements that belong to no form (tests, tools).
namespace dispatch {
Dispatch& standalone();
inline bool isOn() { return standalone().isOn(); }
inline void setOn(bool on) { standalone().setOn(on); }

// Turns the standalone switch on or off for a scope and restores the previous state.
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
// leave on the value. Does nothing while the target's dispatch is off or the link is not set.
void fire(const EventLink& link, Value& value);
// Makes the source fill the value; Break if the point is not linked, NULL while the source's
// dispatch is off.
void ask(const DataLink& link, Value& value);

}  // namespace scheme
