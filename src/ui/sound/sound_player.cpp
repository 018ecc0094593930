#include "ui/sound/sound_player.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "ui/sound/builtin_sounds.h"
#include "ui/sound/multimedia_quiet.h"
#include "ui/sound/qt_pcm_output.h"
#include "ui/sound/sound_playback.h"

namespace ui {

namespace {

// How long closing the window waits for the sound thread to let go of the device.
constexpr int kShutdownWaitMs = 1000;
// How long a waiting play gives the sound thread to start the sound.
constexpr auto kStartWait = std::chrono::seconds(1);

// What a waiting play learns from the sound thread.
struct WaitState {
    std::mutex mutex;
    std::condition_variable changed;
    bool handled = false;  // the request has been dealt with
    bool over = false;     // nothing plays (any more)
    double seconds = 0;    // length of the sound that started
};

// Makes the coming exit skip what is left of the libraries' teardown (it has nothing of ours
// to save: the program writes no files), keeping the exit status.
void endBeforeLibraryTeardown() {
#ifdef __GLIBC__
    static std::once_flag registered;
    std::call_once(registered, [] {
        // Exit handlers run last-registered first, so this one runs before the teardown of
        // every library loaded before now.
        ::on_exit(
            [](int status, void*) {
                std::fflush(nullptr);
                std::_Exit(status);
            },
            nullptr);
    });
#endif
}

}  // namespace

struct QtSoundService::ThreadState {
    std::unique_ptr<PcmOutput> output;
    std::optional<SoundPlayback> playback;
};

QtSoundService::QtSoundService(std::filesystem::path dir, OutputFactory makeOutput)
    : state_(std::make_shared<ThreadState>()) {
    silenceMultimedia();
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("ceilcalc-sound"));
    context_ = new QObject;
    context_->moveToThread(thread_);
    thread_->start();
    post([state = state_, closing = closing_, dir = std::move(dir), makeOutput = std::move(makeOutput)] {
        markSoundThread();
        // The real output connects to the sound server as it is made, so here, not at the
        // first sound.
        state->output =
            makeOutput ? makeOutput() : std::make_unique<QtPcmOutput>([closing] { return closing->load(); });
        state->playback.emplace(dir, loadBuiltinSound, *state->output);
    });
}

QtSoundService::~QtSoundService() {
    ++*latest_;        // requests still queued are stale now
    *closing_ = true;  // ends a wait for a server that does not answer
    // Quitting from inside the posted work lets the sound end on its own thread first.
    post([state = state_] {
        state->playback.reset();
        state->output.reset();
        QThread::currentThread()->quit();
    });
    if (thread_->wait(QDeadlineTimer(kShutdownWaitMs))) {
        delete context_;
        delete thread_;
        return;
    }
    // The sound thread is stuck inside the audio stack: a sound server that stopped answering
    // in the middle of a sound leaves Qt Multimedia waiting for good. The thread cannot be
    // deleted while it runs, and the audio stack's own teardown at exit would tear the stream
    // out from under it and abort; so the process ends before that teardown.
    endBeforeLibraryTeardown();
}

void QtSoundService::post(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void QtSoundService::play(const std::string& name, scheme::PlayMode mode) {
    const std::uint64_t request = ++*latest_;
    std::shared_ptr<WaitState> wait;
    if (mode == scheme::PlayMode::Wait) wait = std::make_shared<WaitState>();

    post([state = state_, latest = latest_, handled = handled_, request, name, mode, wait] {
        std::function<void()> finished;
        if (wait) {
            finished = [wait] {
                const std::lock_guard lock(wait->mutex);
                wait->over = true;
                wait->changed.notify_all();
            };
        }
        // A newer request is queued behind this one and cuts it off anyway.
        std::optional<sound::WavInfo> started;
        if (request == latest->load() && state->playback) {
            started = state->playback->play(name, mode, std::move(finished));
        } else if (finished) {
            finished();
        }
        if (wait) {
            const std::lock_guard lock(wait->mutex);
            wait->handled = true;
            wait->seconds = started ? started->durationSeconds() : 0;
            wait->changed.notify_all();
        }
        ++*handled;
    });

    if (wait) {
        std::unique_lock lock(wait->mutex);
        if (!wait->changed.wait_for(lock, kStartWait, [&] { return wait->handled || wait->over; })) return;
        const auto length = std::chrono::duration<double>(wait->seconds) + kStartWait;
        wait->changed.wait_for(lock, length, [&] { return wait->over; });
    }
}

void QtSoundService::waitUntilHandledForTesting() {
    QMetaObject::invokeMethod(
        context_, [] {}, Qt::BlockingQueuedConnection);
}

}  // namespace ui
