/*
 * Carries events and questions along links, passing each through the dispatch of the element it
 * reaches. A successful enter() adds one level of nesting and leave() removes it. At the depth
 * limit stop() raises a flag that refuses every further enter() until the outermost leave()
 * reports the error. Forwarded links are followed in a loop, after leave(), so a chain of them
 * adds no depth.
 */
#include "scheme/link.h"

#include <cstdio>

#include "scheme/element.h"

namespace scheme {

bool Dispatch::stop(const Element& target) {
    if (overflowed_) return false;
    // Everything still nested returns at once; the outermost leave() reports.
    overflowed_ = true;
    lastError_ = "firing stopped: the network nests deeper than ";
    lastError_.append(std::to_string(kMaxDepth)).append(" steps at element \"").append(target.name());
    lastError_.append("\" (a loop in its links?)");
    return false;
}

void Dispatch::report() {
    // Cleared before the handler runs; the depth is already zero here, so the handler can fire
    // links itself.
    overflowed_ = false;
    if (onError_) onError_(lastError_);
    else std::fprintf(stderr, "ceilcalc: %s\n", lastError_.c_str());  // stdio: no streams in the page's module
}

Dispatch& dispatch::standalone() {
    static Dispatch free;
    return free;
}

void fire(const EventLink& link, Value& value) {
    const EventLink* current = &link;
    while (current && current->linked()) {
        Dispatch& d = current->target->dispatch();
        if (!d.enter(*current->target)) return;
        current->target->input(current->op, value, current->index);
        d.leave();
        if ((value.kind & kForwardMark) == 0) return;
        // Mark and pointer are cleared before the next round, so the loop goes on only if the next
        // input sets the mark again.
        value.kind = static_cast<std::uint8_t>(value.kind & ~kForwardMark);
        current = value.forward;
        value.forward = nullptr;
    }
}

void ask(const DataLink& link, Value& value) {
    if (!link.linked()) {
        value = Value::makeBreak();
        return;
    }
    Dispatch& d = link.source->dispatch();
    if (!d.enter(*link.source)) {
        value = Value{};
        return;
    }
    link.source->get(link.getter, value, link.index);
    d.leave();
}

void Element::input(Op, Value&, std::uint16_t) {}
void Element::get(Getter, Value&, std::uint16_t) {}
EventLink* Element::output(std::string_view) { return nullptr; }
DataLink* Element::dataPoint(std::string_view) { return nullptr; }
bool Element::accepts(Op) const { return false; }
bool Element::answers(Getter) const { return false; }

}  // namespace scheme
