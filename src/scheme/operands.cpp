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

template <class T, class Convert>
T take(Value& incoming, const DataLink& point, const T& fallback, bool fallbackSet, Convert convert) {
    if (point.linked()) {
        Value answer;
        ask(point, answer);
        if (!answer.is(Kind::Break)) return convert(answer);  // a getter that fills nothing gives NULL
    }
    if (fallbackSet) return fallback;
    if (incoming.plainKind() == Kind::Null) return fallback;
    T result = convert(incoming);
    incoming.consume();
    return result;
}

}  // namespace

double takeReal(Value& incoming, const DataLink& point, double fallback) {
    return take<double>(incoming, point, fallback, fallback != 0.0, asReal);
}

std::int32_t takeInteger(Value& incoming, const DataLink& point, std::int32_t fallback) {
    return take<std::int32_t>(incoming, point, fallback, fallback != 0, asInteger);
}

std::string takeText(Value& incoming, const DataLink& point, const std::string& fallback) {
    return take<std::string>(incoming, point, fallback, !fallback.empty(), asText);
}

Value takeValue(Value& incoming, const DataLink& point, const Value& fallback) {
    return take<Value>(incoming, point, fallback.single(), fallback.plainKind() != Kind::Null,
                       [](const Value& v) { return v.single(); });
}

}  // namespace scheme
