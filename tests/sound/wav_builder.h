/*
 * Assembles sound files in memory from a list of chunks. fmt, data and other each make a chunk,
 * and riff writes them in the given order behind the file header. Sizes and derived fields are
 * computed unless the caller supplies a value, which is then written unchecked.
 */
#pragma once
// Builds RIFF WAVE files chunk by chunk, with any field free to be wrong, for reader tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

namespace wav_builder {

using test_support::Bytes;

// Only the low 16 bits are stored; putLe32 relies on this order, low half first.
inline void putLe16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void putLe32(Bytes& b, std::uint32_t v) {
    putLe16(b, v & 0xFFFF);
    putLe16(b, v >> 16);
}
inline void putText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::optional<std::uint16_t> blockAlign{};  // default: the consistent value
    std::optional<std::uint32_t> byteRate{};    // default: the consistent value
    std::size_t extraBytes = 0;                 // beyond the 16 basic bytes
    std::size_t cutTo = 16;                     // fewer than 16 bytes: a short fmt chunk
};

struct Chunk {
    std::string id;
    Bytes body;
    std::optional<std::uint32_t> sizeField{};  // default: the body's size
    bool pad = true;                           // a pad byte after an odd body
};

inline Chunk fmt(const Format& f = {}) {
    Bytes b;
    // The defaults give 1 * 16 / 8 = 2 bytes per frame and a byte rate of 22050 * 2 = 44100. A
    // block align set by the caller also enters the default byte rate, so set both to make only
    // one inconsistent.
    const std::uint16_t align = f.blockAlign.value_or(static_cast<std::uint16_t>(f.channels * f.bits / 8));
    putLe16(b, f.tag);
    putLe16(b, f.channels);
    putLe32(b, f.rate);
    putLe32(b, f.byteRate.value_or(f.rate * align));
    putLe16(b, align);
    putLe16(b, f.bits);
    // Cutting comes before extending: cutTo 14 with extraBytes 2 gives 16 bytes again, the last
    // two zero.
    b.resize(std::min<std::size_t>(b.size(), f.cutTo));
    b.resize(b.size() + f.extraBytes, 0);
    return {"fmt ", b};
}

inline Chunk data(std::size_t n, std::optional<std::uint32_t> sizeField = {}, bool pad = true) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(128 + (i % 7));
    return {"data", b, sizeField, pad};
}

inline Chunk other(const std::string& id, std::size_t n) { return {id, Bytes(n, 'x')}; }

inline Bytes riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize = {},
                  const std::string& form = "WAVE", const std::string& magic = "RIFF") {
    Bytes body;
    putText(body, form);
    for (const Chunk& c : chunks) {
        putText(body, c.id);
        // A size given by the caller changes only this field; the whole body is still written.
        putLe32(body, c.sizeField.value_or(static_cast<std::uint32_t>(c.body.size())));
        body.insert(body.end(), c.body.begin(), c.body.end());
        // The pad byte is not part of the chunk's own size but does count in the RIFF size.
        if (c.pad && c.body.size() % 2) body.push_back(0);
    }
    Bytes file;
    putText(file, magic);
    // Covers the form and all chunks, not the 8 bytes of magic and size: fmt() with data(3) gives
    // 4 + 24 + 12 = 40 in a 48-byte file.
    putLe32(file, riffSize.value_or(static_cast<std::uint32_t>(body.size())));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace wav_builder
