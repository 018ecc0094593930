// The filter in front of the message handler: what the audio stack says is dropped, whether
// it comes with a category, as a bare text, or from the sound thread; the program's own
// messages go through untouched.

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>

#include <string>
#include <thread>
#include <vector>

#include "messages.h"
#include "ui/sound/multimedia_quiet.h"

namespace {

Q_LOGGING_CATEGORY(pulseOutput, "qt.multimedia.pulseaudio.output")
Q_LOGGING_CATEGORY(windowCategory, "ceilcalc.window")

TEST(MultimediaQuiet, DropsWhatTheAudioStackSaysAndPassesTheRest) {
    ui::silenceMultimedia();
    test_messages::clear();

    qCWarning(pulseOutput) << "Stream error: Connection terminated";
    qWarning("PulseAudioService: pa_context_connect() failed");
    qCritical() << QString("PulseAudioService: Connection failure: Timeout");  // quoted
    qWarning("No audio device detected");
    qWarning("QSoundEffect(qaudio): Error decoding source");
    std::thread([] {
        ui::markSoundThread();
        qWarning("whatever the sound thread says");
    }).join();

    qWarning("ceilcalc: a warning of our own");
    qCWarning(windowCategory) << "a categorised one";
    qCritical("about PulseAudioService, but not from it");
    std::thread([] { qWarning("from another thread"); }).join();

    std::vector<std::string> passed;
    for (const auto& m : test_messages::caught()) passed.push_back(m.text);
    const std::vector<std::string> expected = {
        "ceilcalc: a warning of our own",
        "a categorised one",
        "about PulseAudioService, but not from it",
        "from another thread",
    };
    EXPECT_EQ(passed, expected);
}

TEST(MultimediaQuiet, InstallingTwiceKeepsOneFilterInTheChain) {
    ui::silenceMultimedia();
    ui::silenceMultimedia();
    test_messages::clear();
    qWarning("once");
    ASSERT_EQ(test_messages::caught().size(), 1u) << "a filter chained to itself would loop or repeat";
}

}  // namespace
