/*
 * Sentence parts for refusing a side: a subject, then an ending that brings its own leading blank
 * and full stop. The limits are written out, so they must follow kMinSide and kMaxSide.
 */
#pragma once
// The layout's own Russian texts, UTF-8.

#include <string_view>

namespace layout::texts {

inline constexpr std::string_view LengthSubject = "Длина потолка";
inline constexpr std::string_view WidthSubject = "Ширина потолка";
inline constexpr std::string_view Empty = " не задана.";
inline constexpr std::string_view NotANumber = " не является числом.";
inline constexpr std::string_view NotPositive = " должна быть больше нуля.";
inline constexpr std::string_view TooSmall = " меньше 0.3 м.";
inline constexpr std::string_view TooLarge = " больше 200 м.";

}  // namespace layout::texts
