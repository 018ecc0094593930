#pragma once
// Every control of the window: kind, place, font, initial text, tooltip and tab order, and
// the hidden text holders. Texts are UTF-8 here; the form converts them when it builds.

#include <cstdint>
#include <span>
#include <string_view>

namespace calculator {

enum class ControlKind { Label, Edit, Radio, Combo, Button };
enum class FieldMode { None, Text, Real };  // how an edit reads its text

// The fonts, named by the controls that use them. Window is the main window's own font, which
// every control that uses it inherits.
enum class FontId : std::uint8_t {
    None,             // the default font, for the hidden holders
    Title,            // the heading
    InfoButton,       // the information button
    Window,           // captions, input fields, frame choices, lists, table headings, result units
    MaterialName,     // the names of the ten materials
    Quantity,         // the ten quantities
    ResultValue,      // area and perimeter
    PromptAndUnit,    // the prompt under the heading and the norms' units
    NormField,        // the ten norm fields
    CalculateButton,  // "Расчёт!"
    ExitButton,       // the exit button
};

struct FontSpec {
    std::string_view face;
    int points;
    bool bold;
    std::uint32_t rgb;  // 0xRRGGBB
    std::uint8_t charset;
};

struct ControlRow {
    std::string_view name;
    ControlKind kind;
    int x, y, width, height;
    FontId font;
    std::string_view text;  // label or edit text, caption, or a list's item text
    std::string_view hint;  // tooltip; empty for none
    int tab;                // 0: not a tab stop
    bool hidden;
    FieldMode mode;
    bool fixedSize;  // labels size themselves to their text, except where this is set
};

// The main window's outer size, frame and caption bar included.
inline constexpr int kWindowWidth = 755;
inline constexpr int kWindowHeight = 567;

const FontSpec& fontRecord(FontId id);
// In creation order; the main window is not among them.
std::span<const ControlRow> controlTable();
const ControlRow* findControl(std::string_view name);

}  // namespace calculator
