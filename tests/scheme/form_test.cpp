/*
 * Builds small forms and checks which links between elements are accepted, and how events and
 * questions then run through the network. A link is written as a table row and tried on a form,
 * which either stores it or throws an error naming the row. In the tests that run a network, an
 * event passes along output links while elements fetch their operands through data links. For that
 * the form's own dispatch switch must be on, and it starts off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe_elements.h"
#include "scheme/edit_element.h"
#include "scheme/form.h"
#include "scheme/get_data_element.h"
#include "scheme/hub_element.h"
#include "scheme/label_element.h"
#include "scheme/main_form_element.h"
#include "scheme/math_element.h"
#include "scheme/replace_element.h"

using namespace scheme;

namespace {

// An event link, marked by the leading false: an output of `from` fires an input of `to`.
constexpr LinkRow on(std::string_view from, std::string_view output, std::string_view to, std::string_view input,
                     std::uint16_t index = 0) {
    return {false, from, output, to, input, index};
}
// A data link, marked by the leading true. The asking element comes first, so the value flows from
// the second pair of names to the first.
constexpr LinkRow read(std::string_view from, std::string_view point, std::string_view source,
                       std::string_view getter) {
    return {true, from, point, source, getter, 0};
}

// A few elements of every port shape: numbered hub outputs, named outputs, data points,
// inputs, getters.
struct SmallForm {
    SmallForm() {
        form.create<HubElement>("Hub", 2);
        form.create<MathElement>("Product");
        form.create<GetDataElement>("Source");
        form.create<EditElement>("Field", ReadMode::Real).setInitialText("2");
        form.create<LabelElement>("Result");
        form.create<ReplaceElement>("Copy");
    }
    // The message of the refusal of `row`, or "" if it was accepted.
    std::string refusal(const LinkRow& row, std::size_t number = 7) {
        try {
            form.link(row, number);
        } catch (const BuildError& e) {
            return e.what();
        }
        return {};
    }
    Form form;
};

}  // namespace

TEST(Form, RefusesALinkTheKindsDoNotDeclareAndNamesTheRow) {
    struct Case {
        LinkRow row;
        const char* message;
    };
    // Two kinds of wrong input have their own message: Multiply is a known input that a label
    // lacks, so the element is named, while Times is no input's name at all. The 7 is the default
    // row number of refusal, and an index other than 0 is shown after the input, as in "Product.
    // 3".
    const Case cases[] = {
        {on("Hub", "Out0", "Nobody", "Multiply"),
         "link row 7 (Hub.Out0 -> Nobody.Multiply): no element named \"Nobody\""},
        {on("Ghost", "Out0", "Product", "Multiply"),
         "link row 7 (Ghost.Out0 -> Product.Multiply): no element named \"Ghost\""},
        {on("Hub", "Out2", "Product", "Multiply"),  // the hub has two outputs: 0 and 1
         "link row 7 (Hub.Out2 -> Product.Multiply): \"Hub\" has no output \"Out2\""},
        {on("Product", "Result", "Hub", "In"),
         "link row 7 (Product.Result -> Hub.In): \"Product\" has no output \"Result\""},
        {on("Hub", "Out0", "Result", "Multiply"),  // a label only takes a text
         "link row 7 (Hub.Out0 -> Result.Multiply): \"Result\" has no input \"Multiply\""},
        {on("Hub", "Out0", "Product", "Times"), "link row 7 (Hub.Out0 -> Product.Times): no input is named \"Times\""},
        {on("Hub", "Out0", "Product", "", 3), "link row 7 (Hub.Out0 -> Product. 3): no input is named \"\""},
        {read("Product", "Operand3", "Source", "Data"),
         "link row 7 (Product.Operand3 <- Source.Data): \"Product\" has no data point \"Operand3\""},
        {read("Product", "Operand1", "Field", "Data"),  // a field answers TextValue only
         "link row 7 (Product.Operand1 <- Field.Data): \"Field\" has no getter \"Data\""},
        {read("Product", "Operand1", "Hub", "TextValue"),
         "link row 7 (Product.Operand1 <- Hub.TextValue): \"Hub\" has no getter \"TextValue\""},
        {read("Product", "Operand1", "Source", "Value"),
         "link row 7 (Product.Operand1 <- Source.Value): no getter is named \"Value\""},
    };
    for (const Case& c : cases) {
        // A fresh form for each row, so a link wrongly accepted in one cannot affect the next.
        SmallForm f;
        EXPECT_EQ(f.refusal(c.row), c.message);
        EXPECT_EQ(f.form.linkCount(), 0u);
    }
}

// An output has one target and a data point one source. A second link is refused and does not
// replace the first, even if the row would be valid by itself.
TEST(Form, RefusesASecondLinkFromOneOutputOrDataPoint) {
    SmallForm f;
    EXPECT_EQ(f.refusal(on("Hub", "Out0", "Product", "Multiply"), 1), "");
    EXPECT_EQ(f.refusal(on("Hub", "Out0", "Result", "PutText"), 2),
              "link row 2 (Hub.Out0 -> Result.PutText): the output is linked already, to \"Product\"");
    EXPECT_EQ(f.refusal(read("Product", "Operand1", "Source", "Data"), 3), "");
    EXPECT_EQ(f.refusal(read("Product", "Operand1", "Field", "TextValue"), 4),
              "link row 4 (Product.Operand1 <- Field.TextValue): the data point is linked already, to \"Source\"");
    // The first links stay as they were.
    auto& hub = dynamic_cast<HubElement&>(*f.form.find("Hub"));
    EXPECT_EQ(hub.out(0).target, f.form.find("Product"));
    EXPECT_EQ(dynamic_cast<MathElement&>(*f.form.find("Product")).Operand1.source, f.form.find("Source"));
    EXPECT_EQ(f.form.linkCount(), 2u);
}

// Links find their elements by name, so a name must be unique in its form. The failed create must
// leave nothing in the list.
TEST(Form, RefusesTwoElementsOfOneName) {
    Form form;
    form.create<HubElement>("Hub", 1);
    EXPECT_THROW(form.create<LabelElement>("Hub"), BuildError);
    EXPECT_EQ(form.elements().size(), 1u);
}

// A 3 fired into the hub reaches Multiply on Product, which asks Source for Operand1; Source asks
// Field for its text, 2, and 3 · 2 goes out through ResultOut to the label as "6".
TEST(Form, LinksFromTablesFireUnderTheFormsOwnSwitch) {
    SmallForm f;
    const LinkRow rows[] = {
        on("Hub", "Out0", "Product", "Multiply"),       read("Product", "Operand1", "Source", "Data"),
        read("Source", "Source", "Field", "TextValue"), on("Product", "ResultOut", "Result", "PutText"),
        on("Hub", "Out1", "Copy", "Replace"),
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) f.form.link(rows[i], i);
    auto& result = dynamic_cast<LabelElement&>(*f.form.find("Result"));
    auto fireHub = [&] {
        Value v = Value::makeReal(3);
        fire(EventLink{Op::In, f.form.find("Hub"), 0}, v);
    };

    dispatch::Scope standaloneOn(true);  // the switch of elements outside any form changes nothing here
    fireHub();
    EXPECT_EQ(result.text(), "");

    f.form.dispatch().setOn(true);
    fireHub();
    EXPECT_EQ(result.text(), "6");
}

// Out0 leads back into the hub's own input, so Out1 could run only as the nested firings return,
// and after the stop none of them may do so. One error is expected in all, not one for each level.
TEST(Form, AFiringThatLoopsStopsAtTheDepthLimitWithAnError) {
    Form form;
    auto& loop = form.create<HubElement>("Loop", 2);
    auto& count = form.create<scheme::testing::Recorder>("Count");
    form.link(on("Loop", "Out0", "Loop", "In"), 0);  // fires itself again, without end
    form.link(on("Loop", "Out1", "Count", "In"), 1);
    std::vector<std::string> errors;
    form.dispatch().setErrorHandler([&](const std::string& e) { errors.push_back(e); });
    form.dispatch().setOn(true);

    Value v;
    fire(EventLink{Op::In, &loop, 0}, v);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "firing stopped: the network nests deeper than 256 steps at element \"Loop\" (a loop in its links?)");
    EXPECT_TRUE(count.received.empty());  // once stopped, nothing further runs on the way out

    // The next firing starts afresh.
    count.received.clear();
    fire(EventLink{Op::In, &count, 0}, v);
    EXPECT_EQ(count.received.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(Form, AQuestionThatLoopsStopsAtTheDepthLimit) {
    Form form;
    auto& a = form.create<GetDataElement>("A");
    auto& b = form.create<GetDataElement>("B");
    form.link(read("A", "Source", "B", "Data"), 0);
    form.link(read("B", "Source", "A", "Data"), 1);
    std::string error;
    form.dispatch().setErrorHandler([&](const std::string& e) { error = e; });
    form.dispatch().setOn(true);

    // Starts as 5, so the Null expected below shows that the answer was cleared and not left
    // untouched.
    Value answer = Value::makeInteger(5);
    ask(DataLink{Getter::Data, &a, 0}, answer);
    EXPECT_TRUE(answer.is(Kind::Null));
    EXPECT_NE(error.find("nests deeper than 256 steps"), std::string::npos);
    (void)b;
}

// The two windows may share a name because they are in different forms. start turns on the switch
// of the window's own form, and requestClose turns it off again.
TEST(Form, TheMainWindowSwitchesItsOwnFormOnly) {
    Form first, second;
    auto& window = first.create<MainFormElement>("MainWindow");
    second.create<MainFormElement>("MainWindow");
    window.start();
    EXPECT_TRUE(first.dispatch().isOn());
    EXPECT_FALSE(second.dispatch().isOn());
    window.memoryControl().requestClose();
    EXPECT_FALSE(first.dispatch().isOn());
}
