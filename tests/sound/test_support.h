/*
 * Loads resource files into byte vectors and decodes fields at given offsets, so tests can compare
 * file contents with expected numbers and tags. Paths come from two directories fixed at compile
 * time, and nothing touches the disk until readAll opens the file.
 */
#pragma once
// Access to the generated resources and little-endian fields for the resource tests.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

inline std::filesystem::path generatedPath(std::string_view name) {
    return std::filesystem::path(CEILCALC_RESOURCES_DIR) / name;
}

inline std::filesystem::path sourceResourcePath(std::string_view name) {
    return std::filesystem::path(CEILCALC_RESOURCES_SOURCE_DIR) / name;
}

// A file that can't be opened throws, so a missing resource isn't mistaken for an empty one, which
// gives an empty vector.
inline Bytes readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes generated(std::string_view name) { return readAll(generatedPath(name)); }

inline std::string asText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Bytes 34 12 (hex) give 0x1234. An offset past the end throws std::out_of_range through at().
inline std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline std::uint32_t le32(const Bytes& b, std::size_t at) {
    return le16(b, at) | (static_cast<std::uint32_t>(le16(b, at + 2)) << 16);
}
inline std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b.at(at)) << 24) | (b.at(at + 1) << 16) | (b.at(at + 2) << 8) | b.at(at + 3);
}
// Needs at + 4 <= b.size(): iterators are not range-checked, unlike the at() calls above.
inline std::string tagAt(const Bytes& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

}  // namespace test_support
