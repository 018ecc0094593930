#pragma once
// A minimal PNG encoder: 8-bit RGBA, no filtering, and a zlib stream of stored (uncompressed)
// deflate blocks. An icon of a few kilobytes needs no compressor, and so no zlib dependency.

#include <cstdint>
#include <span>

#include "byte_writer.h"

namespace resgen {

// CRC-32 as PNG uses it (reflected polynomial 0xEDB88320, initial and final inversion).
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
// Adler-32 as zlib uses it.
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

// The zlib stream that stores `raw` in stored deflate blocks of at most 65535 bytes.
Bytes zlibStored(std::span<const std::uint8_t> raw);

// `rgba` holds width * height pixels, rows top to bottom, 4 bytes per pixel (R, G, B, A).
Bytes encodePngRgba(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba);

}  // namespace resgen
