#pragma once
// Where the sound of a name comes from: a file of that name in the given folder wins over the
// built-in sound. Deciding this touches no toolkit, so it is tested on its own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ui {

struct SoundSource {
    enum class Kind {
        File,     // a playable file; `bytes` holds the whole file as it was checked
        Builtin,  // no file (or only a folder) of that name, but a built-in sound
        Refused,  // a file of that name that cannot be played: play nothing
        None,     // neither a file nor a built-in sound
    };
    Kind kind = Kind::None;
    std::vector<std::uint8_t> bytes;
};

// Looks at `dir / name` (an empty `dir` is the current folder). Anything there that is not a
// folder counts as the file of that name, even a FIFO or a device, and is then played only if
// it is a small, well-formed PCM WAVE regular file. A symbolic link counts as what it points
// to; one that points nowhere is no file.
SoundSource resolveSound(const std::string& name, const std::filesystem::path& dir);

}  // namespace ui
