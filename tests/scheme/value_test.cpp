// The value record keeps short texts in place and long texts and chains in shared blocks;
// these cases cross that border and check that copies stay independent and nothing leaks
// (the sanitizer build checks the latter).

#include <gtest/gtest.h>

#include <string>

#include "probe_elements.h"
#include "scheme/value.h"

using namespace scheme;
using namespace scheme::testing;

namespace {

std::string textOf(std::size_t n, char first) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(first + i % 26));
    return s;
}

const std::size_t kLengths[] = {0, 1, ValueText::kInline - 1, ValueText::kInline, ValueText::kInline + 1, 200};

}  // namespace

TEST(Value, TextsOfEveryLengthSurviveCopyMoveAndReassignment) {
    for (std::size_t n : kLengths) {
        for (std::size_t m : kLengths) {
            SCOPED_TRACE(std::to_string(n) + " then " + std::to_string(m));
            const std::string a = textOf(n, 'a'), b = textOf(m, 'A');
            Value original = Value::makeString(a);
            Value copy = original;
            copy.text = b;  // the copy changes, the original keeps its text
            EXPECT_EQ(original.text, a);
            EXPECT_EQ(copy.text, b);

            Value assigned = Value::makeString(b);
            assigned = original;  // drops its own text first
            EXPECT_EQ(assigned.text, a);
            const Value& alias = assigned;
            assigned = alias;  // self-assignment keeps the text
            EXPECT_EQ(assigned.text, a);

            Value moved = std::move(copy);
            EXPECT_EQ(moved.text, b);
            EXPECT_TRUE(copy.text.empty());  // NOLINT: a moved-from text is empty and reusable
            copy.text = a;
            EXPECT_EQ(copy.text, a);

            // A text assigned from a part of itself.
            Value self = Value::makeString(a);
            self.text = self.text.view().substr(n / 2);
            EXPECT_EQ(self.text, a.substr(n / 2));
        }
    }
}

TEST(Value, ConsumeWalksAChainOfLongTextsWhetherShared) {
    const std::string second = textOf(100, 'b'), third = textOf(60, 'c');
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "own");
        Value v = chained(Value::makeInteger(1), {Value::makeString(second), Value::makeString(third)});
        Value other = shared ? v : Value{};
        v.consume();
        ASSERT_TRUE(v.is(Kind::String));
        EXPECT_EQ(v.text, second);
        ASSERT_NE(v.next, nullptr);
        EXPECT_EQ(v.next->text, third);
        v.consume();
        EXPECT_EQ(v.text, third);
        EXPECT_EQ(v.next, nullptr);
        v.consume();
        EXPECT_TRUE(v.is(Kind::Null));
        EXPECT_TRUE(v.text.empty());
        if (shared) {  // the other holder still sees the whole chain
            EXPECT_EQ(other.integer, 1);
            ASSERT_NE(other.next, nullptr);
            EXPECT_EQ(other.next->text, second);
            ASSERT_NE(other.next->next, nullptr);
            EXPECT_EQ(other.next->next->text, third);
        }
    }
}

TEST(Value, SingleDropsChainAndMarkAndKeepsTheText) {
    const std::string long_text = textOf(80, 'x');
    Value v = chained(Value::makeString(long_text), {Value::makeInteger(0)});
    v.kind |= kForwardMark;
    const Value s = v.single();
    EXPECT_TRUE(s.is(Kind::String));
    EXPECT_EQ(s.text, long_text);
    EXPECT_EQ(s.next, nullptr);
    EXPECT_NE(v.next, nullptr);
}
