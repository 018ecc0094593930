#pragma once
// The information box's text, as the program carries it among its resources.

#include <string>

namespace ui {

// The bytes of the text resource up to its first zero byte (code page 1251, as stored);
// empty if the resource is missing.
std::string loadInfoText();

}  // namespace ui
