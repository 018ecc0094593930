/*
 * Reads the window's current texts back as UTF-8 strings. A fixed table names the four controls of
 * a material row, and the snapshot looks them up on the form by name, so it holds whatever they
 * show at that moment, calculated or not.
 */
#include "calculator/results.h"

#include "scheme/cp1251.h"

namespace calculator {

namespace {

// An index here is the same index in Snapshot::rows, so both arrays must keep one length.
constexpr std::array<MaterialRow, 10> kRows = {{
    {"SheetName", "SheetQty", "SheetNorm", "SheetUnit"},
    {"MainProfileName", "MainProfileQty", "MainProfileNorm", "MainProfileUnit"},
    {"GuideProfileName", "GuideProfileQty", "GuideProfileNorm", "GuideProfileUnit"},
    {"ExtensionName", "ExtensionQty", "ExtensionNorm", "ExtensionUnit"},
    {"ConnectorName", "ConnectorQty", "ConnectorNorm", "ConnectorUnit"},
    {"HangerName", "HangerQty", "HangerNorm", "HangerUnit"},
    {"Screw25Name", "Screw25Qty", "Screw25Norm", "Screw25Unit"},
    {"Screw9Name", "Screw9Qty", "Screw9Norm", "Screw9Unit"},
    {"AnchorName", "AnchorQty", "AnchorNorm", "AnchorUnit"},
    {"DowelNailName", "DowelNailQty", "DowelNailNorm", "DowelNailUnit"},
}};

}  // namespace

std::span<const MaterialRow> materialRows() { return kRows; }

Snapshot snapshot(const CalculatorForm& form) {
    auto labelText = [&](std::string_view name) { return scheme::cp1251ToUtf8(form.label(name).text()); };
    Snapshot s;
    s.area = labelText("AreaValue");
    s.perimeter = labelText("PerimeterValue");
    s.anchorName = labelText("AnchorName");
    s.hangerName = labelText("HangerName");
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        s.rows[i] = {labelText(kRows[i].name), scheme::cp1251ToUtf8(form.edit(kRows[i].norm).text()),
                     labelText(kRows[i].unit), labelText(kRows[i].quantity)};
    }
    return s;
}

// The result is a view into the caller's text, which must outlive it; a label of blanks only gives
// an empty view.
std::string_view exportName(std::string_view label) {
    while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    return label;
}

}  // namespace calculator
