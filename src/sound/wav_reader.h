#pragma once
// A strict reader of RIFF WAVE PCM files. A sound file found beside the program replaces a
// built-in sound; it is handed to the player only if it is a plain PCM file that any player
// can play, because some players wait forever on a file they cannot decode.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sound {

struct WavInfo {
    std::uint16_t channels = 0;       // 1 or 2
    std::uint32_t sampleRate = 0;     // frames per second
    std::uint16_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
    std::uint16_t blockAlign = 0;     // bytes per frame
    std::uint32_t byteRate = 0;
    std::size_t dataOffset = 0;  // first byte of the samples within the file
    std::size_t dataSize = 0;    // bytes of samples, a whole number of frames

    std::size_t frameCount() const { return blockAlign ? dataSize / blockAlign : 0; }
    double durationSeconds() const { return sampleRate ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

inline constexpr std::uint32_t kMinSampleRate = 8000;
inline constexpr std::uint32_t kMaxSampleRate = 192000;
// Far above any sound of this program; a bigger file is refused before it is read.
inline constexpr std::size_t kMaxWavFileSize = std::size_t{16} * 1024 * 1024;

// Accepts a RIFF/WAVE file whose "fmt " chunk (at least 16 bytes) says PCM (tag 1), 1 or 2
// channels, 8 or 16 bits, a rate of kMinSampleRate..kMaxSampleRate and a consistent block
// align and byte rate, followed by one non-empty "data" chunk of whole frames. Other chunks
// (LIST, fact, ...) are skipped; every chunk must lie inside the RIFF size, which must lie
// inside the input (bytes after it are ignored). Anything else is refused.
std::optional<WavInfo> parseWav(std::span<const std::uint8_t> bytes);

// The bytes of the file at `path` if it is a regular file (a symbolic link counts when its
// target is one) of at most kMaxWavFileSize bytes that parseWav accepts. Never blocks on a
// FIFO or a device, which it refuses without reading.
std::optional<std::vector<std::uint8_t>> readWavFile(const std::string& path);

}  // namespace sound
