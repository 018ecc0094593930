#pragma once
// What assistive technology calls each control: the text that stands beside it on the window.
// A control's tooltip is its description; a label reads its own text.

#include <functional>
#include <string_view>

class QWidget;

namespace ui {

// The fixed accessible name of a control (UTF-8), or empty where the name comes from a row
// of the material table or the control has none of its own.
std::string_view accessibleName(std::string_view controlName);

// What a row of the material table is called while its name label holds no name yet ("-").
std::string_view rowFallbackName(std::string_view nameLabel);

// The name of the frame radio pair's group, from the caption beside it.
inline constexpr std::string_view kRadioGroupName = "Размер ячейки каркаса";

// Prefix of a norm field's name, before its row's name.
inline constexpr std::string_view kNormNamePrefix = "Расход: ";

// Names every visible control found by `widget` (nullptr for a hidden one). A row's quantity
// label and norm field follow its name label whenever that changes (the hanger and anchor
// rows are named by the choices).
void nameControls(const std::function<QWidget*(std::string_view)>& widget);

}  // namespace ui
