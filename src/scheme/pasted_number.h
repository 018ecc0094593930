#pragma once
// What a number field makes of text the user brings in from elsewhere.

#include <string>
#include <string_view>

namespace scheme {

// A decimal comma stands for the point: the comma is what people type.
constexpr char numberFieldKey(char c) { return c == ',' ? '.' : c; }

// A pasted text (code page 1251) as it enters a number field: blanks, tabs, no-break spaces
// and line breaks around it dropped (a cell copied from a spreadsheet or a document brings
// them), every comma read as the point. What is left still goes through the number check.
std::string pastedNumberText(std::string_view text);

}  // namespace scheme
