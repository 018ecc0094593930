#pragma once
// Little- and big-endian byte assembly for the resource files (RIFF, ICO and BMP are
// little-endian, PNG is big-endian); host byte order never leaks into a file.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace resgen {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void le16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void le32(std::uint32_t v) {
        le16(static_cast<std::uint16_t>(v));
        le16(static_cast<std::uint16_t>(v >> 16));
    }
    void be32(std::uint32_t v) {
        u8(static_cast<std::uint8_t>(v >> 24));
        u8(static_cast<std::uint8_t>(v >> 16));
        u8(static_cast<std::uint8_t>(v >> 8));
        u8(static_cast<std::uint8_t>(v));
    }
    void text(std::string_view s) {
        for (char c : s) u8(static_cast<std::uint8_t>(c));
    }
    void bytes(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    std::size_t size() const { return bytes_.size(); }
    const Bytes& data() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

}  // namespace resgen
