/*
 * Converts UTF-8 to code page 1251 one character at a time and throws rather than substitute. The
 * conversion loop passes its index to the decoder, which moves it past one whole sequence, then
 * maps the resulting code point by range. Both stages report errors through the same throwing
 * helper, so a partly converted string is never returned.
 */
#include "cp1251_strict.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace resgen {

namespace {

[[noreturn]] void fail(const char* what, std::size_t offset, std::uint32_t codePoint) {
    char message[128];
    std::snprintf(message, sizeof message, "%s U+%04X at byte %zu of the text", what, static_cast<unsigned>(codePoint),
                  offset);
    throw std::runtime_error(message);
}

// Decodes one character at `i`, advancing `i`; only the two-byte forms are needed here, and
// everything longer is outside the table anyway, so it is reported as such.
std::uint32_t decode(std::string_view s, std::size_t& i) {
    const std::size_t at = i;
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        fail("malformed UTF-8 lead byte", at, b0);
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) fail("truncated UTF-8 sequence starting with", at, b0);
        const auto b = static_cast<unsigned char>(s[i++]);
        if ((b & 0xC0) != 0x80) fail("malformed UTF-8 continuation in a sequence starting with", at, b0);
        // Each continuation byte adds six low bits: for А (D0 90) the lead leaves 0x10, and (0x10
        // << 6) | 0x10 gives 0x410.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point that needs each count of continuation bytes. C0 80 decodes to 0, below
    // 0x80, so it is refused.
    static constexpr std::uint32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[extra]) fail("overlong UTF-8 form of", at, cp);
    return cp;
}

}  // namespace

std::string toCp1251Strict(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t at = i;
        const std::uint32_t cp = decode(utf8, i);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp >= 0x0410 && cp <= 0x044F) {  // А..я run in order from 0xC0
            // The last letter, я (U+044F), gives 0xC0 + 0x3F = 0xFF, so the range just fits a
            // byte.
            out.push_back(static_cast<char>(0xC0 + (cp - 0x0410)));
        } else if (cp == 0x0401) {  // Ё
            out.push_back(static_cast<char>(0xA8));
        } else if (cp == 0x0451) {  // ё
            out.push_back(static_cast<char>(0xB8));
        } else {
            fail("no code page 1251 byte in this table for", at, cp);
        }
    }
    return out;
}

}  // namespace resgen
