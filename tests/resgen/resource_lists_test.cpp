// The lists that hand the generated files to Qt and to the Windows resource compiler must
// name files that exist, under the names the program looks up.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "test_support.h"

namespace {

using namespace test_support;

// Reads the Qt list and the Windows script with regular expressions, collects their entries in
// maps keyed by resource name and looks up each of these names there. Files named by a matched
// entry must exist, for the script either among the generated files or in the windows source
// folder. The last test checks the manifest itself.
const std::set<std::string> kProgramNames{"WAVE0", "WAVE1", "WAVE2", "WAVE3", "WAVE4",
                                          "WAVE5", "WAVE6", "WAVE7", "STR1"};

TEST(ResourceLists, QrcNamesEveryResourceByExistingFiles) {
    const std::string qrc = asText(generated("resources.qrc"));
    const std::regex entry(R"re(<file alias="([^"]+)">([^<]+)</file>)re");
    std::map<std::string, std::string> files;
    for (std::sregex_iterator it(qrc.begin(), qrc.end(), entry), end; it != end; ++it) {
        // A repeated alias would overwrite the earlier entry here, but the file check below still
        // runs for both.
        files[(*it)[1]] = (*it)[2];
        EXPECT_TRUE(std::filesystem::is_regular_file(generatedPath((*it)[2].str()))) << (*it)[2];
    }
    for (const std::string& name : kProgramNames) {
        ASSERT_TRUE(files.count(name)) << name;
        EXPECT_EQ(files[name], name);
    }
    ASSERT_TRUE(files.count("ICON0"));
}

TEST(ResourceLists, WindowsScriptNamesEveryResourceByExistingFiles) {
    const std::string rc = asText(readAll(sourceResourcePath("windows/ceilcalc.rc")));
    // With multiline, ^ matches at each line start, so indented or commented-out entries are
    // passed over. LANGUAGE lines do not match because a comma follows their first number.
    const std::regex entry(R"re(^(\w+)\s+(\w+)\s+"([^"]+)")re", std::regex::multiline);
    std::map<std::string, std::pair<std::string, std::string>> resources;  // name: type, file
    for (std::sregex_iterator it(rc.begin(), rc.end(), entry), end; it != end; ++it) {
        resources[(*it)[1]] = {(*it)[2], (*it)[3]};
        const std::string file = (*it)[3];
        EXPECT_TRUE(std::filesystem::is_regular_file(generatedPath(file)) ||
                    std::filesystem::is_regular_file(sourceResourcePath("windows/" + file)))
            << file;
    }
    for (const std::string& name : kProgramNames) {
        ASSERT_TRUE(resources.count(name)) << name;
        // This compares the text as written, so a symbolic name for the same type would fail.
        EXPECT_EQ(resources[name].first, "100") << name;
        EXPECT_EQ(resources[name].second, name) << name;
    }
    EXPECT_EQ(resources["ICON0"], (std::pair<std::string, std::string>{"ICON", "ceilcalc.ico"}));
    EXPECT_EQ(resources["1"], (std::pair<std::string, std::string>{"24", "ceilcalc.manifest"}));
    // Everything but the manifest is Russian (1049); the manifest is neutral.
    const std::size_t russian = rc.find("LANGUAGE 0x19, 0x01");
    // A LANGUAGE line applies to the resources after it until the next one, so positions in the
    // text are enough. 0x19 with sublanguage 0x01 gives 1 * 1024 + 25 = 1049.
    const std::size_t neutral = rc.find("LANGUAGE 0, 0");
    ASSERT_NE(russian, std::string::npos);
    ASSERT_NE(neutral, std::string::npos);
    EXPECT_LT(russian, rc.find("ICON0"));
    // The blank after WAVE7 finds the resource name and not the quoted file name.
    EXPECT_LT(rc.find("WAVE7 "), neutral);
    EXPECT_LT(neutral, rc.find("ceilcalc.manifest"));
}

TEST(ResourceLists, ManifestAsksForCommonControlsSix) {
    const std::string m = asText(readAll(sourceResourcePath("windows/ceilcalc.manifest")));
    EXPECT_EQ(m.size(), 581u);
    // rfind from position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(m.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << "no byte order mark";
    for (const char* attribute : {R"(name="Microsoft.Windows.Common-Controls")", R"(version="6.0.0.0")",
                                  R"(publicKeyToken="6595b64144ccf1df")", R"(language="*")", R"(version="1.0.0.0")"}) {
        EXPECT_NE(m.find(attribute), std::string::npos) << attribute;
    }
    EXPECT_EQ(m.find('\r'), std::string::npos) << "line ends would change its size";
}

}  // namespace
