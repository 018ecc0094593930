#pragma once
// Aligned text columns for the tool's tables. Columns are counted in characters, not bytes:
// the texts are Cyrillic UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

inline std::size_t displayWidth(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

inline std::string padded(std::string_view text, std::size_t width) {
    const std::size_t w = displayWidth(text);
    return std::string(text) + std::string(w < width ? width - w : 0, ' ');
}

}  // namespace cli
