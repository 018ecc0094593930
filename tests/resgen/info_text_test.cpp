// The information text as it is stored: code page 1251, 27 lines with their exact blanks and
// line ends, and a zero byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "resgen/cp1251_strict.h"
#include "test_support.h"

namespace {

using namespace test_support;
using resgen::toCp1251Strict;

// Checks the stored text STR1 by its size, line structure, spelling, character set and hash. SetUp
// loads the file afresh for each test, takes off the last byte to get the body and cuts that into
// lines. Russian expectations are written in UTF-8 and go through toCp1251Strict before they are
// compared with the stored bytes. The hash reacts to a change anywhere, while the other tests show
// what kind of change it was.
struct Line {
    std::string text;
    std::string end;
};

// Splits at each line end; an end is two bytes, CR LF or LF CR.
std::vector<Line> splitLines(std::string s) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // The first CR or LF starts a line end, and the byte after it is taken along unchecked, so
        // LF CR stays visible to the tests.
        const std::size_t at = s.find_first_of("\r\n", pos);
        // Text after the last line end is dropped here; the test that adds up the line sizes
        // notices the loss.
        if (at == std::string::npos) break;
        lines.push_back({s.substr(pos, at - pos), s.substr(at, 2)});
        pos = at + 2;
    }
    return lines;
}

class InfoText : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = generated("STR1");
        // A fatal failure in SetUp keeps the test body from running, and the subtraction below
        // needs at least one byte.
        ASSERT_FALSE(bytes.empty());
        text = asText(bytes);
        body = text.substr(0, text.size() - 1);
        lines = splitLines(body);
    }
    Bytes bytes;
    std::string text;
    std::string body;  // without the zero byte
    std::vector<Line> lines;
};

TEST_F(InfoText, Is1550CharactersAndOneZeroByte) {
    EXPECT_EQ(bytes.size(), 1551u);
    EXPECT_EQ(bytes.back(), 0u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 1) << "the text is read up to its first zero";
}

TEST_F(InfoText, HasTwentySevenLinesAndOnlyLineTwentyEndsWithLfCr) {
    ASSERT_EQ(lines.size(), 27u);
    std::size_t total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].end, i + 1 == 20 ? "\n\r" : "\r\n");
        total += lines[i].text.size() + 2;
    }
    EXPECT_EQ(total, body.size()) << "nothing may follow the last line end";
}

TEST_F(InfoText, KeepsBlanksQuotesAndEmptyLines) {
    ASSERT_EQ(lines.size(), 27u);
    struct Case {
        int line;
        std::size_t trailingBlanks;
        std::size_t doubleBlanks;  // runs of two blanks inside the line
        std::size_t quotes;
    };
    const Case cases[] = {
        {1, 0, 1, 0},  {3, 1, 0, 0},  {4, 0, 0, 0},  {9, 5, 0, 0},  {10, 0, 2, 4}, {11, 59, 0, 0}, {13, 1, 0, 0},
        {14, 0, 0, 0}, {18, 0, 0, 0}, {19, 4, 0, 0}, {20, 1, 1, 0}, {21, 0, 0, 2}, {23, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        const std::string& t = lines[c.line - 1].text;
        // If a line holds only blanks, npos + 1 wraps to 0 and all of them count as trailing.
        const std::size_t kept = t.find_last_not_of(' ') + 1;
        EXPECT_EQ(t.size() - kept, c.trailingBlanks);
        std::size_t runs = 0;
        // Stepping by two counts three blanks as one run and four as two. The bound leaves out
        // trailing blanks and also ends the loop, since npos is never below kept.
        for (std::size_t at = t.find("  "); at < kept; at = t.find("  ", at + 2)) ++runs;
        EXPECT_EQ(runs, c.doubleBlanks);
        EXPECT_EQ(static_cast<std::size_t>(std::count(t.begin(), t.end(), '"')), c.quotes);
    }
    for (int empty : {2, 5, 12, 15, 22, 24, 25, 26, 27}) {
        EXPECT_EQ(lines[empty - 1].text, "") << "line " << empty;
    }
}

TEST_F(InfoText, DoubleBlanksStandWhereTheTextHasThem) {
    for (const char* piece : {"использованием  подвесов", "Для расчёта  материала стандартного каркаса,  переключатель",
                              "Для расчёта  материала усиленного"}) {
        EXPECT_NE(body.find(toCp1251Strict(piece)), std::string::npos) << piece;
    }
}

TEST_F(InfoText, KeepsItsOwnSpellings) {
    for (const char* word : {"ячеки", "использованны", "небходимо", "сохраняться", "ячейки", "расчёта"}) {
        EXPECT_NE(body.find(toCp1251Strict(word)), std::string::npos) << word;
    }
    EXPECT_EQ(lines.at(3).text, toCp1251Strict("(Размер ячеки 1200 x 500 мм.)"));
    EXPECT_EQ(lines.at(13).text, toCp1251Strict("(Размер ячеки 600 x 500 мм.)"));
}

TEST_F(InfoText, EndsWithFiveLineEndsAfterTheLastSentence) {
    const std::string tail = toCp1251Strict("программы!") + "\r\n\r\n\r\n\r\n\r\n" + std::string(1, '\0');
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(InfoText, IsCodePage1251NotUtf8) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        const bool ascii = (b >= 0x20 && b < 0x7F) || b == '\r' || b == '\n';
        // 0xC0 to 0xFF are the letters А to я, the other two are Ё and ё. UTF-8 Cyrillic fails by
        // its continuation bytes, 0x80 to 0xBF, of which only two values pass.
        const bool cyrillic = b >= 0xC0 || b == 0xA8 || b == 0xB8;
        ASSERT_TRUE(ascii || cyrillic) << "byte " << int(b) << " at " << i;
    }
}

TEST_F(InfoText, MatchesTheKnownHash) {
    // FNV-1a 64 of all 1551 bytes; any change of the text, however small, changes it.
    std::uint64_t h = 0xCBF29CE484222325u;
    // FNV-1a needs the XOR before the multiplication; unsigned overflow keeps the low 64 bits.
    for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001B3u;
    EXPECT_EQ(h, 0x32F01703948891C1u);
}

}  // namespace
