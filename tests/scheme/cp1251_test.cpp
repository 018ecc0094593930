// Code page 1251 and UTF-8 at the edges of the program: the Windows Cyrillic table, and
// never a crash or an overrun on text that is not UTF-8.

#include <gtest/gtest.h>

#include <string>

#include "scheme/cp1251.h"
#include "scheme/number_text.h"

namespace {

using scheme::cp1251ToUtf8;
using scheme::utf8ToCp1251;

struct Case {
    const char* utf8;
    const char* cp1251;
};

// One or more characters of each kind the table holds.
const Case kTable[] = {
    {"Бетон", "\xC1\xE5\xF2\xEE\xED"},
    {"Дерево", "\xC4\xE5\xF0\xE5\xE2\xEE"},
    {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
     "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"},
    {"абвгдежзийклмнопрстуфхцчшщъыьэюя",
     "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
     "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"},
    {"Ёё", "\xA8\xB8"},
    {"№", "\xB9"},
    {"«»", "\xAB\xBB"},
    {"‚„“”‘’", "\x82\x84\x93\x94\x91\x92"},
    {"–—", "\x96\x97"},
    {"€", "\x88"},
    {"…†‡‰•™", "\x85\x86\x87\x89\x95\x99"},
    {"ЂЃѓЉЊЌЋЏђљњќћџ", "\x80\x81\x83\x8A\x8C\x8D\x8E\x8F\x90\x9A\x9C\x9D\x9E\x9F"},
    {"‹›", "\x8B\x9B"},
    {"ЎўЈҐЄЇІіґЅѕјєї", "\xA1\xA2\xA3\xA5\xAA\xAF\xB2\xB3\xB4\xBD\xBE\xBC\xBA\xBF"},
    {"\u00A0¤¦§©¬\u00AD®°±µ¶·", "\xA0\xA4\xA6\xA7\xA9\xAC\xAD\xAE\xB0\xB1\xB5\xB6\xB7"},
    {"1200x500 мм.", "1200x500 \xEC\xEC."},
    {"ПП 60x27", "\xCF\xCF 60x27"},
    {"\r\n\t ~", "\r\n\t ~"},
    {"", ""},
};

TEST(Cp1251, TheWindowsCyrillicTableBothWays) {
    for (const auto& c : kTable) {
        EXPECT_EQ(utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, TheOverflowTextIsTheRussianWord) { EXPECT_EQ(cp1251ToUtf8(scheme::kOverflowText), "переполнение"); }

TEST(Cp1251, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1251ToUtf8(all);
    EXPECT_EQ(utf8ToCp1251(utf8), all);
    for (int b = 0; b < 128; ++b) EXPECT_EQ(utf8[static_cast<std::size_t>(b)], static_cast<char>(b));  // ASCII as is
}

TEST(Cp1251, ACharacterWithoutAByteBecomesAQuestionMark) {
    const Case cases[] = {
        {"日本", "??"},        {"ä", "?"}, {"a😀b", "a?b"},  // four bytes, one character
        {"\xEF\xBF\xBD", "?"},                              // the replacement character itself
        {"Ω=1", "?=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
}

TEST(Cp1251, MalformedUtf8BecomesQuestionMarksAndTheNextCharacterSurvives) {
    const Case cases[] = {
        {"\x80", "?"},  // a lone continuation byte
        {"a\xBF"
         "b",
         "a?b"},
        {"\xD0", "?"},  // cut short at the end
        {"\xD0"
         "A",
         "?A"},             // cut short before another character
        {"\xE2\x82", "?"},  // the euro sign without its last byte
        {"\xE2\x82"
         "A",
         "?A"},
        {"\xF0\x9F\x98", "?"},
        {"\xC0\xAF", "??"},  // an overlong form
        {"\xE0\x80\xAF", "???"},
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\xF5\x80", "??"},
        {"\xFE\xFF", "??"},
        {"\xD0\xD0\x91", "?\xC1"},  // a broken character, then Б
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToCp1251(c.utf8), c.cp1251);
}

}  // namespace
