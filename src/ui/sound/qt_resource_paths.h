#pragma once
// Where the program's own resources live inside the executable (Qt resource system). The
// files behind these paths are generated at build time (see resources/).

#include <array>
#include <string>
#include <string_view>

namespace ui::resources {

inline constexpr char kInfoText[] = ":/resources/STR1";               // cp1251, no terminator
inline constexpr char kIcon[] = ":/resources/ceilcalc.png";           // 32 x 32
inline constexpr char kIconLarge[] = ":/resources/ceilcalc-128.png";  // 128 x 128

// Every built-in sound; a name not listed has none.
inline constexpr std::array<std::string_view, 8> kSoundNames = {"WAVE0", "WAVE1", "WAVE2", "WAVE3",
                                                                "WAVE4", "WAVE5", "WAVE6", "WAVE7"};

bool isBuiltinSound(std::string_view name);

// The resource path of a built-in sound, e.g. ":/resources/WAVE1".
std::string soundPath(std::string_view name);

}  // namespace ui::resources
