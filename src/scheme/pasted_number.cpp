/*
 * Strips padding from both ends of a pasted text, then passes each remaining character through
 * numberFieldKey.
 */
#include "scheme/pasted_number.h"

namespace scheme {

namespace {

constexpr char kNoBreakSpace = '\xA0';  // code page 1251

bool isPadding(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == kNoBreakSpace; }

}  // namespace

std::string pastedNumberText(std::string_view text) {
    while (!text.empty() && isPadding(text.front())) text.remove_prefix(1);
    while (!text.empty() && isPadding(text.back())) text.remove_suffix(1);
    // Blanks inside stay: " 1 234,5 " becomes "1 234.5".
    std::string out(text);
    for (char& c : out) c = numberFieldKey(c);
    return out;
}

}  // namespace scheme
