#pragma once
// The record that travels along every link.

#include <cstdint>
#include <memory>
#include <string>

namespace scheme {

enum class Kind : std::uint8_t { Null = 0, Integer = 1, String = 2, Real = 7, Break = 21 };

// Added to the kind by an input that hands its result back to the dispatcher (see fire()).
inline constexpr std::uint8_t kForwardMark = 128;

struct EventLink;

struct Value {
    std::uint8_t kind = static_cast<std::uint8_t>(Kind::Null);  // a Kind, maybe plus kForwardMark
    std::int32_t integer = 0;
    std::string text;  // code page 1251
    double real = 0.0;
    const EventLink* forward = nullptr;  // meaningful only while the forward mark is set
    std::shared_ptr<const Value> next;   // further values; copies share the chain

    Kind plainKind() const { return static_cast<Kind>(kind & ~kForwardMark); }
    bool is(Kind k) const { return kind == static_cast<std::uint8_t>(k); }

    static Value null() { return {}; }
    static Value makeInteger(std::int32_t i) {
        Value v;
        v.kind = static_cast<std::uint8_t>(Kind::Integer);
        v.integer = i;
        return v;
    }
    static Value makeReal(double r) {
        Value v;
        v.kind = static_cast<std::uint8_t>(Kind::Real);
        v.real = r;
        return v;
    }
    static Value makeString(std::string s) {
        Value v;
        v.kind = static_cast<std::uint8_t>(Kind::String);
        v.text = std::move(s);
        return v;
    }
    static Value makeBreak() {
        Value v;
        v.kind = static_cast<std::uint8_t>(Kind::Break);
        return v;
    }
    // The same value without its chain or forward mark: what an element fires fresh.
    Value single() const {
        Value v;
        v.kind = static_cast<std::uint8_t>(plainKind());
        v.integer = integer;
        v.text = text;
        v.real = real;
        return v;
    }
    // Overwrite in place, dropping text, chain and mark (cheaper than assigning a new record).
    void setReal(double r) {
        setNull();
        kind = static_cast<std::uint8_t>(Kind::Real);
        real = r;
    }
    void setNull() {
        kind = static_cast<std::uint8_t>(Kind::Null);
        integer = 0;
        text.clear();
        real = 0.0;
        forward = nullptr;
        next.reset();
    }
    // Drop the first value of the chain: the record becomes its next value, or NULL.
    void consume() {
        if (next) {
            std::shared_ptr<const Value> keep = std::move(next);  // keeps the chain alive while we copy
            *this = *keep;
        } else {
            setNull();
        }
    }
};

}  // namespace scheme
