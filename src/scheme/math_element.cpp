/*
 * Computes on two operands in extended arithmetic, narrows the result to a double once, and fires
 * it in the form resultKind asks for.
 */
#include "scheme/math_element.h"

#include <cmath>

#include "scheme/extended.h"
#include "scheme/number_text.h"
#include "scheme/operands.h"

namespace scheme {

Value integerResult(double r) {
    std::int32_t count = 0;
    // With the default rounding mode 2.5 becomes Integer 2, while 3000000000.4 exceeds the 32-bit
    // range and becomes Real 3000000000.
    if (roundsIntoInt32(r, count)) return Value::makeInteger(count);
    return Value::makeReal(std::isfinite(r) ? std::nearbyint(r) : r);
}

void MathElement::input(Op op, Value& value, std::uint16_t) {
    if (op != Op::Add && op != Op::Multiply && op != Op::Divide) return;
    const double a = takeReal(value, Operand1, Operand1Default);
    const double b = takeReal(value, Operand2, Operand2Default);
    const Extended xa = Extended::fromDouble(a);
    const Extended xb = Extended::fromDouble(b);
    double r = 0.0;
    switch (op) {
    case Op::Add: r = (xb + xa).toDouble(); break;
    case Op::Multiply: r = (xa * xb).toDouble(); break;
    default:
        // True for negative zero as well. Returning here means that a division fires either
        // ErrorOut or ResultOut, not both.
        if (b == 0.0) {
            Value error;
            fire(ErrorOut, error);
            return;
        }
        r = (xa / xb).toDouble();
        break;
    }
    Value result = resultKind == ResultKind::Real ? Value::makeReal(r) : integerResult(r);
    fire(ResultOut, result);
}

}  // namespace scheme
