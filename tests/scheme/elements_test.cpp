/*
 * Runs the math, hub, get-data, replace and case elements, alone or in small nets, and checks what
 * leaves their outputs. A test gives an element its inputs as links to a source or as defaults,
 * links its outputs to recorders and then fires one value in. An operand with neither link nor
 * default is taken from the front of the incoming chain, so the order in which operands are read
 * decides which one gets which value. Links must be in place before the fire, since the recorders
 * see only what that call sends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "probe_elements.h"
#include "scheme/case_element.h"
#include "scheme/get_data_element.h"
#include "scheme/hub_element.h"
#include "scheme/math_element.h"
#include "scheme/number_text.h"
#include "scheme/operands.h"
#include "scheme/replace_element.h"

using namespace scheme;
using namespace scheme::testing;

class Elements : public ::testing::Test {
protected:
    dispatch::Scope on{true};
};

TEST_F(Elements, MathTakesOperand1FirstAndCombinesWithItsDefault) {
    struct Case {
        Op op;
        double default1;
        double expected;
    };
    // With no default, Operand1 uses up the 5 and Operand2 finds nothing left, which counts as 0:
    // 5 + 0 is 5, but 5 * 0 is 0. With a default of 2, Operand1 leaves the 5 for Operand2, and 2 *
    // 5 is 10.
    const Case cases[] = {
        {Op::Add, 0, 5},  // Operand1 takes the 5, Operand2 gets 0
        {Op::Multiply, 0, 0},
        {Op::Multiply, 2, 10},  // the default hides the value, which then feeds Operand2
    };
    for (const Case& c : cases) {
        MathElement m("m");
        Recorder out("out");
        m.Operand1Default = c.default1;
        m.ResultOut = linkTo(out, Op::PutText);
        Value v = Value::makeReal(5);
        fire(linkTo(m, c.op), v);
        ASSERT_EQ(out.received.size(), 1u);
        EXPECT_TRUE(out.received[0].value.is(Kind::Real));
        EXPECT_EQ(out.received[0].value.real, c.expected);
    }
}

TEST_F(Elements, MathEvaluatesWithTheWideSignificandThenStoresADouble) {
    // 0.3 as the conversion reads it, times 7: the product rounds twice to 2.1000000000000005,
    // and adding the stored 0.4 lands above the tie, so the count is 3.
    Source norm("norm", Value::makeString("0.3"));
    MathElement product("product"), adder("adder");
    Recorder out("out");
    // Because Operand1 is linked, the incoming 7 is left for Operand2. The adder works the same
    // way: its default 0.4 is Operand1 and the product becomes Operand2.
    product.Operand1 = dataFrom(norm);
    product.ResultOut = linkTo(adder, Op::Add);
    adder.Operand1Default = 0.4;
    adder.resultKind = ResultKind::Integer;
    adder.ResultOut = linkTo(out, Op::PutText);
    Value area = Value::makeReal(7);
    fire(linkTo(product, Op::Multiply), area);
    ASSERT_EQ(out.received.size(), 1u);
    EXPECT_TRUE(out.received[0].value.is(Kind::Integer));
    // An exact 2.5 would go to the even 2, so a 3 shows that the sum stayed above the tie.
    // Rounding the product differently, or adding in plain double, could change the count.
    EXPECT_EQ(out.received[0].value.integer, 3);
}

TEST_F(Elements, MathIntegerResultsRoundTiesToEven) {
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4, 0}, {10.5, 10}};
    // Operand2 counts as 0, so Add hands the input unchanged to the rounding. 2.5 lies halfway
    // between 2 and 3 and goes to the even 2, while 3.5 goes to 4.
    for (const auto& c : cases) {
        MathElement m("m");
        Recorder out("out");
        m.resultKind = ResultKind::Integer;
        m.ResultOut = linkTo(out, Op::PutText);
        Value v = Value::makeReal(c.in);
        fire(linkTo(m, Op::Add), v);
        ASSERT_EQ(out.received.size(), 1u);
        EXPECT_EQ(out.received[0].value.integer, c.out) << c.in;
    }
}

TEST_F(Elements, MathIntegerResultOutsideThe32BitRangeShowsTheWholeNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        std::string shown;
    } cases[] = {
        {3e9, "3000000000"},
        {-2147483648.0, "-2147483648"},
        {2147483647.5, "2147483648"},  // the tie rounds up to even, past the range
        {1e20, "100000000000000000000"},
        {inf, std::string(kOverflowText)},
        {std::nan(""), std::string(kOverflowText)},
    };
    for (const auto& c : cases) {
        MathElement m("m");
        Recorder out("out");
        m.resultKind = ResultKind::Integer;
        m.ResultOut = linkTo(out, Op::PutText);
        Value v = Value::makeReal(c.in);
        fire(linkTo(m, Op::Add), v);
        ASSERT_EQ(out.received.size(), 1u);
        // The results are compared as text because a 32-bit integer cannot hold 3000000000. The
        // lowest 32-bit number, -2147483648, still fits. Infinity and NaN have no whole number to
        // show and give the overflow text.
        EXPECT_EQ(asText(out.received[0].value), c.shown) << c.in;
    }
}

TEST_F(Elements, MathDivideByZeroFiresErrorOutOnly) {
    // Negative zero compares equal to zero, so both must take the error path.
    for (double zero : {0.0, -0.0}) {
        MathElement m("m");
        Recorder result("result"), error("error");
        Source a("a", Value::makeString("1.4"));
        m.Operand1 = dataFrom(a);
        m.Operand2Default = 0;
        m.ResultOut = linkTo(result, Op::PutText);
        m.ErrorOut = linkTo(error, Op::PutText);
        // Operand1 is linked, so the incoming zero becomes the divisor. Swapping the operands
        // would give 0 / 1.4 and no error at all.
        Value v = Value::makeReal(zero);
        fire(linkTo(m, Op::Divide), v);
        EXPECT_TRUE(result.received.empty());
        ASSERT_EQ(error.received.size(), 1u);
        EXPECT_TRUE(error.received[0].value.is(Kind::Null));
    }
    MathElement m("m");
    Recorder result("result");
    Source a("a", Value::makeString("1.4"));
    m.Operand1 = dataFrom(a);
    m.ResultOut = linkTo(result, Op::PutText);
    Value two = Value::makeInteger(2);
    fire(linkTo(m, Op::Divide), two);
    ASSERT_EQ(result.received.size(), 1u);
    // The text "1.4" from the link is divided by the incoming integer 2, so operands of different
    // kinds meet here.
    EXPECT_EQ(formatReal(result.received[0].value.real), "0.7");
}

TEST_F(Elements, HubFiresInOrderAndEveryOutputSeesTheSameValue) {
    HubElement hub("hub", 3);
    Recorder r0("r0"), r1("r1"), r2("r2");
    // This recorder consumes the value it is handed. If the hub passed one record along to all
    // outputs, r1 would see the chained 0 instead of the 2.
    r0.consumeOnReceive = true;
    std::vector<std::string> order;
    hub.out(0) = linkTo(r0, Op::PutText);
    hub.out(1) = linkTo(r1, Op::PutText);
    hub.out(2) = linkTo(r2, Op::PutText, 4);
    Value v = chained(Value::makeInteger(2), {Value::makeInteger(0)});
    fire(linkTo(hub, Op::In), v);
    for (Recorder* r : {&r0, &r1, &r2}) {
        ASSERT_EQ(r->received.size(), 1u) << r->name();
        EXPECT_EQ(r->received[0].value.integer, 2);
        ASSERT_NE(r->received[0].value.next, nullptr);
    }
    EXPECT_EQ(r2.received[0].index, 4);
    EXPECT_EQ(v.integer, 2);  // the hub's own record is untouched
}

TEST_F(Elements, HubOutputsFireOneAfterAnother) {
    // Output 0 runs everything it triggers before output 1 starts.
    HubElement outer("outer", 2), inner("inner", 2);
    Recorder log("log");
    // Expected order: the outer hub enters the inner one, which logs 1 and 2, and only then does
    // output 1 of the outer hub log 3. A hub that queued its outputs would log the 3 first.
    outer.out(0) = linkTo(inner, Op::In);
    outer.out(1) = linkTo(log, Op::PutText, 3);
    inner.out(0) = linkTo(log, Op::PutText, 1);
    inner.out(1) = linkTo(log, Op::PutText, 2);
    Value v;
    fire(linkTo(outer, Op::In), v);
    ASSERT_EQ(log.received.size(), 3u);
    for (std::uint16_t i = 0; i < 3; ++i) EXPECT_EQ(log.received[i].index, i + 1);
}

TEST_F(Elements, GetDataPassesItsSourceThrough) {
    GetDataElement g("g");
    Value v;
    g.get(Getter::Data, v, 0);
    // Without a source the element answers Break, the same as an ask over an empty link.
    EXPECT_TRUE(v.is(Kind::Break));
    Source s("s", Value::makeString("4"));
    g.Source = dataFrom(s);
    Value asked;
    ask(dataFrom(g, Getter::Data), asked);
    EXPECT_TRUE(asked.is(Kind::String));
    EXPECT_EQ(asked.text, "4");
}

TEST_F(Elements, ReplaceCopiesAndReplaces) {
    struct Case {
        std::string source, find, with, expected;
    };
    // The search goes on behind each match, so matches do not overlap: "aaaa" holds two pairs,
    // each becomes "a", and the resulting "aa" is not searched again. An empty find text matches
    // nowhere and leaves the source as it is.
    const Case cases[] = {
        {"abcabc", "b", "xx", "axxcaxxc"}, {"aaaa", "aa", "a", "aa"},   {"abc", "", "x", "abc"}, {"", "a", "b", ""},
        {"0.00", "1.7", "", "0.00"},       {"aXa", "a", "aa", "aaXaa"},  // inserted text is not searched again
    };
    for (const Case& c : cases) {
        ReplaceElement e("e");
        Source src("src", Value::makeString(c.source));
        Recorder out("out");
        e.SourceText = dataFrom(src);
        e.FindTextDefault = c.find;
        e.NewTextDefault = c.with;
        e.ReplacedOut = linkTo(out, Op::PutText);
        Value v;
        fire(linkTo(e, Op::Replace), v);
        ASSERT_EQ(out.received.size(), 1u) << c.source;
        EXPECT_TRUE(out.received[0].value.is(Kind::String));
        EXPECT_EQ(out.received[0].value.text, c.expected) << c.source << " / " << c.find;
    }
}

TEST_F(Elements, ReplaceTakesFindAndNewTextFromTheIncomingChain) {
    // A list index with its chained 0: find "2", new "0"; a name without digits passes unchanged.
    ReplaceElement e("e");
    Source src("src", Value::makeString("a2b2"));
    Recorder out("out");
    e.SourceText = dataFrom(src);
    e.ReplacedOut = linkTo(out, Op::PutText);
    // Find text is taken from the chain first and new text second, each number being turned into
    // text. The other order would look for "0" in "a2b2" and change nothing.
    Value v = chained(Value::makeInteger(2), {Value::makeInteger(0)});
    fire(linkTo(e, Op::Replace), v);
    ASSERT_EQ(out.received.size(), 1u);
    EXPECT_EQ(out.received[0].value.text, "a0b0");
}

TEST_F(Elements, CaseConvertsItsValueToTheIncomingKind) {
    struct Case {
        Value caseValue;
        Value incoming;
        bool equal;
    };
    // Only the case value is converted, never the incoming one, so the comparison is not
    // symmetric. Real 1.0 turns into the text "1", which equals "1" but not "1.0". A Null case
    // value becomes 0 for an incoming integer 0 and matches, whereas a case value of 0 does not
    // match an incoming Null.
    const Case cases[] = {
        {Value::makeReal(1.0), Value::makeInteger(1), true},
        {Value::makeReal(1.0), Value::makeString("1"), true},
        {Value::makeReal(1.0), Value::makeString("1.0"), false},
        {Value::makeReal(1.0), Value::makeReal(1.0), true},
        {Value::makeInteger(2), Value::makeInteger(2), true},
        {Value::makeString("2"), Value::makeInteger(2), true},
        {Value::makeString("2"), Value::makeString(" 2"), false},
        {Value::makeString("a"), Value::makeString("A"), false},
        {Value{}, Value::makeInteger(0), true},
        {Value{}, Value{}, true},
        {Value::makeInteger(0), Value{}, false},
        {Value{}, Value::makeBreak(), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        CaseElement e("e");
        Recorder match("match"), noMatch("noMatch");
        e.CaseValue = c.caseValue;
        e.MatchOut = linkTo(match, Op::PutText);
        e.NoMatchOut = linkTo(noMatch, Op::PutText);
        // The extra chained 0 lets the no-match branch show that the chain is passed on as well.
        Value v = chained(c.incoming, {Value::makeInteger(0)});
        fire(linkTo(e, Op::Compare), v);
        // Exactly one of the two outputs fires for each value.
        EXPECT_EQ(match.received.size(), c.equal ? 1u : 0u) << "case " << i;
        EXPECT_EQ(noMatch.received.size(), c.equal ? 0u : 1u) << "case " << i;
        // The checks above do not end the test when they fail, so the list is tested for being
        // empty before it is indexed.
        if (!c.equal && !noMatch.received.empty()) {
            // The value as received, chain and all.
            EXPECT_NE(noMatch.received[0].value.next, nullptr) << "case " << i;
        }
        if (c.equal && !match.received.empty()) {
            // A match sends Null, neither the compared value nor the 0 chained behind it.
            EXPECT_TRUE(match.received[0].value.is(Kind::Null));
        }
    }
}
