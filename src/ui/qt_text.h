#pragma once
// Texts cross into Qt here: code page 1251 bytes on the scheme's side, QString on Qt's.
// A cp1251 byte is one code point, and a QString counts UTF-16 units, so caret positions
// need mapping wherever a character outside the BMP (two units, one '?' byte) may stand.

#include <QString>
#include <string>
#include <string_view>

namespace ui {

QString fromCp1251(std::string_view cp1251);
// The program's own UTF-8 texts (tables, names).
QString fromUtf8(std::string_view utf8);
// A character the code page lacks becomes '?'.
std::string toCp1251(const QString& text);

// The code-point (cp1251 byte) position of a UTF-16 position; a surrogate pair is one.
int codePointPosition(const QString& text, int utf16Position);
// The UTF-16 position of a code-point position, clamped to the text.
int utf16Position(const QString& text, int codePointPosition);

}  // namespace ui
