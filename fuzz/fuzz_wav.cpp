// The sound file reader on arbitrary bytes: it must never read outside them, and a file it
// accepts must describe samples that lie inside the file and that a player can play.

#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto info = sound::parseWav(bytes);
    if (!info) return 0;

    if (info->dataOffset > size || info->dataSize > size - info->dataOffset) __builtin_trap();
    if (info->dataSize == 0 || info->blockAlign == 0 || info->dataSize % info->blockAlign != 0) __builtin_trap();
    if (info->channels != 1 && info->channels != 2) __builtin_trap();
    if (info->bitsPerSample != 8 && info->bitsPerSample != 16) __builtin_trap();
    if (info->sampleRate < sound::kMinSampleRate || info->sampleRate > sound::kMaxSampleRate) __builtin_trap();
    if (info->blockAlign != info->channels * info->bitsPerSample / 8) __builtin_trap();
    // The player is handed exactly these bytes: touch the first and the last of them.
    volatile std::uint8_t edge = data[info->dataOffset] ^ data[info->dataOffset + info->dataSize - 1];
    (void)edge;
    return 0;
}
