#pragma once
// Conversions between text (code page 1251 bytes) and numbers. They reproduce the program's
// own steps, not a library conversion: the digits the user sees depend on it.

#include <cstdint>
#include <string>
#include <string_view>

namespace scheme {

// Text that FormatReal gives for a value that is not finite (the scaling would never end).
inline constexpr std::string_view kOverflowText =
    "\xEF\xE5\xF0\xE5\xEF\xEE\xEB\xED\xE5\xED\xE8\xE5";  // "переполнение" in cp1251

double parseReal(std::string_view text);
std::int32_t parseInteger(std::string_view text);
std::string formatReal(double x);
std::string formatInteger(std::int32_t n);
bool passesNumberCheck(std::string_view text);
// Nearest integer, ties to even, for a finite value inside the signed 32-bit range.
// Outside it saturates, and NaN gives 0 (callers that must show such values check first).
std::int32_t roundToInt32(double x);
bool fitsInt32AfterRounding(double x);
// Both at once: false where the rounded value is not finite or outside the range.
bool roundsIntoInt32(double x, std::int32_t& rounded);

// The same steps on a chosen arithmetic, so the two implementations can be compared.
template <class X>
double parseRealWith(std::string_view text);
template <class X>
std::string formatRealWith(double x);

}  // namespace scheme
