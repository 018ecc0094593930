/*
 * Drives the calculator's form on in-memory controls and checks what a press of the calculate
 * button writes: area, perimeter and ten quantities, compared as the exact texts shown. The tests
 * paste sizes into the fields, press, then read the labels back, so text conversion, arithmetic,
 * rounding and output are checked together. Sounds serve as a probe of order, since a callback on
 * a sound can record what the labels hold at that moment. The last test runs several calculators
 * at once to show that they share no state.
 */
#include <gtest/gtest.h>

#include "../scheme/x87_control.h"
#include "form_harness.h"

using namespace calculator::testing;
using Texts = std::vector<std::string>;

// Each case gets a fresh harness, so no text or norm leaks from one row to the next. Some counts
// add 0.4 before rounding and others round the bare product: 1.7 x 3 = 5.1 becomes 5.5 and gives
// 6, while 23 x 1.5 = 34.5 gives 34.
TEST(Calculation, ExamplesThroughTheNetwork) {
    struct Case {
        std::string length, width, area, perimeter;
        // The ten counts in the order h.quantities() returns them. The third and the last follow
        // the perimeter and the others the area, so "" x 4 still gives 3 and 17 with an area of 0.
        Texts quantities;
    };
    const Case cases[] = {
        {"5", "4", "20", "18", {"7", "20", "7", "4", "34", "14", "460", "340", "28", "38"}},
        {"4.2", "3.6", "15.12", "15.6", {"6", "16", "6", "3", "26", "11", "348", "257", "22", "33"}},
        // Ties go to the even neighbour: R(34.5) = 34, R(25.5) = 26, R(10.5) = 10.
        {"1", "1.5", "1.5", "5", {"1", "2", "2", "1", "3", "1", "34", "26", "2", "10"}},
        // Ties through the 0.4: 5.1 + 0.4 = 5.5 gives 6, 2.1 + 0.4 = 2.5 gives 2.
        {"1", "3", "3", "8", {"1", "3", "3", "1", "6", "2", "69", "51", "5", "17"}},
        {"", "4", "0", "8", {"0", "0", "3", "0", "0", "0", "0", "0", "0", "17"}},
        {"2.5", "0", "0", "5", {"0", "0", "2", "0", "0", "0", "0", "0", "0", "10"}},
        {"-5", "4", "-20", "-2", {"-6", "-20", "0", "-4", "-34", "-14", "-460", "-340", "-28", "-4"}},
        {"1e1", "0.5", "5", "21", {"2", "5", "8", "1", "9", "4", "115", "85", "7", "44"}},
        {"", "", "0", "0", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length + " x " + c.width);
        ExampleHarness h;
        h.paste("LengthEdit", c.length);
        h.paste("WidthEdit", c.width);
        h.press();
        EXPECT_EQ(h.label("AreaValue"), c.area);
        EXPECT_EQ(h.label("PerimeterValue"), c.perimeter);
        EXPECT_EQ(h.quantities(), c.quantities);
    }
}

TEST(Calculation, TheTextConversionDecidesARounding) {
    // 0.3 reads as 0.30000000000000004; times 7 and plus 0.4 it lands above 2.5.
    ExampleHarness h;
    h.paste("SheetNorm", "0.3");
    h.paste("LengthEdit", "7");
    h.paste("WidthEdit", "1");
    h.press();
    // An exact 2.5 would be a tie and go to the even 2, so "3" appears only if the tiny excess of
    // the converted 0.3 survives the multiplication and the addition.
    EXPECT_EQ(h.label("SheetQty"), "3");
}

TEST(Calculation, ANormOfZeroGivesZero) {
    ExampleHarness h;
    h.paste("HangerNorm", "0.00");
    h.paste("LengthEdit", "12.25");
    h.paste("WidthEdit", "7");
    h.press();
    // The area is 85.75, but with a zero norm only the added 0.4 is left, and that rounds to 0:
    // the allowance alone must never buy a piece.
    EXPECT_EQ(h.label("HangerQty"), "0");
}

TEST(Calculation, ACommaFailsAndThePerimeterReadsThePutBackText) {
    ExampleHarness h;
    h.paste("LengthEdit", "2");
    h.paste("WidthEdit", "4");
    // Put the comma text in without the field's change handling, as if it stood there.
    h.form.edit("LengthEdit").memoryControl().setText("2,5");
    h.press();
    // The area is worked out first, from "2,5", which does not convert, so it shows 0 and the
    // field goes back to "2". The perimeter then reads the restored text: 2 x (2 + 4) = 12.
    // Swapping the two calculations would change this result.
    EXPECT_EQ(h.label("AreaValue"), "0");
    EXPECT_EQ(h.label("PerimeterValue"), "12");
    EXPECT_EQ(h.field("LengthEdit"), "2");
}

TEST(Calculation, WritesEveryResultInOrderThenPlaysTheClick) {
    ExampleHarness h;
    h.paste("LengthEdit", "5");
    h.paste("WidthEdit", "4");
    // Pasting the sizes has already played sounds; they are dropped so that the list below holds
    // only what the press plays.
    h.sounds.played.clear();
    Texts seenAtSound;
    h.sounds.onPlay = [&](const std::string&) {
        seenAtSound = h.quantities();
        seenAtSound.push_back(h.label("AreaValue"));
        seenAtSound.push_back(h.label("PerimeterValue"));
    };
    h.press();
    EXPECT_EQ(h.sounds.played, Texts{"WAVE1"});
    // The snapshot was taken inside the sound callback, so it matches only if all twelve labels
    // were written before the sound began.
    EXPECT_EQ(seenAtSound, (Texts{"7", "20", "7", "4", "34", "14", "460", "340", "28", "38", "20", "18"}));
    // A second press with unchanged sizes must run in full again, sound included, and come to the
    // same area.
    h.press();
    EXPECT_EQ(h.sounds.played, (Texts{"WAVE1", "WAVE1"}));
    EXPECT_EQ(h.label("AreaValue"), "20");
}

TEST(Calculation, ResultsStayUntilTheNextPress) {
    ExampleHarness h;
    h.paste("LengthEdit", "5");
    h.paste("WidthEdit", "4");
    h.press();
    h.paste("LengthEdit", "6");
    h.clickRadio("ReinforcedFrameRadio");
    // Neither a new size nor a new frame may recalculate. With 6 x 4 and the reinforced norm of
    // 1.5, a recalculation would show an area of 24 and 36 main profiles instead of 20 and 20.
    EXPECT_EQ(h.label("AreaValue"), "20");
    EXPECT_EQ(h.label("MainProfileQty"), "20");
}

TEST(Calculation, HugeInputsShowWholeNumbersOrOverflowNeverAWrappedCount) {
    ExampleHarness h;
    h.paste("LengthEdit", "1e9");
    h.paste("WidthEdit", "10");
    h.press();
    EXPECT_EQ(h.label("AreaValue"), "10000000000");
    // The area of 10000000000 no longer fits in 32 bits, and 23 screws per square metre make it
    // 230000000000. Both must be written digit for digit, without an exponent.
    EXPECT_EQ(h.label("Screw25Qty"), "230000000000");
    h.paste("LengthEdit", "1e300");
    h.paste("WidthEdit", "1e300");
    h.press();
    // 1e300 x 1e300 is beyond the range of a double, so the label shows the overflow word, and a
    // count derived from that area shows it too.
    EXPECT_EQ(h.label("AreaValue"), "переполнение");
    EXPECT_EQ(h.label("SheetQty"), "переполнение");
}

#if defined(CEILCALC_TEST_X87_CONTROL)
TEST(Calculation, AnX87UnitLoweredBeforeStartUpChangesNoDigit) {
    // With a 53-bit significand, 13.2 x 2.5 m² would buy 57 connectors instead of 56: the
    // product 1.7 x 33 lands on the other side of 56.5.
    scheme::testing::LoweredX87 foreign(scheme::testing::kDoublePrecision);
    // The harness is created after the precision has been lowered, so the form is built, started
    // and used with the foreign setting already in place. The other order would not test start-up.
    Harness h;
    h.start();
    h.paste("LengthEdit", "13.2");
    h.paste("WidthEdit", "2.5");
    h.press();
    EXPECT_EQ(h.label("AreaValue"), "33");
    // 1.7 x 33 = 56.1, and with 0.4 added it sits right at the tie of 56.5, which goes to the even
    // 56. An error in the last bit of the product is enough to tip it to 57.
    EXPECT_EQ(h.label("ConnectorQty"), "56");
}
#endif

// Each calculator has its own dispatch switch: closing one leaves the other working.
TEST(Calculation, TwoCalculatorsSideBySide) {
    auto act = [](ExampleHarness& h, const char* length, const char* width) {
        h.paste("LengthEdit", length);
        h.paste("WidthEdit", width);
        h.press();
    };
    // Held by pointer so that it can be destroyed in the middle of the test while the second
    // calculator lives on.
    auto first = std::make_unique<ExampleHarness>();
    ExampleHarness second;
    act(*first, "5", "4");
    act(second, "4.2", "3.6");
    EXPECT_EQ(first->label("AreaValue"), "20");
    EXPECT_EQ(second.label("AreaValue"), "15.12");
    EXPECT_EQ(first->sounds.played.back(), "WAVE1");
    EXPECT_EQ(second.sounds.played.back(), "WAVE1");

    first->form.button("ExitButton").click();
    EXPECT_FALSE(first->form.dispatch().isOn());
    EXPECT_TRUE(second.form.dispatch().isOn());
    first.reset();  // and freed

    // The survivor answers exactly as a calculator alone does.
    ExampleHarness alone;
    // The survivor and a newly made calculator get the same actions. Equal norms and quantities
    // then show that neither the closed neighbour nor the survivor's earlier 4.2 x 3.6 run left a
    // trace.
    for (ExampleHarness* h : {&second, &alone}) {
        h->clickRadio("ReinforcedFrameRadio");
        act(*h, "10", "3.6");
    }
    EXPECT_EQ(second.label("AreaValue"), "36");
    EXPECT_EQ(second.norms(), alone.norms());
    EXPECT_EQ(second.quantities(), alone.quantities());
    EXPECT_EQ(second.sounds.played.back(), "WAVE1");
}
