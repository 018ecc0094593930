// The window's sound service: requests return at once and are carried out in order on a sound
// thread, where the newest one cuts off (or, if they pile up, replaces) the ones before it;
// a waiting request comes back when its sound is over; without a sound server nothing is
// printed and nothing waits, even when the server hangs; and a sound thread stuck in the audio
// stack keeps neither the service nor the process from ending.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "messages.h"
#include "recording_output.h"
#include "sound_folder.h"
#include "test_support.h"
#include "ui/sound/sound_player.h"

namespace {

using recording::Event;
using test_support::Bytes;
using What = Event::What;
using scheme::PlayMode;

class Player : public test_folder::SoundFolder {
protected:
    ui::QtSoundService::OutputFactory recorder() {
        return [log = log] { return std::make_unique<recording::RecordingOutput>(log); };
    }
    // A recorder whose making waits for `go`: the sound thread is busy until then, as it is
    // while a sound server keeps it waiting.
    ui::QtSoundService::OutputFactory recorderAfter(std::shared_future<void> go) {
        return [log = log, go] {
            go.wait();
            return std::make_unique<recording::RecordingOutput>(log);
        };
    }

    std::shared_ptr<recording::Log> log = std::make_shared<recording::Log>();
};

TEST_F(Player, EachRequestReachesTheOutputInOrderOnTheSoundThread) {
    write("WAVE1", test_support::generated("WAVE6"));
    ui::QtSoundService service(dir, recorder());
    service.play("WAVE1", PlayMode::Async);
    service.waitUntilHandledForTesting();
    service.play("WAVE0", PlayMode::Async);
    service.waitUntilHandledForTesting();
    service.play("NOSUCHSOUND", PlayMode::Async);
    service.waitUntilHandledForTesting();

    const auto events = log->snapshot();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].what, What::Start);
    EXPECT_TRUE(events[0].file == test_support::generated("WAVE6")) << "the file, not the built-in WAVE1";
    EXPECT_EQ(events[1].what, What::Start);
    EXPECT_TRUE(events[1].file == test_support::generated("WAVE0"));
    EXPECT_EQ(events[2].what, What::Stop);
    for (const Event& e : events) EXPECT_NE(e.thread, std::this_thread::get_id());
}

TEST_F(Player, RequestsReturnWhileTheSoundThreadIsBusyAndOnlyTheNewestIsCarriedOut) {
    struct Case {
        std::vector<const char*> names;
        What what;
        const char* sound;  // for a start
    };
    const Case cases[] = {
        {{"WAVE1", "WAVE2", "UNKNOWN", "WAVE5"}, What::Start, "WAVE5"},
        {{"WAVE1", "WAVE0", "UNKNOWN"}, What::Stop, nullptr},
    };
    for (const Case& c : cases) {
        log->events.clear();
        std::promise<void> go;
        ui::QtSoundService service(dir, recorderAfter(go.get_future().share()));
        for (const char* name : c.names) service.play(name, PlayMode::Async);
        EXPECT_TRUE(log->snapshot().empty()) << "nothing is done while the sound thread is held";
        go.set_value();
        service.waitUntilHandledForTesting();

        const auto events = log->snapshot();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].what, c.what);
        if (c.sound) {
            EXPECT_TRUE(events[0].file == test_support::generated(c.sound));
        }
    }
}

TEST_F(Player, FileInTheCurrentFolderWhenNoFolderIsGiven) {
    write("WAVE1", test_support::generated("WAVE6"));
    const auto before = test_folder::fs::current_path();
    test_folder::fs::current_path(dir);
    {
        ui::QtSoundService service({}, recorder());
        service.play("WAVE1", PlayMode::Async);
        service.waitUntilHandledForTesting();
    }
    test_folder::fs::current_path(before);
    const auto events = log->snapshot();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].file == test_support::generated("WAVE6"));
}

TEST_F(Player, WaitingRequestReturnsOnceItsSoundIsOver) {
    struct Case {
        const char* what;
        const char* name;
        bool deviceWorks;
        What expected;
    };
    const Case cases[] = {
        {"a sound that plays", "WAVE1", true, What::Start},
        {"no device", "WAVE1", false, What::Start},
        {"no such sound", "NONE", true, What::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log->events.clear();
        log->deviceWorks = c.deviceWorks;
        log->runsOutAtOnce = true;
        ui::QtSoundService service(dir, recorder());
        service.play(c.name, PlayMode::Wait);
        // No wait for the sound thread here: the request has been carried out already.
        const auto events = log->snapshot();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].what, c.expected);
    }
}

TEST_F(Player, WaitingRequestGivesUpOnABusySoundThread) {
    std::promise<void> go;
    ui::QtSoundService service(dir, recorderAfter(go.get_future().share()));
    service.play("WAVE1", PlayMode::Wait);  // comes back although nothing has happened
    EXPECT_TRUE(log->snapshot().empty());
    go.set_value();
    service.waitUntilHandledForTesting();
}

TEST_F(Player, LoopModeAsksForRepetition) {
    ui::QtSoundService service(dir, recorder());
    service.play("WAVE3", PlayMode::Loop);
    service.waitUntilHandledForTesting();
    const auto events = log->snapshot();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].loop);
}

// The real output, on a machine without a sound server (the test environment points PulseAudio
// at a socket that does not exist).
class WithoutSoundServer : public test_folder::SoundFolder {};

TEST_F(WithoutSoundServer, EveryRequestReturnsAndNothingIsPrinted) {
    write("WAVE1", test_support::generated("WAVE6"));
    write("WAVE3", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
    test_messages::clear();
    test_messages::StderrCapture stderrCapture;
    {
        ui::QtSoundService service(dir);
        for (const PlayMode mode : {PlayMode::Async, PlayMode::Loop, PlayMode::Wait}) {
            for (const char* name :
                 {"WAVE0", "WAVE1", "WAVE2", "WAVE3", "WAVE4", "WAVE5", "WAVE6", "WAVE7", "UNKNOWN", ""}) {
                service.play(name, mode);
            }
        }
        service.waitUntilHandledForTesting();
    }
    EXPECT_EQ(stderrCapture.stop(), "");
    for (const auto& m : test_messages::caught()) ADD_FAILURE() << "printed: [" << m.category << "] " << m.text;
}

// A sound server that accepts the connection and then never answers: PulseAudio's client waits
// for it for half a minute. Run in a process of its own, since the client connects once per
// process.
TEST(HungSoundServer, RequestsReturnAndTheServiceLetsGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string socketPath = ::testing::TempDir() + "hung_sound_server_" + std::to_string(::getpid());
            ::unlink(socketPath.c_str());
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
            if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(server, 8) != 0)
                std::_Exit(2);
            ::setenv("PULSE_SERVER", ("unix:" + socketPath).c_str(), 1);

            bool returnedWhileWaiting = false;
            {
                ui::QtSoundService service;
                service.play("WAVE3", PlayMode::Async);
                service.play("WAVE1", PlayMode::Async);
                returnedWhileWaiting = !service.caughtUpForTesting();
            }
            ::unlink(socketPath.c_str());
            std::exit(returnedWhileWaiting ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// An output that never comes back from starting a sound, as Qt Multimedia does when the sound
// server freezes in the middle of a stream.
class StuckOutput final : public ui::PcmOutput {
public:
    explicit StuckOutput(std::shared_ptr<std::promise<void>> entered) : entered_(std::move(entered)) {}
    bool start(ui::PcmSound, bool, std::function<void()>) override {
        entered_->set_value();
        std::promise<void>().get_future().wait();
        return false;
    }
    void stop() override {}

private:
    std::shared_ptr<std::promise<void>> entered_;
};

TEST(StuckSoundThread, ServiceLetsGoAndTheProcessExitsWithItsOwnStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto entered = std::make_shared<std::promise<void>>();
            auto stuck = entered->get_future();
            {
                ui::QtSoundService service({}, [entered] { return std::make_unique<StuckOutput>(entered); });
                service.play("WAVE1", PlayMode::Async);
                stuck.wait();
                service.play("WAVE0", PlayMode::Async);  // queued behind the stuck one
            }
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
