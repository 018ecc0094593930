// Whether the text of a number field is a complete number: sign, digits with at most one
// point, blanks, and an exponent with a lower-case "e". Nothing else may follow.

#include <string_view>

#include "scheme/number_text.h"

namespace scheme {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool passesNumberCheck(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipDigits = [&] {
        const std::size_t start = i;
        while (i < n && isDigit(text[i])) ++i;
        return i - start;
    };
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };

    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = skipDigits();
    if (i < n && text[i] == '.') {
        ++i;
        mantissaDigits += skipDigits();
    }
    if (mantissaDigits == 0) return false;  // nothing, or a point alone
    skipBlanks();
    if (i < n && text[i] == 'e') {
        ++i;
        skipBlanks();
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
            skipBlanks();
        }
        if (skipDigits() == 0) return false;
    }
    return i == n;
}

}  // namespace scheme
