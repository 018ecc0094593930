/*
 * Builds a whole PNG in memory from raw RGBA pixels, storing them without compression. The encoder
 * puts a filter byte before each row, wraps the rows in a zlib stream of stored blocks, and emits
 * the header, data and end chunks in that order. Two checksums are involved: CRC-32 closes each
 * chunk, Adler-32 closes the zlib stream.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace resgen {

namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // The polynomial is in reflected bit order, so bits leave at the low end and the shift
        // goes right.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto kCrcTable = makeCrcTable();

// A chunk's CRC covers its type and its data, not its length.
void putChunk(ByteWriter& w, std::string_view type, const Bytes& data) {
    w.be32(static_cast<std::uint32_t>(data.size()));
    ByteWriter typed;
    typed.text(type);
    typed.bytes(data);
    w.bytes(typed.data());
    w.be32(crc32(typed.data()));
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kMod = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t x : bytes) {
        // Reducing at every byte keeps both sums below 65521, so b fits the upper 16 bits of the
        // result.
        a = (a + x) % kMod;
        b = (b + a) % kMod;
    }
    return (b << 16) | a;
}

Bytes zlibStored(std::span<const std::uint8_t> raw) {
    ByteWriter w;
    // CMF 0x78: deflate with a 32 KiB window; FLG 0x01 makes CMF*256+FLG a multiple of 31.
    w.u8(0x78);
    w.u8(0x01);
    std::size_t pos = 0;
    // The body runs at least once, so empty input still yields the final block that deflate
    // requires.
    do {
        // A stored block's length field has 16 bits. The 128x128 icon has 513 * 128 = 65664
        // scanline bytes, split into 65535 and 129.
        const std::size_t len = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + len == raw.size();
        w.u8(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored); the rest of the byte is padding
        w.le16(static_cast<std::uint16_t>(len));
        w.le16(static_cast<std::uint16_t>(~len));
        for (std::size_t i = 0; i < len; ++i) w.u8(raw[pos + i]);
        pos += len;
    } while (pos < raw.size());
    w.be32(adler32(raw));
    return w.take();
}

Bytes encodePngRgba(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba) {
    // This match also keeps every row's subspan below inside the buffer.
    if (width == 0 || height == 0 || rgba.size() != std::size_t{width} * height * 4) {
        throw std::invalid_argument("PNG: pixel count does not match the size");
    }
    ByteWriter w;
    w.bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});

    ByteWriter header;
    header.be32(width);
    header.be32(height);
    header.u8(8);  // bits per channel
    header.u8(6);  // colour type: RGBA
    header.u8(0);  // compression: deflate
    header.u8(0);  // filter method 0
    header.u8(0);  // no interlace
    putChunk(w, "IHDR", header.data());

    Bytes scanlines;
    const std::size_t stride = std::size_t{width} * 4;
    scanlines.reserve((stride + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        scanlines.push_back(0);  // filter type None
        const auto row = rgba.subspan(y * stride, stride);
        scanlines.insert(scanlines.end(), row.begin(), row.end());
    }
    putChunk(w, "IDAT", zlibStored(scanlines));
    putChunk(w, "IEND", {});
    return w.take();
}

}  // namespace resgen
