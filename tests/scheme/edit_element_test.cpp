/*
 * Drives an edit field as a user or another element would, and checks its text, its caret and the
 * values it sends out. In real mode a readable number is reported, an unfinished text such as "-"
 * stays without an event, and an unreadable one is replaced by the last valid text. The fixture
 * keeps dispatch on for the whole test, and inner scopes switch it off for a while. A last test
 * covers the label, which only shows what it is given.
 */
#include <gtest/gtest.h>

#include "probe_elements.h"
#include "scheme/edit_element.h"
#include "scheme/label_element.h"
#include "scheme/operands.h"

using namespace scheme;
using namespace scheme::testing;

namespace {

// A real-mode field built as the window builds it, with its change events recorded.
struct Field {
    explicit Field(const std::string& initial = "", ReadMode mode = ReadMode::Real) : edit("edit", mode) {
        {
            // The switch returns to its former state at the closing brace. ChangedOut is linked
            // only after that, so the recorder starts empty.
            dispatch::Scope building(false);
            edit.setInitialText(initial);
        }
        edit.ChangedOut = linkTo(events, Op::Play);
    }
    MemoryTextControl& user() { return edit.memoryControl(); }
    std::vector<std::string> eventTexts() const {
        std::vector<std::string> out;
        for (const auto& e : events.received) out.push_back(asText(e.value));
        return out;
    }
    EditElement edit;
    // ChangedOut is linked to this member of the same object, so a Field is built in place and not
    // copied.
    Recorder events{"events"};
};

using Texts = std::vector<std::string>;

}  // namespace

class EditTyping : public ::testing::Test {
protected:
    dispatch::Scope on{true};
};

TEST_F(EditTyping, KeystrokeSequences) {
    struct Case {
        std::string keys;
        std::string finalText;
        Texts events;  // values of ChangedOut, as text
    };
    // Each key is judged against the whole text it produces. In "1,5" the comma makes "1,"
    // unreadable, so the field goes back to "1" and the 5 then gives "15". In "1e3" the step "1e"
    // is only unfinished, so it stays without an event until the 3 makes 1000. A point or a
    // trailing space can leave the number unchanged and still send it again, which is why "12.5"
    // lists 12 twice.
    const Case cases[] = {
        {"12.5", "12.5", {"1", "12", "12", "12.5"}},
        {"1e3", "1e3", {"1", "1000"}},
        {"1E3", "1E3", {"1", "1000"}},
        {"-5", "-5", {"-5"}},
        {"-", "-", {}},
        {"-a", "", {}},  // never read: the last valid text is empty
        {"1,5", "15", {"1", "15"}},
        {" ", "", {}},
        {"12x", "12", {"1", "12"}},
        {"1.5 ", "1.5 ", {"1", "1", "1.5", "1.5"}},
        {"1e3 ", "1e3", {"1", "1000"}},
        {"1e-3", "1e-3", {"1", "0.001"}},
        {".5", ".5", {"0.5"}},
        {"1.2.", "1.2", {"1", "1", "1.2"}},
        {"1e3e", "1e3", {"1", "1000"}},
    };
    for (const Case& c : cases) {
        Field f;
        f.user().typeText(c.keys);
        EXPECT_EQ(f.edit.text(), c.finalText) << c.keys;
        EXPECT_EQ(f.eventTexts(), c.events) << c.keys;
    }
}

TEST_F(EditTyping, AnUnfinishedPartIsLostWhenTheNextKeyFails) {
    Field f;
    f.user().typeText("12e");
    EXPECT_EQ(f.edit.text(), "12e");
    // "12e" was shown but never valid, so the failing "12ex" falls back past it to "12", the last
    // text that gave a number. One bad key thus removes two characters.
    f.user().type('x');
    EXPECT_EQ(f.edit.text(), "12");
    EXPECT_EQ(f.user().caret(), 2);
    EXPECT_EQ(f.eventTexts(), (Texts{"1", "12"}));
}

TEST_F(EditTyping, PutBackRestoresTheCaretRememberedWithTheText) {
    Field f;
    f.user().typeText("12");
    f.user().setCaret(1);
    f.user().type('x');
    EXPECT_EQ(f.edit.text(), "12");
    // Moving the caret does not update the remembered one. The x at position 1 gives "1x2", which
    // fails, and the caret returns to 2, where it stood when "12" was read.
    EXPECT_EQ(f.user().caret(), 2);
    f.user().setCaret(1);
    f.user().type('3');
    EXPECT_EQ(f.edit.text(), "132");
    EXPECT_EQ(f.edit.lastValidCaret(), 2);
}

TEST_F(EditTyping, DeletingEverythingLeavesTheFieldEmptyWithoutAnEvent) {
    Field f;
    f.user().typeText("25");
    f.user().selectAll();
    f.user().backspace();
    // An empty text counts as unfinished, so it is neither put back to "25" nor reported. Elements
    // behind ChangedOut keep the 25 until they ask the field and get Null.
    EXPECT_EQ(f.edit.text(), "");
    EXPECT_EQ(f.eventTexts(), (Texts{"2", "25"}));
    Value v = Value::makeInteger(3);
    f.edit.get(Getter::TextValue, v, 0);
    EXPECT_TRUE(v.is(Kind::Null));
    f.user().backspace();  // nothing to delete: no change at all
    EXPECT_EQ(f.events.received.size(), 2u);
}

TEST_F(EditTyping, APasteIsOneChangeTakenAsAWhole) {
    Field f;
    f.user().typeText("7");
    f.user().selectAll();
    f.user().paste("3.25");
    EXPECT_EQ(f.eventTexts(), (Texts{"7", "3.25"}));
    f.user().selectAll();
    f.user().paste("2,5");
    // The comma spoils the whole paste, so nothing of it stays. Typed key by key, the same text
    // would have lost only its comma.
    EXPECT_EQ(f.edit.text(), "3.25");
}

TEST_F(EditTyping, TheInitialTextIsTheLastValidTextUntilAReadingSucceeds) {
    Field sheet("0.34");
    EXPECT_TRUE(sheet.edit.reportFlag());
    EXPECT_EQ(sheet.edit.lastValidText(), "0.34");
    sheet.user().setCaret(4);
    sheet.user().type('x');
    EXPECT_EQ(sheet.edit.text(), "0.34");  // what the user saw, not an emptied field
    EXPECT_TRUE(sheet.events.received.empty());
    sheet.user().selectAll();
    sheet.user().paste("abc");
    EXPECT_EQ(sheet.edit.text(), "0.34");

    Field read("0.34");
    Value v;
    read.edit.get(Getter::TextValue, v, 0);  // what a press of the calculate button does
    EXPECT_TRUE(v.is(Kind::Real));
    EXPECT_DOUBLE_EQ(v.real, 0.34);
    read.user().setCaret(4);
    read.user().type('x');
    EXPECT_EQ(read.edit.text(), "0.34");
    // Neither the read through get nor the put-back fires ChangedOut.
    EXPECT_TRUE(read.events.received.empty());
}

TEST_F(EditTyping, AQuietPutIsNotRememberedAsValid) {
    Field anchor;
    anchor.user().typeText("1.4");
    Value zero = Value::makeString("0.00");
    fire(linkTo(anchor.edit, Op::PutTextQuiet), zero);
    EXPECT_EQ(anchor.edit.text(), "0.00");
    EXPECT_EQ(anchor.eventTexts(), (Texts{"1", "1", "1.4"}));
    anchor.user().setCaret(4);
    anchor.user().type('x');
    // "0.00x" fails and the field returns to 1.4, not to the 0.00 that was on show, because the
    // quiet put left the last valid text alone.
    EXPECT_EQ(anchor.edit.text(), "1.4");
}

TEST_F(EditTyping, PutTextIsReadReportedAndKeepsTheCaret) {
    Field norm("0.00");
    norm.user().setCaret(2);
    Value v = Value::makeString("17");
    fire(linkTo(norm.edit, Op::PutText), v);
    EXPECT_EQ(norm.edit.text(), "17");
    // The new text is read while the caret stands at 0, and only afterwards is the caret put back
    // to 2. The remembered caret and the visible one therefore differ here.
    EXPECT_EQ(norm.user().caret(), 2);
    EXPECT_EQ(norm.edit.lastValidText(), "17");
    EXPECT_EQ(norm.edit.lastValidCaret(), 0);  // the control had put the caret at 0
    EXPECT_EQ(norm.eventTexts(), (Texts{"17"}));

    norm.user().setCaret(2);
    Value shorter = Value::makeReal(5);
    fire(linkTo(norm.edit, Op::PutText), shorter);
    EXPECT_EQ(norm.edit.text(), "5");
    // The old position 2 lies beyond the one-character text, so the caret stops at its end.
    EXPECT_EQ(norm.user().caret(), 1);

    Value none;
    fire(linkTo(norm.edit, Op::PutText), none);
    EXPECT_EQ(norm.edit.text(), "");
    EXPECT_EQ(norm.events.received.size(), 2u);  // the empty text is unfinished, not reported
}

TEST_F(EditTyping, RealModeReadingOfBadTextsAnswersNull) {
    struct Case {
        std::string text;
        std::string afterRead;
    };
    // Reading leaves the unfinished texts in place but clears the unreadable ones: this field has
    // had no valid text, so the fallback is empty. All of them answer Null.
    const Case cases[] = {{"", ""}, {"-", "-"}, {"1e", "1e"}, {"2,5", ""}, {"12abc", ""}};
    for (const Case& c : cases) {
        dispatch::Scope off(false);  // set the text without any reading
        Field f;
        f.user().setText(c.text);
        // This scope overrides the one above it until the end of the pass, and the two then end in
        // reverse order.
        dispatch::Scope on(true);
        Value v = Value::makeInteger(1);
        f.edit.get(Getter::TextValue, v, 0);
        EXPECT_TRUE(v.is(Kind::Null)) << c.text;
        EXPECT_EQ(f.edit.text(), c.afterRead) << c.text;
    }
}

TEST_F(EditTyping, TextModeReportsEveryTextAsAString) {
    Field holder("1.0", ReadMode::Text);
    Value v;
    holder.edit.get(Getter::TextValue, v, 0);
    EXPECT_TRUE(v.is(Kind::String));
    EXPECT_EQ(v.text, "1.0");
    holder.user().typeText("x");
    ASSERT_EQ(holder.events.received.size(), 1u);
    // The caret of a new field is at 0, so the x lands in front of the initial text. In text mode
    // this is reported as it stands, though it is no number.
    EXPECT_EQ(holder.events.received[0].value.text, "x1.0");
}

TEST_F(EditTyping, ChangesWhileDispatchIsOffReachNothing) {
    Field f;
    dispatch::Scope off(false);
    f.user().typeText("5");
    EXPECT_TRUE(f.events.received.empty());
    // The switch holds back only the event. The text is still taken as valid, so a later bad key
    // would return to "5".
    EXPECT_EQ(f.edit.lastValidText(), "5");
}

TEST(LabelElement, PutTextShowsTheValueAsText) {
    dispatch::Scope on(true);
    LabelElement label("label");
    const struct {
        Value v;
        std::string shown;
    } cases[] = {{Value::makeReal(13.53), "13.53"},
                 {Value::makeInteger(-7), "-7"},
                 {Value{}, ""},
                 {Value::makeString("-"), "-"}};
    for (const auto& c : cases) {
        // Fire takes the value by reference and may change it, so each pass works on its own copy
        // of the table entry.
        Value v = c.v;
        fire(linkTo(label, Op::PutText), v);
        EXPECT_EQ(label.text(), c.shown);
        Value read;
        label.get(Getter::TextValue, read, 0);
        // The label answers with a String whatever it was given: the real 13.53 comes back as the
        // text "13.53".
        EXPECT_TRUE(read.is(Kind::String));
        EXPECT_EQ(read.text, c.shown);
    }
}
