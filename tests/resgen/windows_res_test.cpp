// The compiled Windows resources (where the build could compile the script): every resource
// under its name, type and language, with the size the program expects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace test_support;

struct Resource {
    std::string type;  // a number as decimal text, or the type's name
    std::string name;
    std::uint16_t language = 0;
    Bytes data;
};

// A type or name field: 0xFFFF and a number, or a zero-terminated UTF-16 string.
std::string readId(const Bytes& b, std::size_t& at) {
    if (le16(b, at) == 0xFFFF) {
        const std::string id = std::to_string(le16(b, at + 2));
        at += 4;
        return id;
    }
    std::string s;
    for (std::uint16_t c; (c = le16(b, at)) != 0; at += 2) s.push_back(static_cast<char>(c));
    at += 2;
    return s;
}

std::vector<Resource> readRes(const Bytes& b) {
    std::vector<Resource> out;
    std::size_t at = 0;
    while (at + 8 <= b.size()) {
        const std::uint32_t dataSize = le32(b, at);
        const std::uint32_t headerSize = le32(b, at + 4);
        std::size_t field = at + 8;
        Resource r;
        r.type = readId(b, field);
        r.name = readId(b, field);
        field = (field + 3) & ~std::size_t{3};
        r.language = le16(b, field + 6);
        const std::size_t data = at + headerSize;
        if (data + dataSize > b.size()) {
            ADD_FAILURE() << "resource entry runs past the end of the file";
            break;
        }
        r.data.assign(b.begin() + static_cast<std::ptrdiff_t>(data),
                      b.begin() + static_cast<std::ptrdiff_t>(data + dataSize));
        if (dataSize != 0) out.push_back(std::move(r));  // the first, empty entry marks the format
        at = (data + dataSize + 3) & ~std::size_t{3};
    }
    return out;
}

TEST(WindowsResources, TableMatchesTheProgramsLookups) {
#ifndef CEILCALC_WINDOWS_RES
    GTEST_SKIP() << "no resource compiler found at configure time";
#else
    const std::vector<Resource> res = readRes(readAll(CEILCALC_WINDOWS_RES));
    struct Expect {
        std::string type, name;
        std::uint16_t language;
        std::size_t size;
        const char* generatedFile;  // its bytes must be the file's, where there is one
    };
    const Expect expected[] = {
        {"3", "1", 1049, 2216, nullptr},  // the icon image
        {"14", "ICON0", 1049, 20, nullptr},    {"100", "STR1", 1049, 1551, "STR1"},
        {"100", "WAVE0", 1049, 8692, "WAVE0"}, {"100", "WAVE1", 1049, 6718, "WAVE1"},
        {"100", "WAVE2", 1049, 8692, "WAVE2"}, {"100", "WAVE3", 1049, 8692, "WAVE3"},
        {"100", "WAVE4", 1049, 8692, "WAVE4"}, {"100", "WAVE5", 1049, 8692, "WAVE5"},
        {"100", "WAVE6", 1049, 7414, "WAVE6"}, {"100", "WAVE7", 1049, 8692, "WAVE7"},
        {"24", "1", 0, 581, nullptr},  // the manifest
    };
    ASSERT_EQ(res.size(), std::size(expected));
    for (std::size_t i = 0; i < res.size(); ++i) {
        const Expect& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(res[i].type, e.type);
        EXPECT_EQ(res[i].name, e.name);
        EXPECT_EQ(res[i].language, e.language);
        EXPECT_EQ(res[i].data.size(), e.size);
        if (e.generatedFile) {
            EXPECT_TRUE(res[i].data == generated(e.generatedFile));
        }
    }
    // The group entry points at icon image 1: 32 x 32, 256 colours, 1 plane, 8 bits, 2216 bytes.
    const Bytes& group = res[1].data;
    ASSERT_EQ(group.size(), 20u);
    EXPECT_EQ(le16(group, 2), 1u);  // icons
    EXPECT_EQ(le16(group, 4), 1u);  // one of them
    EXPECT_EQ(group[6], 32);
    EXPECT_EQ(group[7], 32);
    EXPECT_EQ(group[8], 0);
    EXPECT_EQ(le16(group, 10), 1u);
    EXPECT_EQ(le16(group, 12), 8u);
    EXPECT_EQ(le32(group, 14), 2216u);
    EXPECT_EQ(le16(group, 18), 1u);
#endif
}

}  // namespace
