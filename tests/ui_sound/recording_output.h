#pragma once
// A PcmOutput that records what it is asked to do instead of playing, and on which thread.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "test_support.h"
#include "ui/sound/pcm_output.h"

namespace recording {

using test_support::Bytes;

struct Event {
    enum class What { Start, Stop } what;
    Bytes file;  // Start: the file whose samples would play
    bool loop = false;
    std::thread::id thread;
};

struct Log {
    std::mutex mutex;
    std::vector<Event> events;
    bool deviceWorks = true;     // false: start() fails as without a sound device
    bool runsOutAtOnce = false;  // a started sound is over as soon as it has started

    std::vector<Event> snapshot() {
        const std::lock_guard lock(mutex);
        return events;
    }
};

class RecordingOutput final : public ui::PcmOutput {
public:
    explicit RecordingOutput(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    bool start(ui::PcmSound sound, bool loop, std::function<void()> finished) override {
        endCurrent();
        const std::lock_guard lock(log_->mutex);
        log_->events.push_back({Event::What::Start, std::move(sound.file), loop, std::this_thread::get_id()});
        if (!log_->deviceWorks) {
            if (finished) finished();
            return false;
        }
        if (log_->runsOutAtOnce) {
            if (finished) finished();
        } else {
            finished_ = std::move(finished);
        }
        return true;
    }

    void stop() override {
        endCurrent();
        const std::lock_guard lock(log_->mutex);
        log_->events.push_back({Event::What::Stop, {}, false, std::this_thread::get_id()});
    }

    // The current sound plays out to its end.
    void runOut() { endCurrent(); }

private:
    void endCurrent() {
        if (auto finished = std::exchange(finished_, {})) finished();
    }

    std::shared_ptr<Log> log_;
    std::function<void()> finished_;
};

}  // namespace recording
