#pragma once
// How an element obtains an operand: from its data point if linked and answering, else from
// a non-empty default, else from the value that triggered it (which that consumes).

#include <cstdint>
#include <string>

#include "scheme/link.h"
#include "scheme/value.h"

namespace scheme {

double asReal(const Value& v);
std::int32_t asInteger(const Value& v);
std::string asText(const Value& v);

double takeReal(Value& incoming, const DataLink& point, double fallback);
std::int32_t takeInteger(Value& incoming, const DataLink& point, std::int32_t fallback);
std::string takeText(Value& incoming, const DataLink& point, const std::string& fallback);
// The whole value, without its chain.
Value takeValue(Value& incoming, const DataLink& point, const Value& fallback);

}  // namespace scheme
