/*
 * Describes the calculator's controls as compile-time data: place, font, text, hint, tab number
 * and field mode, with the font records the rows refer to. Small constexpr builders fill in the
 * columns that are the same for a kind of row, and the finished array is checked against the
 * element and link rows while compiling. CalculatorForm walks the rows in order to create its
 * elements, so the order of rows is also the order of creation. Hidden rows have no place on the
 * screen but are elements that links can name.
 */
#include "calculator/control_table.h"

#include <array>

#include "calculator/network_rows.h"
#include "calculator/table_check.h"
#include "calculator/texts.h"

namespace calculator {

namespace {

// Red is the highest byte and blue the lowest, the reverse of a Windows COLORREF, so a value
// passed to such an interface needs its bytes swapped.
constexpr std::uint32_t kBlack = 0x000000, kNavy = 0x000080, kBlue = 0x0000FF, kRed = 0xFF0000;
// Only the two Verdana records take the Russian set; the others leave the choice to the default
// set.
constexpr std::uint8_t kDefaultSet = 1, kRussianSet = 204;

// Indexed by the numeric value of FontId, so a record's position is its key and must follow the
// enum's order. Moving a record gives its look to another font id without any compile error.
constexpr std::array<FontSpec, 11> kFonts = {{
    {"", 0, false, kBlack, kDefaultSet},               // None: the default font
    {"MS Sans Serif", 14, true, kNavy, kDefaultSet},   // Title
    {"MS Sans Serif", 14, true, kBlack, kDefaultSet},  // InfoButton
    {"MS Sans Serif", 10, true, kBlack, kDefaultSet},  // Window
    {"MS Sans Serif", 10, true, kNavy, kDefaultSet},   // MaterialName
    {"MS Sans Serif", 10, true, kBlue, kDefaultSet},   // Quantity
    {"MS Sans Serif", 10, true, kRed, kDefaultSet},    // ResultValue
    {"MS Sans Serif", 8, true, kBlack, kDefaultSet},   // PromptAndUnit
    {"MS Sans Serif", 8, false, kBlack, kDefaultSet},  // NormField
    {"Verdana", 10, true, kRed, kRussianSet},          // CalculateButton
    {"Verdana", 10, true, kBlack, kRussianSet},        // ExitButton
}};
// Compares the count only: ExitButton has the value 10, and 10 + 1 matches the 11 records. It
// relies on ExitButton being the last FontId, so a new id belongs before it, with its record
// inserted at the same index.
static_assert(kFonts.size() == static_cast<std::size_t>(FontId::ExitButton) + 1, "one record per FontId");

using F = FontId;
using K = ControlKind;
namespace t = texts;

// A visible label takes no part in tabbing and has no hint: its tab number is 0 and its hint is
// empty.
constexpr ControlRow label(std::string_view name, int x, int y, int w, int h, FontId font, std::string_view text) {
    return {name, K::Label, x, y, w, h, font, text, {}, 0, false, FieldMode::None, false};
}
// Differs from label() only in the last flag, which is true here. NormHeader is the one row built
// this way.
constexpr ControlRow fixedLabel(std::string_view name, int x, int y, int w, int h, FontId font, std::string_view text) {
    return {name, K::Label, x, y, w, h, font, text, {}, 0, false, FieldMode::None, true};
}
// A visible edit is always in Real mode, so buildControls gives it ReadMode::Real and what the
// user types goes through the number check. The initial text must suit that mode; an empty one is
// used for the length, the width and the anchor norm.
constexpr ControlRow edit(std::string_view name, int x, int y, int w, int h, FontId font, std::string_view text,
                          std::string_view hint, int tab) {
    return {name, K::Edit, x, y, w, h, font, text, hint, tab, false, FieldMode::Real, false};
}
// Serves radio buttons, combo boxes and push buttons, which have a hint and a tab number but no
// field mode. For a combo box the text is the whole item list, its items separated by CR LF.
constexpr ControlRow control(std::string_view name, ControlKind kind, int x, int y, int w, int h, FontId font,
                             std::string_view text, std::string_view hint, int tab) {
    return {name, kind, x, y, w, h, font, text, hint, tab, false, FieldMode::None, false};
}
// Zero geometry and the default font are placeholders here, as the hidden flag keeps the row off
// the screen. The text is what matters: it is kept for the network to read.
constexpr ControlRow hiddenLabel(std::string_view name, std::string_view text) {
    return {name, K::Label, 0, 0, 0, 0, F::None, text, {}, 0, true, FieldMode::None, false};
}
// Unlike a visible edit, a hidden one is in Text mode unless told otherwise.
// ReinforcedConnectorNorm is the only row that asks for Real.
constexpr ControlRow hiddenEdit(std::string_view name, std::string_view text, FieldMode mode = FieldMode::Text) {
    return {name, K::Edit, 0, 0, 0, 0, F::None, text, {}, 0, true, mode, false};
}

// One material row: name label, quantity label, norm field, unit label.
constexpr int kNameX = 45, kQtyX = 410, kNormX = 495, kUnitX = 545;

// Material rows are 20 pixels apart from y = 266, with the unit label 4 pixels lower: the anchor
// row has index 8, so it lies at 266 + 8 * 20 = 426 and its unit at 430. Tab numbers run from 1 to
// 19 down the screen and are independent of row order, which is why ConnectorNorm with 14 can
// stand before ExtensionNorm with 13. A new field in the middle means renumbering those after it.
constexpr std::array kControls = {
    // Heading and inputs
    label("TitleLabel", 70, 10, 589, 28, F::Title, t::Title),
    label("PromptLabel", 150, 45, 429, 17, F::PromptAndUnit, t::Prompt),
    label("LengthCaption", 45, 83, 70, 20, F::Window, t::LengthCaption),
    edit("LengthEdit", 317, 78, 55, 20, F::Window, "", t::LengthHint, 1),
    label("LengthUnitLabel", 381, 78, 18, 20, F::Window, t::Metres),
    label("WidthCaption", 45, 113, 81, 20, F::Window, t::WidthCaption),
    edit("WidthEdit", 317, 108, 55, 20, F::Window, "", t::WidthHint, 2),
    label("WidthUnitLabel", 381, 108, 18, 20, F::Window, t::Metres),
    label("FrameCaption", 45, 143, 200, 20, F::Window, t::FrameCaption),
    control("StandardFrameRadio", K::Radio, 317, 138, 110, 20, F::Window, t::StandardFrame, t::StandardFrameHint, 3),
    control("ReinforcedFrameRadio", K::Radio, 440, 138, 110, 20, F::Window, t::ReinforcedFrame, t::ReinforcedFrameHint,
            4),
    label("BaseMaterialCaption", 45, 173, 237, 20, F::Window, t::BaseMaterialCaption),
    control("BaseMaterialCombo", K::Combo, 317, 168, 147, 21, F::Window, t::BaseMaterialItems, t::BaseMaterialHint, 5),
    label("DistanceCaption", 45, 203, 272, 20, F::Window, t::DistanceCaption),
    control("DistanceCombo", K::Combo, 317, 198, 147, 21, F::Window, t::DistanceItems, t::DistanceHint, 6),

    // Push buttons
    control("InfoButton", K::Button, 650, 78, 70, 25, F::InfoButton, t::InfoCaption, t::InfoHint, 7),
    control("CalculateButton", K::Button, 650, 133, 70, 25, F::CalculateButton, t::CalculateCaption, t::CalculateHint,
            8),
    control("ExitButton", K::Button, 650, 490, 70, 25, F::ExitButton, t::ExitCaption, t::ExitHint, 9),

    // Material table headings
    label("MaterialHeader", 45, 240, 239, 20, F::Window, t::MaterialHeader),
    label("QuantityHeader", 315, 240, 132, 20, F::Window, t::QuantityHeader),
    fixedLabel("NormHeader", 495, 240, 148, 20, F::Window, t::NormHeader),

    // Material rows
    label("SheetName", kNameX, 266, 303, 20, F::MaterialName, t::Sheet),
    label("SheetQty", kQtyX, 266, 9, 20, F::Quantity, t::NotYet),
    edit("SheetNorm", kNormX, 266, 40, 20, F::NormField, "0.34", t::NormHint, 10),
    label("SheetUnit", kUnitX, 270, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("MainProfileName", kNameX, 286, 140, 20, F::MaterialName, t::MainProfile),
    label("MainProfileQty", kQtyX, 286, 9, 20, F::Quantity, t::NotYet),
    edit("MainProfileNorm", kNormX, 286, 40, 20, F::NormField, "0.00", t::NormHint, 11),
    label("MainProfileUnit", kUnitX, 290, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("GuideProfileName", kNameX, 306, 140, 20, F::MaterialName, t::GuideProfile),
    label("GuideProfileQty", kQtyX, 306, 9, 20, F::Quantity, t::NotYet),
    edit("GuideProfileNorm", kNormX, 306, 40, 20, F::NormField, "0.34", t::NormHint, 12),
    label("GuideProfileUnit", kUnitX, 310, 85, 17, F::PromptAndUnit, t::PerLinearMetre),

    label("ExtensionName", kNameX, 326, 241, 20, F::MaterialName, t::Extension),
    label("ExtensionQty", kQtyX, 326, 9, 20, F::Quantity, t::NotYet),
    label("ExtensionUnit", kUnitX, 330, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("ConnectorName", kNameX, 346, 303, 20, F::MaterialName, t::Connector),
    label("ConnectorQty", kQtyX, 346, 9, 20, F::Quantity, t::NotYet),
    edit("ConnectorNorm", kNormX, 345, 40, 20, F::NormField, "0.00", t::NormHint, 14),  // one pixel up, into row 4
    // Built after ConnectorNorm so that it lies on top of the one pixel row they share.
    edit("ExtensionNorm", kNormX, 326, 40, 20, F::NormField, "0.00", t::NormHint, 13),
    label("ConnectorUnit", kUnitX, 350, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("HangerName", kNameX, 366, 9, 20, F::MaterialName, t::NotYet),
    label("HangerQty", kQtyX, 366, 9, 20, F::Quantity, t::NotYet),
    edit("HangerNorm", kNormX, 366, 40, 20, F::NormField, "0.00", t::NormHint, 15),
    label("HangerUnit", kUnitX, 370, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("Screw25Name", kNameX, 386, 121, 20, F::MaterialName, t::Screw25),
    label("Screw25Qty", kQtyX, 386, 9, 20, F::Quantity, t::NotYet),
    edit("Screw25Norm", kNormX, 386, 40, 20, F::NormField, "0.00", t::NormHint, 16),
    label("Screw25Unit", kUnitX, 390, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("Screw9Name", kNameX, 406, 113, 20, F::MaterialName, t::Screw9),
    label("Screw9Qty", kQtyX, 406, 9, 20, F::Quantity, t::NotYet),
    edit("Screw9Norm", kNormX, 406, 40, 20, F::NormField, "0.00", t::NormHint, 17),
    label("Screw9Unit", kUnitX, 410, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("AnchorName", kNameX, 426, 9, 20, F::MaterialName, t::NotYet),
    label("AnchorQty", kQtyX, 426, 9, 20, F::Quantity, t::NotYet),
    edit("AnchorNorm", kNormX, 426, 40, 20, F::NormField, "", t::NormHint, 18),
    label("AnchorUnit", kUnitX, 430, 79, 17, F::PromptAndUnit, t::PerSquareMetre),

    label("DowelNailName", kNameX, 446, 260, 20, F::MaterialName, t::DowelNail),
    label("DowelNailQty", kQtyX, 446, 9, 20, F::Quantity, t::NotYet),
    edit("DowelNailNorm", kNormX, 446, 40, 20, F::NormField, "2.1", t::NormHint, 19),
    label("DowelNailUnit", kUnitX, 450, 85, 17, F::PromptAndUnit, t::PerLinearMetre),

    // Results
    label("AreaCaption", 45, 495, 77, 20, F::Window, t::AreaCaption),
    label("AreaValue", 132, 495, 9, 20, F::ResultValue, t::NotYet),
    label("AreaUnit", 220, 495, 39, 20, F::Window, t::AreaUnit),
    label("PerimeterCaption", 315, 495, 86, 20, F::Window, t::PerimeterCaption),
    label("PerimeterValue", 410, 495, 9, 20, F::ResultValue, t::NotYet),
    label("PerimeterUnit", 500, 495, 47, 20, F::Window, t::PerimeterUnit),

    // Hidden text holders
    hiddenLabel("ConcreteAnchorText", t::ConcreteAnchor),
    hiddenLabel("WoodAnchorText", t::WoodAnchor),
    hiddenLabel("DirectHangerText", t::DirectHanger),
    hiddenLabel("SpringHangerText", t::SpringHanger),
    hiddenEdit("AnchorBaseNorm", ""),
    hiddenEdit("ZeroNormText", "0.00"),
    hiddenEdit("RepeatCountA", "0"),
    hiddenEdit("RepeatCountB", "0"),
    hiddenEdit("StandardMainProfileNorm", "1.0"),
    hiddenEdit("ReinforcedMainProfileNorm", "1.5"),
    hiddenEdit("StandardExtensionNorm", "0.2"),
    hiddenEdit("ReinforcedExtensionNorm", "0.4"),
    hiddenEdit("StandardConnectorNorm", "1.7"),
    hiddenEdit("ReinforcedConnectorNorm", "3.4", FieldMode::Real),
    hiddenEdit("StandardHangerNorm", "0.7"),
    hiddenEdit("ReinforcedHangerNorm", "1.4"),
    hiddenEdit("StandardScrew25Norm", "23"),
    hiddenEdit("ReinforcedScrew25Norm", "27"),
    hiddenEdit("StandardScrew9Norm", "17"),
    hiddenEdit("ReinforcedScrew9Norm", "32"),
    hiddenEdit("StandardAnchorBaseNorm", "1.4"),
    hiddenEdit("ReinforcedAnchorBaseNorm", "2.8"),
};

// Every link of the network names elements these tables create and ports their kinds
// declare, each output and data point once. A failure shows the number of the first row that
// does not fit ("the comparison reduces to (N == ...)"); building the form names the fault.
constexpr std::size_t kFirstUnfitLink = firstUnfitLink(kControls, rows::kElements, rows::kLinks);
// Renaming or removing a row that a link still names stops the build here, so change the control
// and link rows together.
static_assert(kFirstUnfitLink == kEveryLinkFits);

}  // namespace

// The id is used as an index without a range check, so it must be one of the FontId values.
// FontId::None gives record 0, whose family name is empty and whose size is 0; callers must take
// that as the default font. The reference stays valid for the whole program.
const FontSpec& fontRecord(FontId id) { return kFonts[static_cast<std::size_t>(id)]; }

// The view covers hidden rows too, so code that places controls on the screen has to skip them, as
// their width and height are 0. It refers to static data and can be kept.
std::span<const ControlRow> controlTable() { return kControls; }

// Compares names exactly, case included, in a linear scan from the first row; if two rows shared a
// name, the earlier would be returned. The pointer refers to static data, so the caller never
// frees it.
const ControlRow* findControl(std::string_view name) {
    for (const ControlRow& c : kControls) {
        if (c.name == name) return &c;
    }
    // Reached for any name that is not a control row, such as MainWindow, which the form creates
    // itself, so callers must test the result.
    return nullptr;
}

}  // namespace calculator
