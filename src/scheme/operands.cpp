#include "scheme/operands.h"

#include "scheme/number_text.h"

namespace scheme {

double asReal(const Value& v) {
    switch (v.plainKind()) {
    case Kind::Integer: return static_cast<double>(v.integer);
    case Kind::String: return parseReal(v.text);
    case Kind::Real: return v.real;
    default: return 0.0;
    }
}

std::int32_t asInteger(const Value& v) {
    switch (v.plainKind()) {
    case Kind::Integer: return v.integer;
    case Kind::String: return parseInteger(v.text);
    case Kind::Real: return roundToInt32(v.real);
    default: return 0;
    }
}

std::string asText(const Value& v) {
    switch (v.plainKind()) {
    case Kind::Integer: return formatInteger(v.integer);
    case Kind::String: return v.text.str();
    case Kind::Real: return formatReal(v.real);
    default: return {};
    }
}

namespace {

// The answer of a linked data point, if it gives one (a getter that fills nothing gives NULL).
template <class Convert>
bool askPoint(const DataLink& point, Convert convert, decltype(convert(Value{}))& out) {
    if (!point.linked()) return false;
    Value answer;
    ask(point, answer);
    if (answer.is(Kind::Break)) return false;
    out = convert(answer);
    return true;
}

// Consumes the incoming value once the operand read from it has been built in place.
struct ConsumeAfter {
    Value& incoming;
    ~ConsumeAfter() { incoming.consume(); }
};

}  // namespace

double takeReal(Value& incoming, const DataLink& point, double fallback) {
    double answer;
    if (askPoint(point, asReal, answer)) return answer;
    if (fallback != 0.0 || incoming.plainKind() == Kind::Null) return fallback;
    const double result = asReal(incoming);
    incoming.consume();
    return result;
}

std::int32_t takeInteger(Value& incoming, const DataLink& point, std::int32_t fallback) {
    std::int32_t answer;
    if (askPoint(point, asInteger, answer)) return answer;
    if (fallback != 0 || incoming.plainKind() == Kind::Null) return fallback;
    const std::int32_t result = asInteger(incoming);
    incoming.consume();
    return result;
}

// The texts and values below are returned as they are built: no named result to move out.
std::string takeText(Value& incoming, const DataLink& point, const std::string& fallback) {
    if (point.linked()) {
        Value answer;
        ask(point, answer);
        if (!answer.is(Kind::Break)) return asText(answer);
    }
    if (!fallback.empty() || incoming.plainKind() == Kind::Null) return fallback;
    ConsumeAfter consume{incoming};
    return asText(incoming);
}

Value takeValue(Value& incoming, const DataLink& point, const Value& fallback) {
    if (point.linked()) {
        Value answer;
        ask(point, answer);
        if (!answer.is(Kind::Break)) return answer.single();
    }
    if (fallback.plainKind() != Kind::Null || incoming.plainKind() == Kind::Null) return fallback.single();
    ConsumeAfter consume{incoming};
    return incoming.single();
}

}  // namespace scheme
