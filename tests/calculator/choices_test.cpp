/*
 * Checks how the form reacts to choices: the two frame radio buttons, the base material and
 * distance lists, and the start-up that applies the standard frame. A frame choice loads a set of
 * norms, while a distance choice names the hanger and derives the anchor norm from the frame's
 * base norm, so the order of the user's choices matters. List changes travel through a message
 * loop, whereas radio clicks act at once. Sound callbacks record the fields in mid-action and so
 * pin the order of writes. The remaining tests cover item splitting, closing, the info box, typing
 * sounds and the built network.
 */
#include <gtest/gtest.h>

#include "calculator/control_table.h"
#include "calculator/network_table.h"
#include "form_harness.h"

using namespace calculator::testing;
using Texts = std::vector<std::string>;

namespace {
// The ten norms in the order h.norms() returns them. The ninth is the anchor norm, which a frame
// choice resets to "0.00" and which gets a real value only through a distance.
const Texts kStandardColumn = {"0.34", "1.0", "0.34", "0.2", "1.7", "0.7", "23", "17", "0.00", "2.1"};
// Differs from the standard set in six rows. The sheet, guide profile and dowel nail norms are
// equal in both because a frame choice does not write them.
const Texts kReinforcedColumn = {"0.34", "1.5", "0.34", "0.4", "3.4", "1.4", "27", "32", "0.00", "2.1"};
}  // namespace

TEST(StartUp, TheStandardSetIsLoadedBeforeTheWindowIsShown) {
    Harness h;
    EXPECT_TRUE(h.sounds.played.empty());  // nothing plays while the network is built
    // Before start() the fields hold only what building the network left in them: "0.00" in one
    // norm and nothing in the anchor norm. The standard values asserted further down therefore
    // come from start() itself.
    EXPECT_EQ(h.field("MainProfileNorm"), "0.00");
    EXPECT_EQ(h.field("AnchorNorm"), "");
    bool shownWithStandardSet = false;
    // The flag becomes true only if a sound plays while the window is still hidden, so it fails
    // both when the window is shown first and when no sound comes at all.
    h.sounds.onPlay = [&](const std::string&) { shownWithStandardSet = !h.form.mainWindow().memoryControl().shown(); };
    h.start();
    EXPECT_TRUE(shownWithStandardSet);  // the sound came before the window was shown
    EXPECT_TRUE(h.form.mainWindow().memoryControl().shown());
    EXPECT_EQ(h.sounds.played, Texts{"WAVE3"});
    EXPECT_EQ(h.norms(), kStandardColumn);
    EXPECT_EQ(h.field("AnchorBaseNorm"), "1.4");
    EXPECT_TRUE(h.form.radio("StandardFrameRadio").checked());
    EXPECT_FALSE(h.form.radio("ReinforcedFrameRadio").checked());
    EXPECT_EQ(h.form.combo("BaseMaterialCombo").control().currentIndex(), 0);
    EXPECT_EQ(h.form.combo("DistanceCombo").control().currentIndex(), 0);
    EXPECT_EQ(h.label("AnchorName"), "-");
    EXPECT_EQ(h.label("HangerName"), "-");
    EXPECT_EQ(h.label("SheetQty"), "-");
    EXPECT_EQ(h.label("AreaValue"), "-");
    h.start();  // starts once only
    // The list still holds the one sound, so the second start() did not load the standard set
    // again, which would also have wiped norms typed by the user.
    EXPECT_EQ(h.sounds.played, Texts{"WAVE3"});
}

TEST(FrameChoice, EachClickLoadsItsSetAndPlaysItsSound) {
    Harness h;
    h.start();
    std::vector<Texts> writes;  // the norm column at the sound
    h.sounds.onPlay = [&](const std::string&) { writes.push_back(h.norms()); };
    h.clickRadio("ReinforcedFrameRadio");
    EXPECT_EQ(h.norms(), kReinforcedColumn);
    EXPECT_EQ(h.field("AnchorBaseNorm"), "2.8");
    EXPECT_TRUE(h.form.radio("ReinforcedFrameRadio").checked());
    EXPECT_FALSE(h.form.radio("StandardFrameRadio").checked());
    // A typed norm in a row that belongs to the set; the next frame choice must overwrite it, and
    // the "17" of the standard column shows that it does.
    h.type("Screw9Norm", "5");
    h.clickRadio("StandardFrameRadio");
    h.clickRadio("StandardFrameRadio");  // the checked one again reloads and plays again
    EXPECT_EQ(h.norms(), kStandardColumn);
    EXPECT_EQ(h.sounds.played, (Texts{"WAVE3", "WAVE4", "WAVE3", "WAVE3"}));
    // The callback was installed after start(), so it saw three sounds, while the full list also
    // holds the start-up one and has four.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0], kReinforcedColumn);
}

// The sheet, guide profile and dowel nail norms belong to the user and keep their typed values
// through both frame choices. The hanger norm is part of the set, so the typed 9 gives way to 0.7.
TEST(FrameChoice, UserNormsOfTheFreeRowsSurviveAndTheOthersAreOverwritten) {
    Harness h;
    h.start();
    h.paste("SheetNorm", "0.5");
    h.paste("GuideProfileNorm", "1");
    h.paste("DowelNailNorm", "3");
    h.paste("HangerNorm", "9");
    h.clickRadio("ReinforcedFrameRadio");
    h.clickRadio("StandardFrameRadio");
    EXPECT_EQ(h.field("SheetNorm"), "0.5");
    EXPECT_EQ(h.field("GuideProfileNorm"), "1");
    EXPECT_EQ(h.field("DowelNailNorm"), "3");
    EXPECT_EQ(h.field("HangerNorm"), "0.7");
}

TEST(FrameChoice, TheAnchorResetIsQuiet) {
    Harness h;
    h.start();
    h.choose("DistanceCombo", 2);
    // The anchor norm is the frame's base norm divided by the index of the distance: 1.4 / 2 =
    // 0.7.
    EXPECT_EQ(h.field("AnchorNorm"), "0.7");
    // Index 0 would divide by zero, so no new anchor norm is computed, either now or after the
    // frame choice. That leaves the frame's own reset to "0.00" visible in the field.
    h.choose("DistanceCombo", 0);  // with the empty item shown the frame's reset stays
    h.clickRadio("ReinforcedFrameRadio");
    EXPECT_EQ(h.field("AnchorNorm"), "0.00");
    // "0.00" was not read: a failing keystroke puts back the last text read, "0.7".
    auto& control = h.form.edit("AnchorNorm").memoryControl();
    // The caret goes behind the four characters of "0.00", so the keystroke makes "0.00x", which
    // cannot be read as a number. The field falls back to the last text it did read, and the quiet
    // reset never became that text.
    control.setCaret(4);
    control.type('x');
    EXPECT_EQ(h.field("AnchorNorm"), "0.7");
}

TEST(BaseChoices, SequencesOfChoices) {
    // One user action and what the form must show right after it. An anchor or hanger name of "-"
    // means that no choice has set it yet.
    struct Step {
        enum { Frame, Material, Distance } what;
        int choice;  // item index, or 0 standard / 1 reinforced
        std::string anchorName, hangerName, anchorNorm;
        std::string sound;
    };
    // The anchor norms follow base norm / distance index, with a base of 1.4 for the standard and
    // 2.8 for the reinforced frame. In the first sequence this gives 1.4 / 2 = 0.7, 2.8 / 2 = 1.4,
    // 2.8 / 1 = 2.8 and 1.4 / 1 = 1.4. Index 0 still names a hanger but leaves the norm as it was,
    // and the material touches only the anchor's name.
    const std::vector<std::vector<Step>> sequences = {
        {
            // A frame choice after the distance keeps the distance's anchor norm for the new frame.
            {Step::Distance, 2, "-", "Подвес пружинный с тягой", "0.7", "WAVE5"},
            {Step::Frame, 1, "-", "Подвес пружинный с тягой", "1.4", "WAVE4"},
            {Step::Distance, 1, "-", "Подвес прямой", "2.8", "WAVE5"},
            {Step::Frame, 0, "-", "Подвес прямой", "1.4", "WAVE3"},
            {Step::Frame, 0, "-", "Подвес прямой", "1.4", "WAVE3"},
        },
        {
            {Step::Distance, 2, "-", "Подвес пружинный с тягой", "0.7", "WAVE5"},
            {Step::Distance, 0, "-", "Подвес прямой", "0.7", "WAVE5"},  // division by zero: kept
        },
        {
            {Step::Material, 2, "Саморез 55 мм.", "-", "0.00", "WAVE7"},
            {Step::Material, 0, "Дюбель металлический SMG 6/25", "-", "0.00", "WAVE7"},
            {Step::Material, 1, "Дюбель металлический SMG 6/25", "-", "0.00", "WAVE7"},
        },
        {
            {Step::Frame, 1, "-", "-", "0.00", "WAVE4"},
            {Step::Distance, 2, "-", "Подвес пружинный с тягой", "1.4", "WAVE5"},
            {Step::Material, 2, "Саморез 55 мм.", "Подвес пружинный с тягой", "1.4", "WAVE7"},
        },
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        // One harness serves a whole sequence, because each step's result depends on the steps
        // before it; the next sequence starts afresh.
        Harness h;
        h.start();
        for (std::size_t i = 0; i < sequences[s].size(); ++i) {
            const Step& step = sequences[s][i];
            SCOPED_TRACE("sequence " + std::to_string(s) + " step " + std::to_string(i));
            // Cleared before every step, so the check below demands exactly one sound and the
            // right one for that action.
            h.sounds.played.clear();
            if (step.what == Step::Frame) {
                h.clickRadio(step.choice ? "ReinforcedFrameRadio" : "StandardFrameRadio");
            } else {
                h.choose(step.what == Step::Material ? "BaseMaterialCombo" : "DistanceCombo", step.choice);
            }
            EXPECT_EQ(h.label("AnchorName"), step.anchorName);
            EXPECT_EQ(h.label("HangerName"), step.hangerName);
            EXPECT_EQ(h.field("AnchorNorm"), step.anchorNorm);
            EXPECT_EQ(h.sounds.played, Texts{step.sound});
        }
    }
}

TEST(BaseChoices, GoingBackToTheFrameStillCountsTheAnchors) {
    Harness h;
    h.start();
    h.paste("LengthEdit", "5");
    h.paste("WidthEdit", "4");
    h.choose("DistanceCombo", 2);
    std::string anchorAtSound;
    // The frame choice first resets the anchor norm to "0.00" and then works it out again for the
    // distance still selected, 2.8 / 2 = 1.4. Reading the field at the sound shows that both
    // writes come before it.
    h.sounds.onPlay = [&](const std::string&) { anchorAtSound = h.field("AnchorNorm"); };
    h.clickRadio("ReinforcedFrameRadio");
    EXPECT_EQ(anchorAtSound, "1.4");  // written before the frame's sound
    h.press();
    EXPECT_EQ(h.label("AnchorQty"), "28");  // 1.4 x 20 m², not 0
}

TEST(BaseChoices, TheDistanceSoundComesAfterTheNameAndBeforeTheAnchorNorm) {
    Harness h;
    h.start();
    std::string hangerAtSound, anchorAtSound;
    h.sounds.onPlay = [&](const std::string&) {
        hangerAtSound = h.label("HangerName");
        anchorAtSound = h.field("AnchorNorm");
    };
    h.choose("DistanceCombo", 2);
    EXPECT_EQ(hangerAtSound, "Подвес пружинный с тягой");
    // The norm is still the frame's reset value when the distance sound plays, and 0.7 is written
    // afterwards. A frame choice does it the other way round, with the new anchor norm in place
    // before its sound, so the two orders must not be merged.
    EXPECT_EQ(anchorAtSound, "0.00");
    EXPECT_EQ(h.field("AnchorNorm"), "0.7");
}

TEST(BaseChoices, AListChangeIsDeliveredLaterWithTheIndexSelectedThen) {
    Harness h;
    h.start();
    // The list is driven directly because h.choose() returns with the change already delivered.
    // Here the two picks have to wait in the loop together.
    auto& list = h.form.combo("DistanceCombo").memoryControl();
    list.choose(1);
    list.choose(2);
    EXPECT_EQ(h.label("HangerName"), "-");  // nothing until the loop runs
    h.sounds.played.clear();
    // Two picks make two deliveries; they are not merged into one. Both read the index at delivery
    // time, so the first pick's index 1 is never acted on and the sound still plays twice.
    EXPECT_EQ(h.loop.runPending(), 2);
    EXPECT_EQ(h.label("HangerName"), "Подвес пружинный с тягой");
    EXPECT_EQ(h.sounds.played, (Texts{"WAVE5", "WAVE5"}));
    list.choose(2);  // the item shown, picked again, is reported too
    EXPECT_EQ(h.loop.runPending(), 1);
    EXPECT_EQ(h.sounds.played, (Texts{"WAVE5", "WAVE5", "WAVE5"}));
}

TEST(BaseChoices, PickingTheItemShownAgainRedoesItsConsequences) {
    Harness h;
    h.start();
    // The empty items shown at start-up: the material names an anchor, the distance a hanger.
    h.choose("BaseMaterialCombo", 0);
    // Index 0 is already selected, yet the pick counts as a choice and sets the name. A check for
    // an unchanged index would leave the label at "-".
    h.choose("DistanceCombo", 0);
    EXPECT_EQ(h.label("AnchorName"), "Дюбель металлический SMG 6/25");
    EXPECT_EQ(h.label("HangerName"), "Подвес прямой");
    EXPECT_EQ(h.sounds.played, (Texts{"WAVE3", "WAVE7", "WAVE5"}));
    // The far distance, the reinforced frame, the far distance again: the anchor norm is
    // computed for the new frame and the calculation buys anchors.
    h.choose("DistanceCombo", 2);
    h.clickRadio("ReinforcedFrameRadio");
    h.choose("DistanceCombo", 2);
    // The reinforced base norm of 2.8 divided by 2. Picking the same distance again after the
    // frame choice must come to this value, not to the 0.7 of the earlier frame.
    EXPECT_EQ(h.field("AnchorNorm"), "1.4");
    h.paste("LengthEdit", "5");
    h.paste("WidthEdit", "4");
    h.press();
    // 1.4 x 20 m² = 28, so the recomputed norm really reaches the calculation and is not just
    // shown in the field.
    EXPECT_EQ(h.label("AnchorQty"), "28");
    // A norm typed over the computed one gives way to a pick of the item shown.
    h.paste("AnchorNorm", "0");
    h.choose("DistanceCombo", 2);
    EXPECT_EQ(h.field("AnchorNorm"), "1.4");
}

TEST(Controls, ListItemsAreSplitFromTheItemText) {
    Harness h;
    // The items are there without start(), as they are filled while the network is built. They are
    // held in CP1251 with their leading and trailing spaces, so the expected texts are converted
    // and not trimmed.
    EXPECT_EQ(h.form.combo("BaseMaterialCombo").memoryControl().items(),
              (Texts{"", scheme::utf8ToCp1251(" Бетон"), scheme::utf8ToCp1251(" Дерево")}));
    EXPECT_EQ(h.form.combo("DistanceCombo").memoryControl().items(),
              (Texts{"", scheme::utf8ToCp1251(" Меньше 120 мм. "), scheme::utf8ToCp1251(" Больше 120 мм. ")}));
    // A carriage return ends an item and takes a following line feed with it, while a line feed
    // alone is ordinary text. A break at the end adds no empty item, so "a\r\n" gives one item,
    // but a break at the start or a doubled one does: "\r" gives one empty item and "" gives none.
    struct Case {
        std::string text;
        Texts items;
    };
    // clang-format off
    const Case cases[] = {
        {"\r\na\r\nb", {"", "a", "b"}}, {"a\r\n", {"a"}}, {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb", {"a", "b"}},           {"a\nb", {"a\nb"}}, {"", {}}, {"\r", {""}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(scheme::splitItems(c.text), c.items);
}

TEST(Controls, RadioSelectWithZeroUnchecksWithoutAnEvent) {
    Harness h;
    h.start();
    h.sounds.played.clear();
    scheme::Value zero = scheme::Value::makeInteger(0);
    // The value goes straight to the element's input, as a message from the network would, and not
    // through a click. Unchecking this button does not check the other, so the pair may end with
    // neither selected, and no frame sound plays.
    h.form.radio("StandardFrameRadio").input(scheme::Op::Select, zero, 0);
    EXPECT_FALSE(h.form.radio("StandardFrameRadio").checked());
    EXPECT_FALSE(h.form.radio("ReinforcedFrameRadio").checked());
    EXPECT_TRUE(h.sounds.played.empty());
}

TEST(Lifecycle, TheExitButtonClosesAndNothingReactsAfterwards) {
    Harness h;
    h.start();
    h.form.button("ExitButton").click();
    EXPECT_TRUE(h.form.mainWindow().memoryControl().closed());
    EXPECT_FALSE(h.form.dispatch().isOn());
    h.sounds.played.clear();
    // The controls still exist after closing and still take input. With the dispatch switched off,
    // typing, pressing and choosing a frame set nothing in motion, so no sound plays and the area
    // keeps its initial "-".
    h.type("LengthEdit", "5");
    h.press();
    h.clickRadio("ReinforcedFrameRadio");
    EXPECT_TRUE(h.sounds.played.empty());
    EXPECT_EQ(h.label("AreaValue"), "-");
}

TEST(Lifecycle, TheInfoButtonShowsTheBox) {
    Harness h;
    h.start();
    h.form.button("InfoButton").click();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text, "info");
    // The caption is stored in CP1251 and is converted before the comparison; the box's text is
    // plain ASCII and needs no conversion.
    EXPECT_EQ(scheme::cp1251ToUtf8(h.boxes.shown[0].caption), "Потолок из гипсокартона с металлическим каркасом П113");
    EXPECT_EQ(h.boxes.shown[0].style, 64);
}

TEST(Lifecycle, TypingInTheDimensionsPlaysPerAcceptedChange) {
    Harness h;
    h.start();
    h.sounds.played.clear();
    h.type("LengthEdit", "12.5");
    h.type("WidthEdit", "1e3");
    h.type("LengthEdit", "x");
    // "12.5" is accepted at each of its four keystrokes. In "1e3" the text "1e" cannot be read and
    // is put back to "1", after which the 3 makes "13", so only two sounds come from three keys.
    // The refused "x" adds none.
    EXPECT_EQ(h.sounds.played, (Texts{"WAVE0", "WAVE0", "WAVE0", "WAVE0", "WAVE2", "WAVE2"}));
}

TEST(Network, EveryControlAndHintIsBuiltAndRegistered) {
    Harness h;
    const auto controls = calculator::controlTable();
    // The counts of controls, hints and tab stops are fixed here, so adding or removing a control
    // in the table means changing them as well.
    EXPECT_EQ(controls.size(), 89u);
    // The main window first, then every control in table order, then the rest.
    EXPECT_EQ(h.form.elements().front()->name(), "MainWindow");
    // Shifted by one because the main window is element 0. The creation order is part of what is
    // checked, not just the presence of the names.
    for (std::size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(h.form.elements()[i + 1]->name(), controls[i].name);
    EXPECT_EQ(h.form.elements().size(), 1 + controls.size() + calculator::elementTable().size());
    ASSERT_EQ(h.hints.hints.size(), 90u);
    EXPECT_EQ(scheme::cp1251ToUtf8(h.hints.hints[17].second),
              "ВНИМАНИЕ! Перед нажатием кнопки, ВСЕ окна ввода данных должны быть последовательно заполнены!");
    int tabStops = 0;
    for (const auto& c : controls) {
        if (c.tab) {
            ++tabStops;
            // A hidden control must not be a tab stop, or the focus could land on something the
            // user cannot see.
            EXPECT_FALSE(c.hidden);
        }
    }
    EXPECT_EQ(tabStops, 19);
}
