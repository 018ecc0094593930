#pragma once
// The record that travels along every link. A number or a short text lives in the record
// itself, so the common record is made, copied and dropped without touching the heap; only a
// long text and a chain of further values live in heap blocks, which copies share (neither
// changes once made). Values belong to the thread that runs the network: the sharing counts
// are plain integers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace scheme {

enum class Kind : std::uint8_t { Null = 0, Integer = 1, String = 2, Real = 7, Break = 21 };

// Added to the kind by an input that hands its result back to the dispatcher (see fire()).
inline constexpr std::uint8_t kForwardMark = 128;

struct EventLink;
struct Value;

// The text of a value, code page 1251: up to kInline bytes in place, a longer one in a shared
// heap block.
class ValueText {
public:
    static constexpr std::size_t kInline = 28;

    ValueText() noexcept = default;
    ValueText(std::string_view s) { assign(s); }  // NOLINT: a text converts as std::string does
    ValueText(const ValueText& other) noexcept {
        std::memcpy(static_cast<void*>(this), &other, sizeof *this);
        if (isLong()) ++block()->refs;
    }
    ValueText(ValueText&& other) noexcept {
        std::memcpy(static_cast<void*>(this), &other, sizeof *this);
        other.size_ = 0;
    }
    ValueText& operator=(const ValueText& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(static_cast<void*>(this), &other, sizeof *this);
            if (isLong()) ++block()->refs;
        }
        return *this;
    }
    ValueText& operator=(ValueText&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(static_cast<void*>(this), &other, sizeof *this);
            other.size_ = 0;
        }
        return *this;
    }
    ValueText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    ~ValueText() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return isLong() ? block()->chars() : local_; }
    std::string_view view() const { return {data(), size_}; }
    operator std::string_view() const { return view(); }  // NOLINT: reads like a string
    std::string str() const { return std::string(view()); }

    void assign(std::string_view s) {
        if (s.size() <= kInline && !isLong()) {  // the common case: stays in place
            if (!s.empty()) std::memmove(local_, s.data(), s.size());
            size_ = static_cast<std::uint32_t>(s.size());
            return;
        }
        assignSlow(s);
    }
    void clear() noexcept {
        release();
        size_ = 0;
    }

    friend bool operator==(const ValueText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ValueText& a, const ValueText& b) { return a.view() == b.view(); }
    friend std::ostream& operator<<(std::ostream& os, const ValueText& t);

private:
    struct Block {
        std::size_t refs;
        char* chars() { return reinterpret_cast<char*>(this + 1); }
    };
    bool isLong() const { return size_ > kInline; }
    // A long text keeps the address of its block in the first bytes of local_.
    Block* block() const {
        Block* b;
        std::memcpy(&b, local_, sizeof b);
        return b;
    }
    void release() noexcept {
        if (isLong()) releaseSlow();
    }
    void assignSlow(std::string_view s);
    void releaseSlow() noexcept;

    std::uint32_t size_ = 0;
    char local_[kInline];  // bytes past size_ are never read, only copied along
};

// The further values behind a value, or none. Copies share the nodes.
class Chain {
public:
    Chain() noexcept = default;
    Chain(std::nullptr_t) noexcept {}  // NOLINT: none, as for a pointer
    // A chain whose first further value is `first` (with whatever chain `first` has).
    explicit Chain(Value first);
    inline Chain(const Chain& other) noexcept;
    Chain(Chain&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    inline Chain& operator=(const Chain& other) noexcept;
    inline Chain& operator=(Chain&& other) noexcept;
    ~Chain() {
        if (node_) release(node_);
    }

    inline const Value* get() const;
    const Value& operator*() const { return *get(); }
    const Value* operator->() const { return get(); }
    explicit operator bool() const { return node_ != nullptr; }
    friend bool operator==(const Chain& a, std::nullptr_t) { return a.node_ == nullptr; }
    friend bool operator==(const Chain& a, const Chain& b) { return a.node_ == b.node_; }

    void reset() noexcept {
        if (node_) release(std::exchange(node_, nullptr));
    }
    // The first further value of a chain that has one: moved out of a node no other value
    // shares, copied otherwise. The chain is empty afterwards.
    Value takeFirst();

private:
    struct Node;
    static void release(Node* node) noexcept;

    Node* node_ = nullptr;
};

struct Value {
    std::uint8_t kind = static_cast<std::uint8_t>(Kind::Null);  // a Kind, maybe plus kForwardMark
    std::int32_t integer = 0;
    double real = 0.0;
    const EventLink* forward = nullptr;  // meaningful only while the forward mark is set
    Chain next;                          // further values; copies share the chain
    ValueText text;                      // code page 1251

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
    static Value makeString(std::string_view s) {
        Value v;
        v.kind = static_cast<std::uint8_t>(Kind::String);
        v.text.assign(s);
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
    // Overwrite in place, dropping text, chain and mark.
    void setReal(double r) {
        setNull();
        kind = static_cast<std::uint8_t>(Kind::Real);
        real = r;
    }
    void setString(std::string_view s) {
        setNull();
        kind = static_cast<std::uint8_t>(Kind::String);
        text.assign(s);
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
            *this = next.takeFirst();
        } else {
            setNull();
        }
    }
};

struct Chain::Node {
    std::size_t refs;
    Value value;
};

inline Chain::Chain(const Chain& other) noexcept : node_(other.node_) {
    if (node_) ++node_->refs;
}
inline Chain& Chain::operator=(const Chain& other) noexcept {
    if (other.node_) ++other.node_->refs;
    reset();
    node_ = other.node_;
    return *this;
}
inline Chain& Chain::operator=(Chain&& other) noexcept {
    if (this != &other) {
        reset();
        node_ = std::exchange(other.node_, nullptr);
    }
    return *this;
}
inline const Value* Chain::get() const { return node_ ? &node_->value : nullptr; }

}  // namespace scheme
