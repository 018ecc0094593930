// The resource generator's text conversion: exact bytes for what it knows, a loud failure for
// anything else, never a silent substitute.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "resgen/cp1251_strict.h"

namespace {

using resgen::toCp1251Strict;

// Feeds UTF-8 strings to toCp1251Strict and compares the result byte for byte with code page 1251
// literals, then checks that unsupported characters and malformed UTF-8 both end in
// std::runtime_error. The last test reads the exception's message, which must give the code point
// and its byte offset. The Cyrillic literals count on this source being compiled as UTF-8.
TEST(Cp1251Strict, ConvertsAsciiCyrillicAndYo) {
    struct Case {
        const char* utf8;
        std::string cp1251;
    };
    // Literals such as \xCF and 113 are written apart because a hex escape takes in every hex
    // digit after it; joined, they would form one oversized escape.
    const Case cases[] = {
        {"", ""},
        {"Plain ASCII \"quoted\" 1200 x 500\r\n", "Plain ASCII \"quoted\" 1200 x 500\r\n"},
        {"А", "\xC0"},
        {"Я", "\xDF"},
        {"а", "\xE0"},
        {"я", "\xFF"},
        {"Ё", "\xA8"},
        {"ё", "\xB8"},
        {"П113",
         "\xCF"
         "113"},
        {"расчёт", "\xF0\xE0\xF1\xF7\xB8\xF2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toCp1251Strict(c.utf8), c.cp1251) << c.utf8;
    }
}

TEST(Cp1251Strict, FailsOnAnythingOutsideItsTable) {
    struct Case {
        const char* what;
        std::string utf8;
    };
    const Case cases[] = {
        {"euro sign (in the code page, not in the table)", "1 \xE2\x82\xAC"},
        {"no-break space",
         "a\xC2\xA0"
         "b"},
        {"em dash", "\xE2\x80\x94"},
        {"guillemet", "\xC2\xAB"},
        {"Ukrainian i", "\xD1\x96"},
        {"Latin e acute", "\xC3\xA9"},
        {"four-byte character", "\xF0\x9F\x98\x80"},
        {"lone continuation byte", "\x80"},
        {"truncated sequence", "\xD0"},
        {"overlong slash", "\xC0\xAF"},
        {"bad continuation", "\xD0\x41"},
        {"invalid lead byte", "\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(toCp1251Strict(c.utf8), std::runtime_error) << c.what;
    }
}

TEST(Cp1251Strict, NamesTheCharacterAndWhereItStands) {
    try {
        // Each м takes two bytes in UTF-8, so the dash starts at zero-based byte 4; its bytes E2
        // 80 94 decode to U+2014.
        toCp1251Strict("мм\xE2\x80\x94");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("U+2014"), std::string::npos) << message;
        EXPECT_NE(message.find("byte 4"), std::string::npos) << message;
    }
}

}  // namespace
