#pragma once
// The window's sound service. A request returns at once: the sound is looked up and played on
// a thread of its own, because opening a sound stream waits for the sound server, and a server
// that hangs would otherwise freeze the window for as long as it hangs. One sound at a time:
// each request cuts off the sound before it, and requests that pile up behind a slow server
// collapse into the newest one. Without a sound server everything stays silent and quiet.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "scheme/services.h"
#include "ui/sound/pcm_output.h"

class QObject;
class QThread;

namespace ui {

class QtSoundService final : public scheme::SoundService {
public:
    using OutputFactory = std::function<std::unique_ptr<PcmOutput>()>;

    // `dir`: where a file may stand in for a built-in sound; empty means the current folder.
    // `makeOutput` runs on the sound thread; by default sounds go to QtPcmOutput. Create and
    // destroy the service while the application object exists.
    explicit QtSoundService(std::filesystem::path dir = {}, OutputFactory makeOutput = {});
    // Stops the sound and ends the sound thread. Should the thread still be stuck in the audio
    // stack after a second (a server that froze in the middle of a sound), it is left behind
    // and the process, when it exits, skips the libraries' teardown that would trip over it.
    ~QtSoundService() override;
    QtSoundService(const QtSoundService&) = delete;
    QtSoundService& operator=(const QtSoundService&) = delete;

    // Async and Loop return at once. Wait returns when the sound has played out, or after a
    // second if the sound thread has not got to it by then (a hanging sound server).
    void play(const std::string& name, scheme::PlayMode mode) override;

    // For tests: returns once every request made so far has been dealt with on the sound thread.
    void waitUntilHandledForTesting();
    // For tests: whether every request made so far has been dealt with, without waiting.
    bool caughtUpForTesting() const { return handled_->load() == latest_->load(); }

private:
    struct ThreadState;

    void post(std::function<void()> work);

    std::shared_ptr<ThreadState> state_;  // touched on the sound thread only
    // Numbers of requests made and dealt with; a request that is not the latest is skipped.
    std::shared_ptr<std::atomic<std::uint64_t>> latest_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::shared_ptr<std::atomic<std::uint64_t>> handled_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;  // lives on the sound thread; the target of posted work
};

}  // namespace ui
