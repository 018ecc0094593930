#include <gtest/gtest.h>

#include "ui/command_line.h"

TEST(CommandLine, FirstArgumentIsSplitLikeTheWindowsStartUpCode) {
    struct Case {
        const char* line;
        const char* first;
    };
    const Case cases[] = {
        {"ceilcalc.exe", ""},
        {"ceilcalc.exe ", ""},
        {"ceilcalc.exe /ih", "/ih"},
        {"ceilcalc.exe /ih more args", "/ih"},
        {"ceilcalc.exe \"/ih\"", "/ih"},  // enclosing quotes are dropped
        {"ceilcalc.exe \"/ih\" x", "/ih"},
        {"ceilcalc.exe /IH", "/IH"},  // no case folding here
        {"ceilcalc.exe /ih2", "/ih2"},
        {"ceilcalc.exe x /ih", "x"},                         // "/ih" only as the second argument
        {"\"C:\\Program Files\\ceilcalc.exe\" /ih", "/ih"},  // a quoted program name with a blank
        {"ceilcalc.exe\t/ih", "/ih"},                        // any code 1 to 32 separates
        {"ceilcalc.exe\x01/ih", "/ih"},
        {"ceilcalc.exe  \t  /ih", "/ih"},  // a run of separators is one
        {"  ceilcalc.exe /ih", "/ih"},
        {"ceilcalc.exe \"a b\" c", "a b"},          // a quoted stretch does not separate
        {"ceilcalc.exe a\"b c\"d e", "a\"b c\"d"},  // inner quotes stay
        {"ceilcalc.exe \"\"/ih", "/ih"},            // a quote pair opening an item is skipped
        {"ceilcalc.exe \"\" /ih", ""},              // ... so the item is empty
        {"ceilcalc.exe \"/ih", "\"/ih"},            // one quote only: kept
        {"ceilcalc.exe \"", "\""},
        {"ceilcalc.exe \"/i\"h", "\"/i\"h"},  // a quote inside, not at both ends
        {"ceilcalc.exe /i\"h\"", "/i\"h\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ui::firstArgument(c.line), c.first);
    }
}
