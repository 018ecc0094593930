#pragma once
// Platform services the elements call: sounds, message boxes, the event loop's deferred
// work, and the tooltip registry. The window supplies real ones; memory_services.h has the
// in-memory ones for the command-line tool and the tests.

#include <cstdint>
#include <functional>
#include <string>

namespace scheme {

enum class PlayMode : std::uint8_t { Wait = 0, Async = 1, Loop = 2 };

class SoundService {
public:
    virtual ~SoundService() = default;
    // Starts the named sound (a file of that name in the current directory, else the built-in
    // one); a name with neither stops the current sound. Must not block for Async.
    virtual void play(const std::string& name, PlayMode mode) = 0;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows a modal box; `style` holds the Windows-style button, icon and default-button
    // codes. Returns the code of the button that closed it, or 0 if it could not be shown.
    virtual int show(const std::string& text, const std::string& caption, int style) = 0;
};

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Runs `work` later, when the loop reaches it, after the current handling has returned.
    virtual void post(std::function<void()> work) = 0;
};

class HintRegistry {
public:
    virtual ~HintRegistry() = default;
    virtual void registerHint(const std::string& controlName, const std::string& text) = 0;
};

}  // namespace scheme
