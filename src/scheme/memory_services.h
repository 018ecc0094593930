#pragma once
// In-memory platform services: they record what the program asked for.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "scheme/services.h"

namespace scheme {

class MemorySoundService final : public SoundService {
public:
    void play(const std::string& name, PlayMode) override {
        played.push_back(name);
        if (onPlay) onPlay(name);
    }
    std::vector<std::string> played;
    std::function<void(const std::string&)> onPlay;  // lets a test look at the moment of playing
};

class MemoryMessageBoxService final : public MessageBoxService {
public:
    struct Shown {
        std::string text, caption;
        int style;
    };
    int show(const std::string& text, const std::string& caption, int style) override {
        shown.push_back({text, caption, style});
        return 1;  // OK
    }
    std::vector<Shown> shown;
};

class MemoryEventLoop final : public EventLoop {
public:
    void post(std::function<void()> work) override { queue_.push_back(std::move(work)); }
    // Runs what is queued, including work queued meanwhile; returns how much ran.
    int runPending() {
        int ran = 0;
        while (!queue_.empty()) {
            auto work = std::move(queue_.front());
            queue_.pop_front();
            work();
            ++ran;
        }
        return ran;
    }
    bool empty() const { return queue_.empty(); }

private:
    std::deque<std::function<void()>> queue_;
};

class MemoryHintRegistry final : public HintRegistry {
public:
    void registerHint(const std::string& controlName, const std::string& text) override {
        hints.emplace_back(controlName, text);
    }
    std::vector<std::pair<std::string, std::string>> hints;
};

}  // namespace scheme
