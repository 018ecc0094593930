#include "scheme/value.h"

#include <new>
#include <ostream>

namespace scheme {

void ValueText::assignSlow(std::string_view s) {
    // `s` may lie inside this very text, so the old bytes go only after the new ones are in.
    if (s.size() <= kInline) {
        char copy[kInline];
        if (!s.empty()) std::memcpy(copy, s.data(), s.size());
        release();
        if (!s.empty()) std::memcpy(local_, copy, s.size());
        size_ = static_cast<std::uint32_t>(s.size());
        return;
    }
    void* raw = ::operator new(sizeof(Block) + s.size());
    Block* fresh = new (raw) Block{1};
    std::memcpy(fresh->chars(), s.data(), s.size());
    release();
    std::memcpy(local_, &fresh, sizeof fresh);
    size_ = static_cast<std::uint32_t>(s.size());
}

void ValueText::releaseSlow() noexcept {
    Block* b = block();
    size_ = 0;
    if (--b->refs == 0) ::operator delete(static_cast<void*>(b));
}

std::ostream& operator<<(std::ostream& os, const ValueText& t) { return os << t.view(); }

Chain::Chain(Value first) : node_(new Node{1, std::move(first)}) {}

void Chain::release(Node* node) noexcept {
    if (--node->refs == 0) delete node;
}

Value Chain::takeFirst() {
    Node* node = std::exchange(node_, nullptr);
    if (node->refs == 1) {  // no other value sees this node: its value can move out
        Value first = std::move(node->value);
        delete node;
        return first;
    }
    --node->refs;
    return node->value;
}

}  // namespace scheme
