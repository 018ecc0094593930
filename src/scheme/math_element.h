#pragma once
// Add, multiply or divide two operands with a 64-bit significand; the result is stored as a
// double and fired as a Real or, rounded to the nearest integer, as an Integer.

#include "scheme/ports.h"

namespace scheme {

enum class ResultKind { Real, Integer };

class MathElement final : public Declared<MathElement> {
public:
    using Declared::Declared;

    double Operand1Default = 0.0;
    double Operand2Default = 0.0;
    ResultKind resultKind = ResultKind::Real;
    DataLink Operand1;
    DataLink Operand2;
    EventLink ResultOut;
    EventLink ErrorOut;

    void input(Op op, Value& value, std::uint16_t index) override;
};

template <>
struct Ports<MathElement> {
    static constexpr std::array inputs{Op::Add, Op::Multiply, Op::Divide};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{makeOutput("ResultOut", &MathElement::ResultOut),
                                        makeOutput("ErrorOut", &MathElement::ErrorOut)};
    static constexpr std::array dataPoints{makeDataPoint("Operand1", &MathElement::Operand1),
                                           makeDataPoint("Operand2", &MathElement::Operand2)};
};

// What an Integer result carries: the count itself, or, where the rounded value does not fit
// a signed 32-bit integer (or is not finite), a Real holding it so the label shows the right
// whole number or the overflow text instead of a wrapped count.
Value integerResult(double r);

}  // namespace scheme
