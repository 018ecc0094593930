/*
 * Checks how a value travels over links: fire pushes it into an element's input, ask pulls one
 * from a source, and a mark left on the value sends it on to a further output. The tests of fire
 * and ask open a dispatch scope first, because with the switch off neither call reaches an
 * element. Probe elements at the ends of the links keep what arrived.
 */
#include <gtest/gtest.h>

#include "probe_elements.h"
#include "scheme/link.h"

using namespace scheme;
using namespace scheme::testing;

namespace {

// Rewrites the value into a marked result that names its own output, as a copy element does.
class Forwarder final : public Element {
public:
    using Element::Element;
    EventLink Out;
    int calls = 0;
    // The element does not fire Out itself: it leaves a pointer to Out in the value, and fire goes
    // on from there once input returns. The mark must be set after makeString, which replaces the
    // whole value.
    void input(Op, Value& value, std::uint16_t) override {
        ++calls;
        value = Value::makeString("forwarded");
        value.kind |= kForwardMark;
        value.forward = &Out;
    }
};

}  // namespace

TEST(Dispatch, FireCallsTheTargetWithValueAndIndex) {
    dispatch::Scope on(true);
    Recorder r("r");
    Value v = Value::makeInteger(5);
    fire(linkTo(r, Op::Add, 7), v);
    ASSERT_EQ(r.received.size(), 1u);
    EXPECT_EQ(r.received[0].op, Op::Add);
    EXPECT_EQ(r.received[0].index, 7);
    EXPECT_EQ(r.received[0].value.integer, 5);
}

TEST(Dispatch, UnlinkedFireDoesNothingAndUnlinkedAskAnswersBreak) {
    dispatch::Scope on(true);
    Value v = Value::makeInteger(1);
    fire(EventLink{}, v);
    EXPECT_TRUE(v.is(Kind::Integer));
    Value asked = Value::makeInteger(3);
    ask(DataLink{}, asked);
    EXPECT_TRUE(asked.is(Kind::Break));
}

TEST(Dispatch, FireFollowsTheForwardMarkThroughTheCallersLoop) {
    dispatch::Scope on(true);
    Forwarder first("first"), second("second");
    Recorder end("end");
    first.Out = linkTo(second, Op::Replace);
    second.Out = linkTo(end, Op::PutText);
    Value v;
    fire(linkTo(first, Op::Replace), v);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    ASSERT_EQ(end.received.size(), 1u);
    // The mark never reaches an element.
    EXPECT_TRUE(end.received[0].value.is(Kind::String));
    EXPECT_EQ(end.received[0].value.text, "forwarded");
    EXPECT_TRUE(v.is(Kind::String));
}

TEST(Dispatch, ForwardToAnUnlinkedOutputStops) {
    dispatch::Scope on(true);
    Forwarder f("f");
    Value v;
    fire(linkTo(f, Op::Replace), v);
    EXPECT_EQ(f.calls, 1);
    EXPECT_TRUE(v.is(Kind::String));
}

TEST(Dispatch, SwitchOffSilencesFireAndAsk) {
    dispatch::Scope off(false);
    Recorder r("r");
    Value v = Value::makeInteger(1);
    fire(linkTo(r, Op::Add), v);
    EXPECT_TRUE(r.received.empty());

    Source s("s", Value::makeReal(2.0));
    Value asked = Value::makeInteger(9);
    ask(dataFrom(s), asked);
    EXPECT_EQ(s.asked, 0);
    // Switched off, a linked ask answers Null and leaves the source alone, while an unlinked one
    // still answers Break.
    EXPECT_TRUE(asked.is(Kind::Null));
    Value unlinked;
    ask(DataLink{}, unlinked);
    EXPECT_TRUE(unlinked.is(Kind::Break));
}

TEST(Value, CopySharesTheChain) {
    Value v = chained(Value::makeInteger(1), {Value::makeInteger(0)});
    Value copy = v;
    EXPECT_EQ(copy.next.get(), v.next.get());
    // Each consume moves the copy one step along: 1 with a chained 0 becomes 0 without a chain,
    // then Null. The node is shared, so it must not be altered.
    copy.consume();
    EXPECT_TRUE(copy.is(Kind::Integer));
    EXPECT_EQ(copy.integer, 0);
    EXPECT_EQ(copy.next, nullptr);
    ASSERT_NE(v.next, nullptr);  // the original keeps its chain
    copy.consume();
    EXPECT_TRUE(copy.is(Kind::Null));
}
