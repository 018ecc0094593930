/*
 * Assembles a WAVE file from the inside out. Every payload is complete before its chunk is
 * written, because the size field comes ahead of the bytes it counts. The format, data and
 * optional text chunks collect in one body, which then gets the outer RIFF header.
 */
#include "wave_file.h"

#include <stdexcept>
#include <string>

namespace resgen {

namespace {

void requireTag(std::string_view id) {
    if (id.size() != 4) throw std::logic_error("chunk id must have 4 characters: " + std::string(id));
}

std::uint32_t chunkSize(std::size_t n) {
    if (n > 0xFFFFFFF0u) throw std::length_error("chunk too large for RIFF");
    return static_cast<std::uint32_t>(n);
}

void putChunk(ByteWriter& w, std::string_view id, const Bytes& payload) {
    requireTag(id);
    w.text(id);
    w.le32(chunkSize(payload.size()));
    w.bytes(payload);
    // The pad is left out of the chunk's own size: 6603 data bytes are recorded as 6603 but take
    // up 6604.
    if (payload.size() % 2 != 0) w.u8(0);  // RIFF keeps every chunk at an even offset
}

}  // namespace

Bytes infoListPayload(const std::vector<InfoField>& fields) {
    ByteWriter w;
    w.text("INFO");
    for (const InfoField& f : fields) {
        Bytes text(f.text.begin(), f.text.end());
        // The zero counts towards the size, so a 17-character text gives 18 bytes and needs no
        // pad.
        text.push_back(0);
        putChunk(w, f.id, text);
    }
    return w.take();
}

Bytes makeMonoWave(std::uint32_t sampleRate, std::uint16_t bitsPerSample, const Bytes& data,
                   const std::vector<InfoField>& info) {
    if (bitsPerSample != 8 && bitsPerSample != 16) throw std::logic_error("8 or 16 bits only");
    const std::uint16_t channels = 1;
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);

    ByteWriter fmt;
    fmt.le16(1);  // PCM
    fmt.le16(channels);
    fmt.le32(sampleRate);
    fmt.le32(sampleRate * blockAlign);
    fmt.le16(blockAlign);
    fmt.le16(bitsPerSample);

    ByteWriter body;
    body.text("WAVE");
    putChunk(body, "fmt ", fmt.data());
    putChunk(body, "data", data);
    if (!info.empty()) putChunk(body, "LIST", infoListPayload(info));

    ByteWriter file;
    file.text("RIFF");
    // Counts from "WAVE" on, pads included: 8684 for a file of 8692 bytes.
    file.le32(chunkSize(body.size()));
    file.bytes(body.data());
    return file.take();
}

}  // namespace resgen
