#pragma once
// Money in whole kopecks: exact, never binary floating point. Typed as "123.45" or "123,45";
// written Russian-style for people ("12 345,60 ₽") and plain for files ("12345.60").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace estimate {

struct Money {
    std::int64_t kopecks = 0;
    friend auto operator<=>(const Money&, const Money&) = default;
};

// The largest amount taken anywhere (a price, a cost, a total): far above any ceiling's bill and
// far below where units × price could overflow.
inline constexpr std::int64_t kMaxKopecks = 100'000'000'000'00;  // 100 billion roubles

// "123", "123.4", "123.45", "123,45" (blanks around it ignored): roubles with at most two
// decimals, not negative, at most kMaxKopecks; nothing for anything else.
std::optional<Money> parseMoney(std::string_view text);

// "12345.60", "0.00": for CSV and JSON.
std::string plainMoney(Money money);
// "12 345,60 ₽": thousands split and the sign set apart by no-break spaces (U+00A0), so a line
// never breaks inside an amount. For the window, the estimate and the text table.
std::string russianMoney(Money money);
// "12 345,60": the same without the sign, for a column whose header names the currency.
std::string russianAmount(Money money);

}  // namespace estimate
