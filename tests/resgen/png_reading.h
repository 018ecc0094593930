#pragma once
// Just enough PNG reading to check what our encoder wrote: chunk CRCs, the zlib frame and
// stored deflate blocks (the only kind the encoder writes; anything else is reported).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resgen/png_writer.h"
#include "test_support.h"

namespace png_reading {

using test_support::Bytes;

struct Chunk {
    std::string type;
    Bytes data;
    bool crcOk = false;
};

inline std::optional<std::vector<Chunk>> chunks(const Bytes& png) {
    static const Bytes kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) return std::nullopt;
    std::vector<Chunk> out;
    std::size_t pos = 8;
    while (pos < png.size()) {
        if (pos + 12 > png.size()) return std::nullopt;
        const std::uint32_t length = test_support::be32(png, pos);
        if (length > png.size() - pos - 12) return std::nullopt;
        const Bytes typed(png.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                          png.begin() + static_cast<std::ptrdiff_t>(pos + 8 + length));
        Chunk c;
        c.type = std::string(typed.begin(), typed.begin() + 4);
        c.data.assign(typed.begin() + 4, typed.end());
        c.crcOk = resgen::crc32(typed) == test_support::be32(png, pos + 8 + length);
        out.push_back(std::move(c));
        pos += 12 + length;
    }
    return out;
}

struct Inflated {
    Bytes raw;
    int blocks = 0;
};

// Unpacks a zlib stream of stored blocks and checks its header and Adler-32.
inline std::optional<Inflated> inflateStored(const Bytes& z) {
    if (z.size() < 6 || (z[0] & 0x0F) != 8 || (z[0] * 256 + z[1]) % 31 != 0 || (z[1] & 0x20)) {
        return std::nullopt;
    }
    Inflated out;
    std::size_t pos = 2;
    bool last = false;
    while (!last) {
        if (pos + 5 > z.size()) return std::nullopt;
        const std::uint8_t head = z[pos];
        if ((head >> 1) != 0) return std::nullopt;  // not a stored block
        last = head & 1;
        const std::uint16_t len = test_support::le16(z, pos + 1);
        const std::uint16_t nlen = test_support::le16(z, pos + 3);
        if (static_cast<std::uint16_t>(~len) != nlen || pos + 5 + len > z.size()) return std::nullopt;
        out.raw.insert(out.raw.end(), z.begin() + static_cast<std::ptrdiff_t>(pos + 5),
                       z.begin() + static_cast<std::ptrdiff_t>(pos + 5 + len));
        pos += 5 + len;
        ++out.blocks;
    }
    if (pos + 4 != z.size() || test_support::be32(z, pos) != resgen::adler32(out.raw)) return std::nullopt;
    return out;
}

}  // namespace png_reading
