/*
 * Checks which source an operand is read from and what that does to the incoming value. Each
 * Operands test passes a value, a link and a default to the take functions, then looks at both the
 * result and what remains of the value. A link's answer comes first, then a non-zero default, then
 * the incoming value, which is used up by being taken. Conversions checks the plain readings as
 * number and text.
 */
#include <gtest/gtest.h>

#include "probe_elements.h"
#include "scheme/operands.h"

using namespace scheme;
using namespace scheme::testing;

// The scope member lives exactly as long as one test, since a new fixture object is built for
// each.
class Operands : public ::testing::Test {
protected:
    dispatch::Scope on{true};
};

TEST_F(Operands, ALinkedPointThatAnswersWinsAndLeavesTheIncomingValue) {
    Source s("s", Value::makeString("2.5"));
    Value incoming = Value::makeReal(7);
    EXPECT_EQ(takeReal(incoming, dataFrom(s), 9.0), 2.5);
    // Asking again gives the same answer, because Source keeps its value; an incoming value would
    // be gone after the first take.
    EXPECT_EQ(takeInteger(incoming, dataFrom(s), 9), 2);  // "2.5" as integer text stops at the point
    EXPECT_EQ(takeText(incoming, dataFrom(s), "x"), "2.5");
    EXPECT_TRUE(incoming.is(Kind::Real));
    EXPECT_EQ(incoming.real, 7.0);
}

TEST_F(Operands, APointAnsweringBreakFallsBackAndAnEmptyAnswerReadsAsZero) {
    Source breaks("b", Value::makeBreak());
    Value incoming = Value::makeReal(7);
    EXPECT_EQ(takeReal(incoming, dataFrom(breaks), 0.0), 7.0);
    EXPECT_TRUE(incoming.is(Kind::Null));

    Recorder silent("silent");  // a getter that fills nothing leaves NULL
    incoming = Value::makeReal(7);
    // A Null answer still counts as an answer: the result is 0, neither the default 3 nor the
    // incoming 7.
    EXPECT_EQ(takeReal(incoming, dataFrom(silent), 3.0), 0.0);
    EXPECT_EQ(takeText(incoming, dataFrom(silent), "x"), "");
    EXPECT_EQ(incoming.real, 7.0);
}

// Here the incoming value must stay intact, so a later operand could still take it.
TEST_F(Operands, ANonZeroDefaultHidesTheIncomingValue) {
    Value incoming = Value::makeReal(5);
    EXPECT_EQ(takeReal(incoming, DataLink{}, 2.0), 2.0);
    EXPECT_EQ(takeInteger(incoming, DataLink{}, 4), 4);
    EXPECT_EQ(takeText(incoming, DataLink{}, "d"), "d");
    Value fallback = Value::makeString("f");
    Value taken = takeValue(incoming, DataLink{}, fallback);
    EXPECT_EQ(taken.text, "f");
    EXPECT_TRUE(incoming.is(Kind::Real));
    EXPECT_EQ(incoming.real, 5.0);
}

TEST_F(Operands, OfTwoOperandsFromOneValueOnlyTheFirstGetsIt) {
    Value incoming = Value::makeReal(5);
    EXPECT_EQ(takeReal(incoming, DataLink{}, 0.0), 5.0);
    EXPECT_TRUE(incoming.is(Kind::Null));
    EXPECT_EQ(takeReal(incoming, DataLink{}, 0.0), 0.0);
    EXPECT_EQ(takeText(incoming, DataLink{}, ""), "");
}

TEST_F(Operands, AChainedValueFeedsTheSecondOperand) {
    Value incoming = chained(Value::makeInteger(2), {Value::makeInteger(0), Value::makeString("z")});
    // Each take moves the chain up by one: 2 leaves 0 and "z", then 0 leaves "z".
    EXPECT_EQ(takeText(incoming, DataLink{}, ""), "2");
    EXPECT_EQ(takeText(incoming, DataLink{}, ""), "0");
    Value third = takeValue(incoming, DataLink{}, Value{});
    EXPECT_TRUE(third.is(Kind::String));
    EXPECT_EQ(third.next, nullptr);
    EXPECT_TRUE(incoming.is(Kind::Null));
}

TEST_F(Operands, TakeValueReturnsTheFirstValueWithoutItsChain) {
    Value incoming = chained(Value::makeInteger(1), {Value::makeInteger(0)});
    Value first = takeValue(incoming, DataLink{}, Value{});
    EXPECT_TRUE(first.is(Kind::Integer));
    EXPECT_EQ(first.integer, 1);
    EXPECT_EQ(first.next, nullptr);
    EXPECT_EQ(incoming.integer, 0);
}

TEST(Conversions, ValueToNumberAndText) {
    struct Case {
        Value v;
        double real;
        std::int32_t integer;
        std::string text;
    };
    // Real and integer readings treat text differently: in "2,5" the real skips the comma and
    // gives 25, while the integer stops there and gives 2. Reals become integers with ties to
    // even, so 2.5 gives 2 but -3.5 gives -4.
    const Case cases[] = {
        {Value::makeInteger(-7), -7.0, -7, "-7"},   {Value::makeString("12abc"), 12.0, 12, "12abc"},
        {Value::makeString("2,5"), 25.0, 2, "2,5"}, {Value::makeReal(2.5), 2.5, 2, "2.5"},
        {Value::makeReal(1.5), 1.5, 2, "1.5"},      {Value::makeReal(0.5), 0.5, 0, "0.5"},
        {Value::makeReal(-3.5), -3.5, -4, "-3.5"},  {Value{}, 0.0, 0, ""},
        {Value::makeBreak(), 0.0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(asReal(c.v), c.real);
        EXPECT_EQ(asInteger(c.v), c.integer);
        EXPECT_EQ(asText(c.v), c.text);
    }
}
