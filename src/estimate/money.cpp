/*
 * Turns typed amounts into a count of kopecks and writes the count back as text. Reading trims
 * blanks, gathers the roubles digit by digit, then an optional fraction, and gives up at the first
 * thing out of place. Writing splits the count into roubles and kopecks; the form with the rouble
 * sign is built on the one without it.
 */
#include "estimate/money.h"

#include <string>

namespace estimate {

namespace {

constexpr std::string_view kNoBreak = "\u00A0";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "12345.60" split into groups of three by sep: "12 345".
std::string grouped(std::int64_t whole, std::string_view sep) {
    const std::string digits = std::to_string(whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counted from the right: of the five digits of 12345, three remain at i = 2, so sep goes
        // before the 3.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

// value must be 0 to 99, else a character is not a digit; 5 gives "05".
std::string twoDigits(std::int64_t value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::optional<Money> parseMoney(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::size_t i = 0;
    std::int64_t roubles = 0;
    while (i < text.size() && isDigit(text[i])) {
        roubles = roubles * 10 + (text[i] - '0');
        if (roubles > kMaxKopecks / 100) return std::nullopt;  // also keeps the next step in range
        ++i;
    }
    if (i == 0) return std::nullopt;  // a digit first: no sign, no bare ".5"
    std::int64_t kopecks = 0;
    if (i < text.size()) {
        if (text[i] != '.' && text[i] != ',') return std::nullopt;
        const std::string_view fraction = text.substr(i + 1);
        if (fraction.empty() || fraction.size() > 2) return std::nullopt;
        for (char c : fraction) {
            if (!isDigit(c)) return std::nullopt;
        }
        // A single digit is tenths: "123.4" has 40 kopecks, "123.45" has 45.
        kopecks = (fraction[0] - '0') * 10 + (fraction.size() == 2 ? fraction[1] - '0' : 0);
    }
    const std::int64_t total = roubles * 100 + kopecks;
    // The loop lets exactly 100 billion roubles through, so kopecks on top of that are caught
    // here.
    if (total > kMaxKopecks) return std::nullopt;
    return Money{total};
}

std::string plainMoney(Money money) {
    // Kept apart because the roubles can lose the sign: -50 kopecks splits into 0 and -50, written
    // "-0.50".
    const bool negative = money.kopecks < 0;
    // Magnitude without negating INT64_MIN: split first, then drop the sign of each part.
    std::int64_t whole = money.kopecks / 100, part = money.kopecks % 100;
    if (negative) whole = -whole, part = -part;
    // Appended piece by piece: GCC 12 warns falsely on a chain starting from a literal.
    std::string out = negative ? "-" : "";
    out += std::to_string(whole);
    out += '.';
    out += twoDigits(part);
    return out;
}

std::string russianMoney(Money money) {
    std::string out = russianAmount(money);
    out += kNoBreak;
    out += "₽";
    return out;
}

std::string russianAmount(Money money) {
    const bool negative = money.kopecks < 0;
    std::int64_t whole = money.kopecks / 100, part = money.kopecks % 100;
    if (negative) whole = -whole, part = -part;
    std::string out = negative ? "-" : "";
    out += grouped(whole, kNoBreak);
    out += ',';
    out += twoDigits(part);
    return out;
}

}  // namespace estimate
