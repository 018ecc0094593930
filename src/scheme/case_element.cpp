/*
 * Tests one incoming value against CaseValue and fires just one link: MatchOut with a value taken
 * from MatchValue, or NoMatchOut.
 */
#include "scheme/case_element.h"

#include "scheme/operands.h"

namespace scheme {

namespace {

// The kind of v picks the conversion of caseValue; Reals compare exactly, and kinds not listed
// never match.
bool matches(const Value& v, const Value& caseValue) {
    switch (v.plainKind()) {
    case Kind::Null: return caseValue.plainKind() == Kind::Null;
    case Kind::Integer: return asInteger(caseValue) == v.integer;
    case Kind::String: return asText(caseValue) == v.text;
    case Kind::Real: return asReal(caseValue) == v.real;
    default: return false;
    }
}

}  // namespace

void CaseElement::input(Op op, Value& value, std::uint16_t) {
    if (op != Op::Compare) return;
    // Copied before takeValue works on value, so NoMatchOut sends what arrived.
    Value received = value;
    const Value first = takeValue(value, DataLink{}, Value{});
    if (matches(first, CaseValue)) {
        Value match = MatchValue.single();
        fire(MatchOut, match);
    } else {
        fire(NoMatchOut, received);
    }
}

}  // namespace scheme
