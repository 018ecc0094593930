#pragma once
// The program's icon: a plasterboard ceiling seen from below, its metal frame showing through
// as a grid of profiles inside a wall frame. Drawn once as a 256-colour picture, then written
// as an ICO (Windows) and as PNG (Linux icon theme) from the same pixels.

#include <array>
#include <cstdint>

#include "byte_writer.h"

namespace resgen {

struct IndexedPicture {
    static constexpr int kSize = 32;
    std::array<std::uint32_t, 256> palette{};          // 0xRRGGBB
    std::array<std::uint8_t, kSize * kSize> pixels{};  // palette indices, top row first
    std::array<bool, kSize * kSize> transparent{};
};

IndexedPicture ceilingPicture();

// ICO file: one 32x32 8-bit image; the image is a 40-byte BITMAPINFOHEADER (height doubled
// for the mask), 1024-byte palette, 1024 bytes of pixels and a 128-byte AND mask.
Bytes makeIco(const IndexedPicture& picture);

// RGBA pixels, top row first, each picture pixel repeated `scale` times in both directions.
Bytes toRgba(const IndexedPicture& picture, int scale);

}  // namespace resgen
