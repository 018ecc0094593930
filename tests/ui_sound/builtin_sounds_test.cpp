// The resources compiled into the program: every one is there under its fixed path, byte for
// byte as generated, and every built-in sound is a WAVE file that the player accepts.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <string>

#include "sound/wav_reader.h"
#include "test_support.h"
#include "ui/sound/builtin_sounds.h"
#include "ui/sound/qt_resource_paths.h"

namespace {

using test_support::Bytes;

// A resource that cannot be opened comes back as empty bytes, the same as one with nothing in it,
// so the caller has to check for emptiness itself.
Bytes resource(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

TEST(BuiltinSounds, EveryBuiltinSoundLoadsAsGeneratedAndParses) {
    // The loop below runs over this same list, so a name dropped from it would go unnoticed
    // without the count.
    ASSERT_EQ(ui::resources::kSoundNames.size(), 8u);
    for (const std::string_view name : ui::resources::kSoundNames) {
        const std::string n(name);
        SCOPED_TRACE(n);
        EXPECT_EQ(ui::resources::soundPath(n), ":/resources/" + n);
        const auto bytes = ui::loadBuiltinSound(n);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(*bytes == test_support::generated(n));
        EXPECT_TRUE(sound::parseWav(*bytes).has_value());
    }
}

TEST(BuiltinSounds, OnlyTheEightNamesHaveOne) {
    // STR1 and ceilcalc.png are generated resources too, but not sounds; WAVE8, the lower-case
    // wave1 and a path in place of a name must not be matched loosely.
    for (const char* name : {"WAVE8", "wave1", "STR1", "ceilcalc.png", "", "/resources/WAVE1"}) {
        EXPECT_FALSE(ui::loadBuiltinSound(name).has_value()) << name;
    }
}

TEST(QtResources, TextAndIconsAreThereAsGenerated) {
    struct Case {
        const char* path;
        const char* generated;
    };
    const Case cases[] = {
        {ui::resources::kInfoText, "STR1"},
        {ui::resources::kIcon, "ceilcalc.png"},
        {ui::resources::kIconLarge, "ceilcalc-128.png"},
        {":/resources/WAVE6", "WAVE6"},
    };
    for (const Case& c : cases) {
        const Bytes got = resource(c.path);
        // Two empty results would compare equal, so emptiness is checked on its own.
        EXPECT_FALSE(got.empty()) << c.path;
        EXPECT_TRUE(got == test_support::generated(c.generated)) << c.path;
    }
}

}  // namespace
