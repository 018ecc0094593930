#pragma once
// RIFF WAVE assembly: "fmt " (16 bytes, PCM), "data", the pad byte an odd chunk needs, and an
// optional LIST/INFO chunk with descriptive text.

#include <cstdint>
#include <string_view>
#include <vector>

#include "byte_writer.h"

namespace resgen {

// One INFO sub-chunk, e.g. {"ISFT", "..."}; the text is stored with its terminating zero.
struct InfoField {
    std::string_view id;
    std::string_view text;
};

// The LIST payload: "INFO" followed by the sub-chunks, each padded to an even length.
Bytes infoListPayload(const std::vector<InfoField>& fields);

// A complete mono PCM file. `data` is the data chunk as it is stored (unsigned 8-bit or
// signed little-endian 16-bit samples); no LIST chunk when `info` is empty.
Bytes makeMonoWave(std::uint32_t sampleRate, std::uint16_t bitsPerSample, const Bytes& data,
                   const std::vector<InfoField>& info);

}  // namespace resgen
