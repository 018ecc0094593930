#pragma once
// The elements without a window and every link of the calculator, as data.

#include <cstdint>
#include <span>
#include <string_view>

#include "scheme/form.h"
#include "scheme/math_element.h"

namespace calculator {

enum class ElementKind { Math, Hub, GetData, Replace, Case, Sound, Message };

// The value a compare element compares with.
struct CaseSetting {
    enum class Kind { Null, Integer, Real, String } kind = Kind::Null;
    std::int32_t integer = 0;
    double real = 0.0;
    std::string_view text;
};

struct ElementRow {
    std::string_view name;
    ElementKind kind;
    int outCount = 0;                                      // Hub
    double operand1Default = 0.0;                          // Math
    scheme::ResultKind result = scheme::ResultKind::Real;  // Math
    CaseSetting caseValue{};                               // Case
    std::string_view soundName{};                          // Sound
};

using scheme::LinkRow;

std::span<const ElementRow> elementTable();
std::span<const LinkRow> linkTable();

}  // namespace calculator
