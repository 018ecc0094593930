/*
 * Describes the calculator's network as two constant arrays: elements without a window, and links
 * that join them by name to each other and to the window's controls. An event link pushes a
 * trigger or value onward, while a data link lets an element fetch a value when it works. A press
 * of the calculate button runs through hubs to the area and the perimeter, which then multiply the
 * norm fields into quantities. Frame and distance choices rewrite norms ahead of that, so
 * quantities change only at the next press. Several paths need hub outputs to fire in number
 * order.
 */
#pragma once
// The rows of the network: every element without a window and every link of the calculator.
// A header so that the wiring check can read them while compiling (see control_table.cpp).

#include <array>
#include <cstdint>
#include <string_view>

#include "calculator/network_table.h"

namespace calculator::rows {

using scheme::ResultKind;
using Setting = CaseSetting::Kind;

// Operand 1's default matters where no data link reads Operand1: in the perimeter product it is
// the factor 2, and in the rounding elements the addend. The other math elements have Operand1
// read from another element and keep 0.0. An operand that no link reads and no default supplies
// has to come with the event that starts the element, as the area does for the sheet product.
constexpr ElementRow math(std::string_view name, ResultKind result, double operand1Default = 0.0) {
    return {name, ElementKind::Math, 0, operand1Default, result, {}, {}};
}
// Links may use the ports Out0 up to outputs - 1; the table check refuses Out3 of a three-output
// hub. An output left unlinked passes, as Out1 of AreaLadder7 does. A hub with several incoming
// links works as a merge: ExtensionMerge takes index 0 from the standard copy and index 1 from the
// reinforced one, and sends both to the same field.
constexpr ElementRow hub(std::string_view name, int outputs) { return {name, ElementKind::Hub, outputs}; }
// Used for width and length. Each has one data link to its edit field and is itself read by both
// the area product and the side sum, so the two branches take their dimensions from the same
// place.
constexpr ElementRow getData(std::string_view name) { return {name, ElementKind::GetData}; }
// A ReplaceElement with nothing to find: in this network it only copies a text.
constexpr ElementRow replace(std::string_view name) { return {name, ElementKind::Replace}; }
// The compare elements here are wired through NoMatchOut alone, so a match writes nothing.
// Distance pick 1 fails both tests: the spring hanger is written, then the direct one, which
// stays. Pick 2 fails only the null test, so the spring hanger stays. Pick 0 fails only the text
// test and gives the direct hanger.
constexpr ElementRow compare(std::string_view name, CaseSetting value) {
    return {name, ElementKind::Case, 0, 0.0, ResultKind::Real, value, {}};
}
// The real result and the empty case setting only fill the places before soundName, the last
// member of the row.
constexpr ElementRow sound(std::string_view name, std::string_view soundName) {
    return {name, ElementKind::Sound, 0, 0.0, ResultKind::Real, {}, soundName};
}

// What a compare element compares a list's picked index with, in the kind the table gives.
constexpr CaseSetting realCase(double r) { return {Setting::Real, 0, r, {}}; }
constexpr CaseSetting integerCase(std::int32_t i) { return {Setting::Integer, i, 0.0, {}}; }
// The text holds the index as digits, so "2" means item 2 and not an item's caption. Only a view
// is kept, so pass a literal or other text that lives as long as the row.
constexpr CaseSetting textCase(std::string_view s) { return {Setting::String, 0, 0.0, s}; }
// Differs from integerCase(0) in the kind alone, as both leave integer 0, real 0.0 and the text
// empty.
constexpr CaseSetting nullCase() { return {Setting::Null, 0, 0.0, {}}; }

// Operand 1 of the seven rounding elements, which add it to a norm product and give an Integer
// result. A product of 12.3 becomes 12.7, and one of 12.7 becomes 13.1, before the conversion to a
// whole number. The two screw rows and the dowel nail row have no such step; their products are
// Integer at once.
constexpr double kRoundingAddend = 0.4;
// Gives 2 * (width + length): for 5 by 4 the side sum is 9 and the perimeter product 18. No data
// link reads that element's Operand1, so this default is what counts.
constexpr double kPerimeterFactor = 2.0;
constexpr auto Real = ResultKind::Real;
constexpr auto Integer = ResultKind::Integer;

// The array's type and size are deduced from the entries, so each must be an ElementRow; a bare
// braced list would not do, which is why the message row names the type. Links refer to rows by
// name, so a renamed element needs its links changed too. Names have to be unique, also against
// the controls, because the table check takes the first match and looks through the controls
// before the elements.
inline constexpr std::array kElements = {
    // The calculation: area branch, perimeter branch, and the click sound
    getData("WidthSource"),
    getData("LengthSource"),
    hub("CalculateFanOut", 3),
    math("AreaProduct", Real),
    hub("AreaFanOut", 3),
    math("SideSum", Real),
    math("PerimeterProduct", Real, kPerimeterFactor),
    hub("PerimeterFanOut", 3),
    hub("AreaLadder1", 2),
    hub("AreaLadder2", 2),
    hub("AreaLadder3", 2),
    hub("AreaLadder4", 2),
    hub("AreaLadder5", 2),
    hub("AreaLadder6", 2),
    hub("AreaLadder7", 2),
    math("SheetProduct", Real),
    math("SheetRounding", Integer, kRoundingAddend),
    math("MainProfileProduct", Real),
    math("MainProfileRounding", Integer, kRoundingAddend),
    math("GuideProfileProduct", Real),
    math("GuideProfileRounding", Integer, kRoundingAddend),
    math("ExtensionProduct", Real),
    math("ExtensionRounding", Integer, kRoundingAddend),
    math("ConnectorProduct", Real),
    math("ConnectorRounding", Integer, kRoundingAddend),
    math("HangerProduct", Real),
    math("HangerRounding", Integer, kRoundingAddend),
    math("Screw25Product", Integer),
    math("Screw9Product", Integer),
    math("AnchorProduct", Real),
    math("AnchorRounding", Integer, kRoundingAddend),
    math("DowelNailProduct", Integer),

    // Frame norm sets
    hub("StandardSetFanOut", 5),
    hub("StandardSetFanOut2", 5),
    hub("ReinforcedSetFanOut", 5),
    hub("ReinforcedSetFanOut2", 5),
    replace("CopyStandardExtension"),
    replace("CopyStandardMainProfile"),
    replace("CopyStandardConnector"),
    replace("CopyStandardAnchorBase"),
    replace("CopyStandardScrew25"),
    replace("CopyStandardScrew9"),
    replace("CopyStandardHanger"),
    replace("CopyReinforcedExtension"),
    replace("CopyReinforcedMainProfile"),
    replace("CopyReinforcedConnector"),
    replace("CopyReinforcedAnchorBase"),
    replace("CopyReinforcedScrew25"),
    replace("CopyReinforcedScrew9"),
    replace("CopyReinforcedHanger"),
    hub("ExtensionMerge", 1),
    hub("MainProfileMerge", 1),
    hub("ConnectorMerge", 2),
    hub("AnchorBaseMerge", 1),
    hub("Screw25Merge", 1),
    hub("Screw9Merge", 1),
    hub("HangerMerge", 1),
    replace("AnchorReset"),
    math("FrameAnchorDivider", Real),

    // Base ceiling choices
    hub("MaterialFanOut", 3),
    // Each compare element tests for one item; where the pick is another, its NoMatchOut
    // writes a name (the later write, the second test's, is the one that stays).
    compare("MaterialIsConcrete", realCase(1.0)),  // item 1, "Бетон"
    compare("MaterialIsWood", integerCase(2)),     // item 2, "Дерево"
    replace("CopyWoodAnchor"),
    replace("CopyConcreteAnchor"),
    hub("AnchorNameMerge", 1),
    hub("DistanceFanOut", 4),
    compare("DistanceIsEmpty", nullCase()),   // item 0, the empty item (NULL reads as 0)
    compare("DistanceIsFar", textCase("2")),  // item 2, more than 120 mm
    replace("CopySpringHanger"),
    replace("CopyDirectHanger"),
    hub("HangerNameMerge", 1),
    math("AnchorDivider", Real),

    // Sounds and the information box
    sound("Wave0Sound", "WAVE0"),
    sound("Wave1Sound", "WAVE1"),
    sound("Wave2Sound", "WAVE2"),
    sound("Wave3Sound", "WAVE3"),
    sound("Wave4Sound", "WAVE4"),
    sound("Wave5Sound", "WAVE5"),
    sound("Wave6Sound", "WAVE6"),  // present, never triggered
    sound("Wave7Sound", "WAVE7"),
    ElementRow{"InfoMessage", ElementKind::Message},
};

// Event link: when from fires output, to receives the call named by input. Index travels with the
// row and tells a merge's senders apart, 0 for the standard copies and 1 for the reinforced ones.
// The table check looks at the names but not at index, so the number for a new sender has to be
// chosen with care.
constexpr LinkRow on(std::string_view from, std::string_view output, std::string_view to, std::string_view input,
                     std::uint16_t index = 0) {
    return {false, from, output, to, input, index};
}
// Data link, written from the reader's side: the element from fills its data point by calling
// getter on source, so the value flows against the order of the arguments. AreaProduct takes
// Operand1 from WidthSource through Data, and WidthSource in turn takes its text from WidthEdit
// through TextValue. A list's picked index needs ItemIndex instead of the default.
constexpr LinkRow read(std::string_view from, std::string_view point, std::string_view source,
                       std::string_view getter = "TextValue") {
    return {true, from, point, source, getter, 0};
}

// An output or data point may occur only once, so sending an event to several places takes a hub,
// and the eight area products need a chain of them. Output order matters in the frame sets. The
// connector copy on Out2 also resets AnchorNorm, and only then does Out3 lead to the anchor base
// and, last, to FrameAnchorDivider, which reads the new base. With base 1.2 and distance item 2 it
// writes 0.6. Dividing before the reset would lose that value, and dividing before the base copy
// would use the old frame's norm.
inline constexpr std::array kLinks = {
    // Start-up and closing
    on("MainWindow", "CreatedOut", "StandardFrameRadio", "Select"),
    on("ExitButton", "ClickOut", "MainWindow", "Close", 3),

    // A press of the calculate button
    on("CalculateButton", "ClickOut", "CalculateFanOut", "In"),
    on("CalculateFanOut", "Out0", "AreaProduct", "Multiply"),
    on("CalculateFanOut", "Out1", "SideSum", "Add"),
    on("CalculateFanOut", "Out2", "Wave1Sound", "Play"),
    read("WidthSource", "Source", "WidthEdit"),
    read("LengthSource", "Source", "LengthEdit"),

    // Area branch: area, then rows 1, 2, 4, 5, 9, 7, 8, 6
    read("AreaProduct", "Operand1", "WidthSource", "Data"),
    read("AreaProduct", "Operand2", "LengthSource", "Data"),
    on("AreaProduct", "ResultOut", "AreaFanOut", "In"),
    on("AreaFanOut", "Out0", "AreaValue", "PutText"),
    on("AreaFanOut", "Out1", "SheetProduct", "Multiply"),
    on("AreaFanOut", "Out2", "AreaLadder1", "In"),
    on("AreaLadder1", "Out0", "MainProfileProduct", "Multiply"),
    on("AreaLadder1", "Out1", "AreaLadder2", "In"),
    on("AreaLadder2", "Out0", "ExtensionProduct", "Multiply"),
    on("AreaLadder2", "Out1", "AreaLadder3", "In"),
    on("AreaLadder3", "Out0", "ConnectorProduct", "Multiply"),
    on("AreaLadder3", "Out1", "AreaLadder4", "In"),
    on("AreaLadder4", "Out0", "AnchorProduct", "Multiply"),
    on("AreaLadder4", "Out1", "AreaLadder5", "In"),
    on("AreaLadder5", "Out0", "Screw25Product", "Multiply"),
    on("AreaLadder5", "Out1", "AreaLadder6", "In"),
    on("AreaLadder6", "Out0", "Screw9Product", "Multiply"),
    on("AreaLadder6", "Out1", "AreaLadder7", "In"),
    on("AreaLadder7", "Out0", "HangerProduct", "Multiply"),

    // Perimeter branch: perimeter, then rows 3 and 10
    read("SideSum", "Operand1", "WidthSource", "Data"),
    read("SideSum", "Operand2", "LengthSource", "Data"),
    on("SideSum", "ResultOut", "PerimeterProduct", "Multiply"),
    on("PerimeterProduct", "ResultOut", "PerimeterFanOut", "In"),
    on("PerimeterFanOut", "Out0", "PerimeterValue", "PutText"),
    on("PerimeterFanOut", "Out1", "GuideProfileProduct", "Multiply"),
    on("PerimeterFanOut", "Out2", "DowelNailProduct", "Multiply"),

    // Material chains: norm product, then the 0.4 rounding where the row has it
    read("SheetProduct", "Operand1", "SheetNorm"),
    on("SheetProduct", "ResultOut", "SheetRounding", "Add"),
    on("SheetRounding", "ResultOut", "SheetQty", "PutText"),
    read("MainProfileProduct", "Operand1", "MainProfileNorm"),
    on("MainProfileProduct", "ResultOut", "MainProfileRounding", "Add"),
    on("MainProfileRounding", "ResultOut", "MainProfileQty", "PutText"),
    read("GuideProfileProduct", "Operand1", "GuideProfileNorm"),
    on("GuideProfileProduct", "ResultOut", "GuideProfileRounding", "Add"),
    on("GuideProfileRounding", "ResultOut", "GuideProfileQty", "PutText"),
    read("ExtensionProduct", "Operand1", "ExtensionNorm"),
    on("ExtensionProduct", "ResultOut", "ExtensionRounding", "Add"),
    on("ExtensionRounding", "ResultOut", "ExtensionQty", "PutText"),
    read("ConnectorProduct", "Operand1", "ConnectorNorm"),
    on("ConnectorProduct", "ResultOut", "ConnectorRounding", "Add"),
    on("ConnectorRounding", "ResultOut", "ConnectorQty", "PutText"),
    read("HangerProduct", "Operand1", "HangerNorm"),
    on("HangerProduct", "ResultOut", "HangerRounding", "Add"),
    on("HangerRounding", "ResultOut", "HangerQty", "PutText"),
    read("Screw25Product", "Operand1", "Screw25Norm"),
    on("Screw25Product", "ResultOut", "Screw25Qty", "PutText"),
    read("Screw9Product", "Operand1", "Screw9Norm"),
    on("Screw9Product", "ResultOut", "Screw9Qty", "PutText"),
    read("AnchorProduct", "Operand1", "AnchorNorm"),
    on("AnchorProduct", "ResultOut", "AnchorRounding", "Add"),
    on("AnchorRounding", "ResultOut", "AnchorQty", "PutText"),
    read("DowelNailProduct", "Operand1", "DowelNailNorm"),
    on("DowelNailProduct", "ResultOut", "DowelNailQty", "PutText"),

    // Typing in the dimension fields
    on("LengthEdit", "ChangedOut", "Wave0Sound", "Play"),
    on("WidthEdit", "ChangedOut", "Wave2Sound", "Play"),

    // Standard frame: copy the set, reset the anchor norm, then the sound
    on("StandardFrameRadio", "SelectedOut", "StandardSetFanOut", "In"),
    on("StandardSetFanOut", "Out0", "CopyStandardExtension", "Replace"),
    on("StandardSetFanOut", "Out1", "CopyStandardMainProfile", "Replace"),
    on("StandardSetFanOut", "Out2", "CopyStandardConnector", "Replace"),
    on("StandardSetFanOut", "Out3", "StandardSetFanOut2", "In"),
    on("StandardSetFanOut", "Out4", "Wave3Sound", "Play"),
    on("StandardSetFanOut2", "Out0", "CopyStandardAnchorBase", "Replace"),
    on("StandardSetFanOut2", "Out1", "CopyStandardScrew25", "Replace"),
    on("StandardSetFanOut2", "Out2", "CopyStandardScrew9", "Replace"),
    on("StandardSetFanOut2", "Out3", "CopyStandardHanger", "Replace"),
    on("StandardSetFanOut2", "Out4", "FrameAnchorDivider", "Divide"),
    read("CopyStandardExtension", "SourceText", "StandardExtensionNorm"),
    read("CopyStandardMainProfile", "SourceText", "StandardMainProfileNorm"),
    read("CopyStandardConnector", "SourceText", "StandardConnectorNorm"),
    read("CopyStandardAnchorBase", "SourceText", "StandardAnchorBaseNorm"),
    read("CopyStandardScrew25", "SourceText", "StandardScrew25Norm"),
    read("CopyStandardScrew9", "SourceText", "StandardScrew9Norm"),
    read("CopyStandardHanger", "SourceText", "StandardHangerNorm"),
    on("CopyStandardExtension", "ReplacedOut", "ExtensionMerge", "In", 0),
    on("CopyStandardMainProfile", "ReplacedOut", "MainProfileMerge", "In", 0),
    on("CopyStandardConnector", "ReplacedOut", "ConnectorMerge", "In", 0),
    on("CopyStandardAnchorBase", "ReplacedOut", "AnchorBaseMerge", "In", 0),
    on("CopyStandardScrew25", "ReplacedOut", "Screw25Merge", "In", 0),
    on("CopyStandardScrew9", "ReplacedOut", "Screw9Merge", "In", 0),
    on("CopyStandardHanger", "ReplacedOut", "HangerMerge", "In", 0),

    // Reinforced frame: the same shape with its own holders
    on("ReinforcedFrameRadio", "SelectedOut", "ReinforcedSetFanOut", "In"),
    on("ReinforcedSetFanOut", "Out0", "CopyReinforcedExtension", "Replace"),
    on("ReinforcedSetFanOut", "Out1", "CopyReinforcedMainProfile", "Replace"),
    on("ReinforcedSetFanOut", "Out2", "CopyReinforcedConnector", "Replace"),
    on("ReinforcedSetFanOut", "Out3", "ReinforcedSetFanOut2", "In"),
    on("ReinforcedSetFanOut", "Out4", "Wave4Sound", "Play"),
    on("ReinforcedSetFanOut2", "Out0", "CopyReinforcedAnchorBase", "Replace"),
    on("ReinforcedSetFanOut2", "Out1", "CopyReinforcedScrew25", "Replace"),
    on("ReinforcedSetFanOut2", "Out2", "CopyReinforcedScrew9", "Replace"),
    on("ReinforcedSetFanOut2", "Out3", "CopyReinforcedHanger", "Replace"),
    on("ReinforcedSetFanOut2", "Out4", "FrameAnchorDivider", "Divide"),
    read("CopyReinforcedExtension", "SourceText", "ReinforcedExtensionNorm"),
    read("CopyReinforcedMainProfile", "SourceText", "ReinforcedMainProfileNorm"),
    read("CopyReinforcedConnector", "SourceText", "ReinforcedConnectorNorm"),
    read("CopyReinforcedAnchorBase", "SourceText", "ReinforcedAnchorBaseNorm"),
    read("CopyReinforcedScrew25", "SourceText", "ReinforcedScrew25Norm"),
    read("CopyReinforcedScrew9", "SourceText", "ReinforcedScrew9Norm"),
    read("CopyReinforcedHanger", "SourceText", "ReinforcedHangerNorm"),
    on("CopyReinforcedExtension", "ReplacedOut", "ExtensionMerge", "In", 1),
    on("CopyReinforcedMainProfile", "ReplacedOut", "MainProfileMerge", "In", 1),
    on("CopyReinforcedConnector", "ReplacedOut", "ConnectorMerge", "In", 1),
    on("CopyReinforcedAnchorBase", "ReplacedOut", "AnchorBaseMerge", "In", 1),
    on("CopyReinforcedScrew25", "ReplacedOut", "Screw25Merge", "In", 1),
    on("CopyReinforcedScrew9", "ReplacedOut", "Screw9Merge", "In", 1),
    on("CopyReinforcedHanger", "ReplacedOut", "HangerMerge", "In", 1),

    // The merges write the norm fields; the connector's also resets the anchor norm quietly
    on("ExtensionMerge", "Out0", "ExtensionNorm", "PutText"),
    on("MainProfileMerge", "Out0", "MainProfileNorm", "PutText"),
    on("ConnectorMerge", "Out0", "ConnectorNorm", "PutText"),
    on("ConnectorMerge", "Out1", "AnchorReset", "Replace"),
    read("AnchorReset", "SourceText", "ZeroNormText"),
    on("AnchorReset", "ReplacedOut", "AnchorNorm", "PutTextQuiet"),
    on("AnchorBaseMerge", "Out0", "AnchorBaseNorm", "PutText"),
    on("Screw25Merge", "Out0", "Screw25Norm", "PutText"),
    on("Screw9Merge", "Out0", "Screw9Norm", "PutText"),
    on("HangerMerge", "Out0", "HangerNorm", "PutText"),
    // A distance already chosen keeps its anchor norm, recomputed for the new frame's base;
    // with the empty distance item the division by zero leaves the reset "0.00".
    read("FrameAnchorDivider", "Operand1", "AnchorBaseNorm"),
    read("FrameAnchorDivider", "Operand2", "DistanceCombo", "ItemIndex"),
    on("FrameAnchorDivider", "ResultOut", "AnchorNorm", "PutText"),

    // Base material: name the anchor, then the sound
    on("BaseMaterialCombo", "ChangedOut", "MaterialFanOut", "In"),
    on("MaterialFanOut", "Out0", "MaterialIsConcrete", "Compare"),
    on("MaterialFanOut", "Out1", "MaterialIsWood", "Compare"),
    on("MaterialFanOut", "Out2", "Wave7Sound", "Play"),
    on("MaterialIsConcrete", "NoMatchOut", "CopyWoodAnchor", "Replace"),
    on("MaterialIsWood", "NoMatchOut", "CopyConcreteAnchor", "Replace"),
    read("CopyWoodAnchor", "SourceText", "WoodAnchorText"),
    read("CopyConcreteAnchor", "SourceText", "ConcreteAnchorText"),
    on("CopyWoodAnchor", "ReplacedOut", "AnchorNameMerge", "In", 0),
    on("CopyConcreteAnchor", "ReplacedOut", "AnchorNameMerge", "In", 1),
    on("AnchorNameMerge", "Out0", "AnchorName", "PutText"),

    // Distance: name the hanger, the sound, then divide the anchor base norm by the index
    on("DistanceCombo", "ChangedOut", "DistanceFanOut", "In"),
    on("DistanceFanOut", "Out0", "DistanceIsEmpty", "Compare"),
    on("DistanceFanOut", "Out1", "DistanceIsFar", "Compare"),
    on("DistanceFanOut", "Out2", "Wave5Sound", "Play"),
    on("DistanceFanOut", "Out3", "AnchorDivider", "Divide"),
    on("DistanceIsEmpty", "NoMatchOut", "CopySpringHanger", "Replace"),
    on("DistanceIsFar", "NoMatchOut", "CopyDirectHanger", "Replace"),
    read("CopySpringHanger", "SourceText", "SpringHangerText"),
    read("CopyDirectHanger", "SourceText", "DirectHangerText"),
    on("CopySpringHanger", "ReplacedOut", "HangerNameMerge", "In", 0),
    on("CopyDirectHanger", "ReplacedOut", "HangerNameMerge", "In", 1),
    on("HangerNameMerge", "Out0", "HangerName", "PutText"),
    read("AnchorDivider", "Operand1", "AnchorBaseNorm"),
    on("AnchorDivider", "ResultOut", "AnchorNorm", "PutText"),

    // The information box
    on("InfoButton", "ClickOut", "InfoMessage", "Show"),
};

}  // namespace calculator::rows
