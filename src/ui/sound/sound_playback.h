#pragma once
// The play step of a sound element, on a PCM output: a file of the sound's name in the folder
// wins over the built-in sound; a name with neither, or a file that cannot be played, stops the
// current sound. Runs wherever its output lives (the window's sound thread).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scheme/services.h"
#include "ui/sound/pcm_output.h"

namespace ui {

// The bytes of a built-in sound, or nothing if there is no such sound.
using BuiltinSounds = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;

class SoundPlayback {
public:
    SoundPlayback(std::filesystem::path dir, BuiltinSounds builtin, PcmOutput& output)
        : dir_(std::move(dir)), builtin_(std::move(builtin)), output_(output) {}

    // Returns the sound that started, if one did. `finished` as PcmOutput::start has it: called
    // once, when the sound is over, or at once if nothing plays.
    std::optional<sound::WavInfo> play(const std::string& name, scheme::PlayMode mode,
                                       std::function<void()> finished = {});
    void stop() { output_.stop(); }

private:
    std::filesystem::path dir_;
    BuiltinSounds builtin_;
    PcmOutput& output_;
};

}  // namespace ui
