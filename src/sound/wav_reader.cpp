#include "wav_reader.h"

#include <string_view>

namespace sound {

namespace {

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(le16(b, at)) | (static_cast<std::uint32_t>(le16(b, at + 2)) << 16);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

// A chunk id is four printable ASCII characters; anything else means we have lost our way.
bool isChunkId(std::span<const std::uint8_t> b, std::size_t at) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] < 0x20 || b[at + i] > 0x7E) return false;
    }
    return true;
}

bool readFormat(std::span<const std::uint8_t> chunk, WavInfo& info) {
    if (chunk.size() < 16) return false;
    const std::uint16_t formatTag = le16(chunk, 0);
    info.channels = le16(chunk, 2);
    info.sampleRate = le32(chunk, 4);
    info.byteRate = le32(chunk, 8);
    info.blockAlign = le16(chunk, 12);
    info.bitsPerSample = le16(chunk, 14);
    if (formatTag != 1) return false;
    if (info.channels != 1 && info.channels != 2) return false;
    if (info.bitsPerSample != 8 && info.bitsPerSample != 16) return false;
    if (info.sampleRate < kMinSampleRate || info.sampleRate > kMaxSampleRate) return false;
    if (info.blockAlign != info.channels * info.bitsPerSample / 8) return false;
    return info.byteRate == info.sampleRate * info.blockAlign;
}

}  // namespace

std::optional<WavInfo> parseWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) return std::nullopt;
    // 64-bit sums below, so that no size field can wrap an offset around.
    const std::uint64_t riffEnd = std::uint64_t{8} + le32(bytes, 4);
    if (riffEnd > bytes.size()) return std::nullopt;

    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t pos = 12;
    while (pos < riffEnd) {
        if (riffEnd - pos < 8 || !isChunkId(bytes, pos)) return std::nullopt;
        const std::uint64_t size = le32(bytes, pos + 4);
        const std::uint64_t body = pos + 8;
        if (size > riffEnd - body) return std::nullopt;
        const auto chunk = bytes.subspan(body, size);
        if (tagIs(bytes, pos, "fmt ")) {
            if (haveFormat || haveData || !readFormat(chunk, info)) return std::nullopt;
            haveFormat = true;
        } else if (tagIs(bytes, pos, "data")) {
            // Samples before their format, a second data chunk, an empty one or a torn last
            // frame: none of them is a sound we can vouch for.
            if (!haveFormat || haveData || size == 0 || size % info.blockAlign != 0) return std::nullopt;
            info.dataOffset = body;
            info.dataSize = size;
            haveData = true;
        }
        // An odd chunk is followed by a pad byte; a writer may leave it off the very last one.
        pos = body + size + (size & 1);
    }
    if (!haveData) return std::nullopt;
    return info;
}

}  // namespace sound
