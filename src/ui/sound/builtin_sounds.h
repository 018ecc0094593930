#pragma once
// The program's own sounds, compiled into the executable as Qt resources.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The bytes of the built-in sound of that name (a whole WAVE file), or nothing if there is
// no such sound.
std::optional<std::vector<std::uint8_t>> loadBuiltinSound(const std::string& name);

}  // namespace ui
