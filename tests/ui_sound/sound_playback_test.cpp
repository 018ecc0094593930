// The play step on an output: a playable file of the name plays its own bytes, else the
// built-in sound plays; a refused file, a name with nothing, or a built-in sound that cannot be
// had stops the current sound. Whoever waits for the sound learns when nothing plays.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "recording_output.h"
#include "sound_folder.h"
#include "test_support.h"
#include "ui/sound/builtin_sounds.h"
#include "ui/sound/sound_playback.h"

namespace {

using recording::Event;
using test_support::Bytes;
using What = Event::What;

class Playback : public test_folder::SoundFolder {
protected:
    std::shared_ptr<recording::Log> log = std::make_shared<recording::Log>();
    recording::RecordingOutput output{log};
};

TEST_F(Playback, EachRequestStartsItsSoundOrStops) {
    const Bytes fileSound = test_support::generated("WAVE6");
    write("WAVE1", fileSound);
    write("WAVE3", {'R', 'I', 'F', 'F'});
    test_folder::fs::create_directory(dir / "WAVE4");
    ui::SoundPlayback playback(dir, ui::loadBuiltinSound, output);

    struct Case {
        const char* name;
        scheme::PlayMode mode;
        What what;
        Bytes file;
        bool loop;
    };
    const Case cases[] = {
        {"WAVE1", scheme::PlayMode::Async, What::Start, fileSound, false},
        {"WAVE0", scheme::PlayMode::Async, What::Start, test_support::generated("WAVE0"), false},
        {"WAVE4", scheme::PlayMode::Async, What::Start, test_support::generated("WAVE4"), false},
        {"WAVE1", scheme::PlayMode::Loop, What::Start, fileSound, true},
        {"WAVE3", scheme::PlayMode::Async, What::Stop, {}, false},  // refused file
        {"WAVE9", scheme::PlayMode::Async, What::Stop, {}, false},  // nothing of that name
        {"WAVE6", scheme::PlayMode::Wait, What::Start, test_support::generated("WAVE6"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->events.clear();
        playback.play(c.name, c.mode);
        ASSERT_EQ(log->events.size(), 1u);
        const Event& e = log->events.front();
        EXPECT_EQ(e.what, c.what);
        EXPECT_TRUE(e.file == c.file);
        EXPECT_EQ(e.loop, c.loop);
    }
}

TEST_F(Playback, BuiltinSoundThatCannotBeHadStops) {
    struct Case {
        const char* what;
        ui::BuiltinSounds builtin;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) { return std::nullopt; }},
        {"not a WAVE file", [](const std::string&) { return std::optional<std::vector<std::uint8_t>>(Bytes(64, 7)); }},
    };
    for (const Case& c : cases) {
        log->events.clear();
        ui::SoundPlayback playback(dir, c.builtin, output);
        playback.play("WAVE1", scheme::PlayMode::Async);
        ASSERT_EQ(log->events.size(), 1u) << c.what;
        EXPECT_EQ(log->events.front().what, What::Stop) << c.what;
    }
}

TEST_F(Playback, FinishedIsCalledOnceWhenTheSoundIsOverOrNothingPlays) {
    write("WAVE3", {});
    ui::SoundPlayback playback(dir, ui::loadBuiltinSound, output);
    struct Case {
        const char* name;
        bool deviceWorks;
        bool startedReported;  // play() says a sound started
        int finishedAtOnce;
    };
    const Case cases[] = {
        {"WAVE1", true, true, 0},    // plays until it runs out
        {"WAVE1", false, false, 1},  // no device
        {"WAVE3", true, false, 1},   // refused file
        {"NOPE", true, false, 1},    // nothing of that name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.deviceWorks ? "" : " without a device"));
        log->deviceWorks = c.deviceWorks;
        int finished = 0;
        const auto started = playback.play(c.name, scheme::PlayMode::Wait, [&] { ++finished; });
        EXPECT_EQ(started.has_value(), c.startedReported);
        EXPECT_EQ(finished, c.finishedAtOnce);
        output.runOut();
        EXPECT_EQ(finished, 1);
    }
}

}  // namespace
