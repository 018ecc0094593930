// The tiny PNG encoder's checksums and stored-block framing, at the block-size limits.

#include <gtest/gtest.h>

#include <string_view>

#include "png_reading.h"
#include "resgen/png_writer.h"

namespace {

using test_support::Bytes;

// Checks the encoder's CRC-32 and Adler-32 against known values and its stored blocks by a round
// trip, in which png_reading::inflateStored unpacks what zlibStored packed.
Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(PngWriter, ChecksumsMatchTheirPublishedCheckValues) {
    EXPECT_EQ(resgen::crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(resgen::crc32(Bytes{}), 0u);
    EXPECT_EQ(resgen::adler32(bytesOf("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(resgen::adler32(Bytes{}), 1u);
    // Adler-32 sums wrap modulo 65521; a long run of 0xFF bytes crosses it many times.
    EXPECT_EQ(resgen::adler32(Bytes(100000, 0xFF)), 0x149A302Cu);
}

TEST(PngWriter, StoredBlocksSplitAtTheirLimit) {
    struct Case {
        std::size_t size;
        int blocks;
    };
    // A block's length field has 16 bits, so 65536 bytes need a second block and 131071 a third.
    // Empty data still takes one, as the stream must contain a block marked last.
    const Case cases[] = {{0, 1}, {1, 1}, {65535, 1}, {65536, 2}, {2 * 65535 + 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes raw(c.size);
        // Without i / 251 the values would repeat every 256 bytes.
        for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        const auto inflated = png_reading::inflateStored(resgen::zlibStored(raw));
        ASSERT_TRUE(inflated.has_value());
        EXPECT_EQ(inflated->blocks, c.blocks);
        EXPECT_TRUE(inflated->raw == raw);
    }
}

TEST(PngWriter, RefusesAPixelCountThatDoesNotFit) {
    // Four RGBA pixels need 16 bytes, one more than given.
    EXPECT_THROW(resgen::encodePngRgba(2, 2, Bytes(15)), std::invalid_argument);
    EXPECT_THROW(resgen::encodePngRgba(0, 0, Bytes{}), std::invalid_argument);
}

}  // namespace
