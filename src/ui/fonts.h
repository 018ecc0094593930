#pragma once
// Control fonts: the point-to-pixel rule, the substitutes for faces this system may lack,
// and a QFont from a control table font record.

#include <QColor>
#include <QFont>

#include "calculator/control_table.h"

namespace ui {

// The character height (negative: without internal leading) for a size in points:
// -((points * dpi + 36) div 72), div truncating toward zero.
int fontHeight(int points, int dpi);

// The screen's logical vertical dpi, read at the first use and kept. With Qt's high-dpi
// scaling the scale factor carries the rest, so fonts and geometry grow together.
int fontDpi();

// Where the Windows faces are not installed, request them anyway and let these stand in:
// their widths fit the fixed-size captions.
void insertFontSubstitutes();

QFont makeFont(const calculator::FontSpec& record, int dpi = fontDpi());

QColor fontColour(const calculator::FontSpec& record);

// The font of a control table font, made once and shared by every control that uses it.
const QFont& controlFont(calculator::FontId id);

}  // namespace ui
