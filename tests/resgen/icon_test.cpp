// The generated icon: the ICO layout Windows expects, and PNG files that show the very same
// picture with the ICO's mask as their alpha channel.

#include <gtest/gtest.h>

#include <set>

#include "png_reading.h"
#include "test_support.h"

namespace {

using namespace test_support;

// Reads the generated icon and PNG files back and compares their pixels. icoPixels turns the ICO's
// palette, index and mask areas into a top-down RGBA list, and decodePng gets the same form from a
// PNG through png_reading, so two pictures can be compared with ==. The large PNG is checked
// against the small one, which is itself checked against the ICO. The offsets below hold only for
// a single 32 x 32 image with 8 bits per pixel.
constexpr std::size_t kImageOffset = 22;
// The image follows the 6-byte directory and one 16-byte entry, and its own 40-byte header stands
// before the palette.
constexpr std::size_t kPaletteAt = kImageOffset + 40;
constexpr std::size_t kPixelsAt = kPaletteAt + 1024;
// One index byte for each of 32 x 32 pixels comes first. The mask then takes 32 rows of 4 bytes,
// so the image has 40 + 1024 + 1024 + 128 = 2216 bytes.
constexpr std::size_t kMaskAt = kPixelsAt + 1024;

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// The picture the ICO shows, top row first, transparent pixels as all zero.
std::vector<Rgba> icoPixels(const Bytes& ico) {
    std::vector<Rgba> out;
    for (int y = 0; y < 32; ++y) {
        const int row = 31 - y;  // stored bottom row first
        for (int x = 0; x < 32; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 of its row and shifts by
            // 5.
            const bool clear = (ico.at(kMaskAt + row * 4 + x / 8) >> (7 - x % 8)) & 1;
            const std::size_t entry = kPaletteAt + 4 * ico.at(kPixelsAt + row * 32 + x);
            // Palette entries are stored as blue, green, red, hence the reversed offsets.
            out.push_back(clear ? Rgba{0, 0, 0, 0} : Rgba{ico.at(entry + 2), ico.at(entry + 1), ico.at(entry), 255});
        }
    }
    return out;
}

struct DecodedPng {
    std::uint32_t width = 0, height = 0;
    std::vector<Rgba> pixels;
    int blocks = 0;
};

// Checks chunk order, CRCs and the header while decoding; fails the test on any fault.
DecodedPng decodePng(const Bytes& png) {
    DecodedPng out;
    const auto list = png_reading::chunks(png);
    EXPECT_TRUE(list.has_value());
    // A non-void function cannot use the ASSERT macros, so each fault is recorded with EXPECT and
    // followed by a return. The caller then gets an empty pixel list.
    if (!list) return out;
    std::vector<std::string> types;
    for (const auto& c : *list) {
        types.push_back(c.type);
        EXPECT_TRUE(c.crcOk) << c.type;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    if (types.size() != 3) return out;
    const Bytes& h = (*list)[0].data;
    EXPECT_EQ(h.size(), 13u);
    if (h.size() != 13) return out;
    out.width = be32(h, 0);
    out.height = be32(h, 4);
    EXPECT_EQ(h[8], 8);  // bits per channel
    EXPECT_EQ(h[9], 6);  // RGBA
    EXPECT_EQ(h[10], 0);
    EXPECT_EQ(h[11], 0);
    EXPECT_EQ(h[12], 0);
    const auto raw = png_reading::inflateStored((*list)[1].data);
    EXPECT_TRUE(raw.has_value());
    if (!raw) return out;
    out.blocks = raw->blocks;
    // Each row begins with a filter byte: at width 32 the stride is 129.
    const std::size_t stride = out.width * 4 + 1;
    EXPECT_EQ(raw->raw.size(), stride * out.height);
    if (raw->raw.size() != stride * out.height) return out;
    for (std::size_t y = 0; y < out.height; ++y) {
        // Filter 0 means the row is stored unchanged, which is why the pixels below are read
        // without undoing a filter.
        EXPECT_EQ(raw->raw[y * stride], 0) << "filter of row " << y;
        for (std::size_t x = 0; x < out.width; ++x) {
            const std::size_t p = y * stride + 1 + x * 4;
            out.pixels.push_back({raw->raw[p], raw->raw[p + 1], raw->raw[p + 2], raw->raw[p + 3]});
        }
    }
    return out;
}

TEST(Icon, IcoHasOneThirtyTwoPixel256ColourImage) {
    const Bytes ico = generated("ceilcalc.ico");
    ASSERT_EQ(ico.size(), kImageOffset + 2216);
    // Directory: reserved, type icon, one image.
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u);
    EXPECT_EQ(le16(ico, 4), 1u);
    // Its entry: 32 x 32, 0 for "256 colours", planes, bits, size and place of the image.
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 0);
    EXPECT_EQ(ico[9], 0);
    EXPECT_EQ(le16(ico, 10), 1u);
    EXPECT_EQ(le16(ico, 12), 8u);
    EXPECT_EQ(le32(ico, 14), 2216u);
    EXPECT_EQ(le32(ico, 18), kImageOffset);
    // The bitmap header: 40 bytes, height doubled for the AND mask, uncompressed.
    EXPECT_EQ(le32(ico, kImageOffset), 40u);
    EXPECT_EQ(le32(ico, kImageOffset + 4), 32u);
    EXPECT_EQ(le32(ico, kImageOffset + 8), 64u);
    EXPECT_EQ(le16(ico, kImageOffset + 12), 1u);
    EXPECT_EQ(le16(ico, kImageOffset + 14), 8u);
    EXPECT_EQ(le32(ico, kImageOffset + 16), 0u);
    const std::uint32_t colours = le32(ico, kImageOffset + 32);
    EXPECT_TRUE(colours == 0 || colours == 256) << "the palette must have all 256 entries";
    for (int i = 0; i < 256; ++i) EXPECT_EQ(ico[kPaletteAt + 4 * i + 3], 0) << "palette entry " << i;
}

TEST(Icon, MaskedPixelsAreBlackSoTheScreenShowsThrough) {
    const Bytes ico = generated("ceilcalc.ico");
    ASSERT_EQ(ico.size(), kImageOffset + 2216);
    int clear = 0;
    for (int row = 0; row < 32; ++row) {
        for (int x = 0; x < 32; ++x) {
            if (!((ico[kMaskAt + row * 4 + x / 8] >> (7 - x % 8)) & 1)) continue;
            ++clear;
            const std::size_t entry = kPaletteAt + 4 * ico[kPixelsAt + row * 32 + x];
            // Windows ANDs the screen with the mask and then XORs the colours in, so any other
            // colour under a set mask bit would tint or invert the background.
            EXPECT_EQ(ico[entry] | ico[entry + 1] | ico[entry + 2], 0) << "row " << row << " x " << x;
        }
    }
    // Integer division gives 102, so at most 101 pixels may be transparent.
    EXPECT_LT(clear, 32 * 32 / 10) << "the picture should fill the icon";
}

TEST(Icon, PictureIsNotBlank) {
    const std::vector<Rgba> pixels = icoPixels(generated("ceilcalc.ico"));
    std::set<std::uint32_t> colours;
    for (const Rgba& p : pixels) {
        // Transparent pixels are left out, or they would count as one more colour.
        if (p.a) colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
    EXPECT_GE(colours.size(), 4u);
}

TEST(Icon, PngShowsTheIcoPictureWithItsMaskAsAlpha) {
    const DecodedPng png = decodePng(generated("ceilcalc.png"));
    EXPECT_EQ(png.width, 32u);
    EXPECT_EQ(png.height, 32u);
    // Vector equality compares lengths too, so a PNG that failed to decode cannot pass.
    EXPECT_TRUE(png.pixels == icoPixels(generated("ceilcalc.ico")));
}

TEST(Icon, LargePngIsTheSamePictureFourTimesAsLarge) {
    const DecodedPng small = decodePng(generated("ceilcalc.png"));
    const DecodedPng large = decodePng(generated("ceilcalc-128.png"));
    ASSERT_EQ(large.width, 128u);
    ASSERT_EQ(large.height, 128u);
    ASSERT_EQ(small.pixels.size(), 32u * 32u);
    ASSERT_EQ(large.pixels.size(), 128u * 128u);
    // 128 rows of 513 bytes make 65664, which is 129 more than the 65535 bytes a stored block can
    // hold.
    EXPECT_GE(large.blocks, 2) << "its image data exceeds one stored block";
    for (std::size_t y = 0; y < 128; ++y) {
        for (std::size_t x = 0; x < 128; ++x) {
            // The divisions map each 4 x 4 square to one small pixel: x = 7, y = 4 reads column 1,
            // row 1.
            ASSERT_TRUE(large.pixels[y * 128 + x] == small.pixels[(y / 4) * 32 + x / 4]) << x << "," << y;
        }
    }
}

}  // namespace
