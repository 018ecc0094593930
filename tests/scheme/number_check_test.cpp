// The number check of the fields that hold numbers: what a complete number looks like.

#include <gtest/gtest.h>

#include <string>

#include "scheme/number_text.h"

namespace {

using scheme::passesNumberCheck;

TEST(NumberCheck, CompleteNumbersPass) {
    // clang-format off
    const char* const passing[] = {
        "5", "+5", "-5", ".5", "5.", "-5.", "+.5", "5 ", "5\t", "5  \t ",
        "0", "007", "12.34", "1e3", "1.5e-3", "1e+3", "1 e3", "5.e3", ".5e3",
        "1e 3", "1e- 3", "1e -3", "1e \t+ \t3", "1e0003",  // blanks after the e and after its sign
        "123456789012345678901234567890",
    };
    // clang-format on
    for (const char* text : passing) EXPECT_TRUE(passesNumberCheck(text)) << '"' << text << '"';
}

TEST(NumberCheck, AnythingElseFails) {
    // clang-format off
    const char* const failing[] = {
        "", "-", "+", ".", "-.", "+.", ".e3",
        " 5", "\t5",                // a leading blank
        "2,5", "1.2.3", "12abc", "5.5.",
        "1e", "1e+", "1e-", "1e ", "1e+ ",  // an exponent without digits
        "1e3 ", "1e3\t",            // a blank after the exponent's digits
        "1E3",                      // only the lower-case e
        "e3", "+-5", "--5", "5 5", "5e3e3", "5e3.0", "5ee3", "5e+-3", "0x10",
        "5\n", "5\r", ("\xA0" "5"),  // other blanks are not blanks
        "\xEF\xFF",
    };
    // clang-format on
    for (const char* text : failing) EXPECT_FALSE(passesNumberCheck(text)) << '"' << text << '"';
}

TEST(NumberCheck, AFieldTextLoweredFirstPassesWithAnUpperCaseE) {
    std::string typed = "1E3";
    for (char& c : typed) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    EXPECT_TRUE(passesNumberCheck(typed));
}

TEST(NumberCheck, UnfinishedNumbersPassOnceAZeroIsAppended) {
    for (const char* text : {"", "-", "+", ".", "-.", "1e", "1e-", "1e+", "1e ", "1e- ", "5 e"}) {
        EXPECT_FALSE(passesNumberCheck(text)) << '"' << text << '"';
        EXPECT_TRUE(passesNumberCheck(std::string(text) + "0")) << '"' << text << "\" + 0";
    }
    for (const char* text : {"2,5", "1.2.3", " 5", "1e3 "}) {
        EXPECT_FALSE(passesNumberCheck(std::string(text) + "0")) << '"' << text << "\" + 0";
    }
}

}  // namespace
