#include "icon_picture.h"

#include <algorithm>
#include <stdexcept>

namespace resgen {

namespace {

enum Colour : std::uint8_t {
    kMasked = 0,  // black under the mask, so the screen shows through unchanged
    kFrameOuter = 1,
    kFrameMiddle = 2,
    kFrameInner = 3,
    kMainShadow = 5,
    kBearing = 6,
    kConnector = 7,
    kMainLight = 8,
    kBoardFirst = 16,  // then kBoardShades shades of the board, lit from the top left
};

constexpr int kBoardShades = 16;

constexpr int kS = IndexedPicture::kSize;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * t + 0.5) << shift;
    }
    return out;
}

// Two main profiles run down the board, lit on their left edge; the bearing profiles cross
// them in the same level, joined by a connector at every crossing.
bool isMainProfile(int x) { return x == 9 || x == 10 || x == 21 || x == 22; }
bool isBearingProfile(int y) { return y == 8 || y == 13 || y == 18 || y == 23; }

std::uint8_t colourAt(int x, int y) {
    const int edge = std::min({x, y, kS - 1 - x, kS - 1 - y});
    if (edge == 0) return kFrameOuter;
    if (edge == 1) return kFrameMiddle;
    if (edge == 2) return kFrameInner;
    const bool onMain = isMainProfile(x);
    const bool onBearing = isBearingProfile(y);
    if (onMain && onBearing) return kConnector;
    if (onMain) return (x == 9 || x == 21) ? kMainLight : kMainShadow;
    if (onBearing) return kBearing;
    const int shade = (x + y - 6) * kBoardShades / (2 * (kS - 6) - 1);
    return static_cast<std::uint8_t>(kBoardFirst + std::clamp(shade, 0, kBoardShades - 1));
}

// Rounded corners: the three pixels nearest each corner are left out.
bool isCutCorner(int x, int y) {
    const int dx = std::min(x, kS - 1 - x);
    const int dy = std::min(y, kS - 1 - y);
    return dx + dy < 2;
}

}  // namespace

IndexedPicture ceilingPicture() {
    IndexedPicture p;
    p.palette[kFrameOuter] = 0x2F3A48;
    p.palette[kFrameMiddle] = 0x8A96A6;
    p.palette[kFrameInner] = 0x5F6B7B;
    p.palette[kMainShadow] = 0x55606E;
    p.palette[kBearing] = 0x9AA5B2;
    p.palette[kConnector] = 0x3C4652;
    p.palette[kMainLight] = 0xB7C0CB;
    for (int i = 0; i < kBoardShades; ++i) {
        p.palette[kBoardFirst + i] = mix(0xF7F4EC, 0xD9D3C3, i / double(kBoardShades - 1));
    }
    for (int y = 0; y < kS; ++y) {
        for (int x = 0; x < kS; ++x) {
            const bool cut = isCutCorner(x, y);
            p.transparent[y * kS + x] = cut;
            p.pixels[y * kS + x] = cut ? std::uint8_t{kMasked} : colourAt(x, y);
        }
    }
    return p;
}

Bytes makeIco(const IndexedPicture& p) {
    constexpr std::uint32_t kHeaderSize = 40;
    constexpr std::uint32_t kPaletteSize = 256 * 4;
    constexpr std::uint32_t kPixelSize = kS * kS;     // 32 bytes a row: already 4-aligned
    constexpr std::uint32_t kMaskSize = kS / 8 * kS;  // 4 bytes a row: already 4-aligned
    constexpr std::uint32_t kImageSize = kHeaderSize + kPaletteSize + kPixelSize + kMaskSize;
    constexpr std::uint32_t kImageOffset = 6 + 16;

    ByteWriter w;
    // ICONDIR
    w.le16(0);  // reserved
    w.le16(1);  // type: icon
    w.le16(1);  // one image
    // ICONDIRENTRY
    w.u8(kS);
    w.u8(kS);
    w.u8(0);    // colour count: 0 stands for 256
    w.u8(0);    // reserved
    w.le16(1);  // planes
    w.le16(8);  // bits per pixel
    w.le32(kImageSize);
    w.le32(kImageOffset);

    // BITMAPINFOHEADER; the height counts the pixel rows and the mask rows together.
    w.le32(kHeaderSize);
    w.le32(kS);
    w.le32(2 * kS);
    w.le16(1);  // planes
    w.le16(8);  // bits per pixel
    w.le32(0);  // BI_RGB
    w.le32(kPixelSize + kMaskSize);
    w.le32(0);  // no resolution
    w.le32(0);
    w.le32(0);  // all 256 palette entries
    w.le32(0);
    for (std::uint32_t rgb : p.palette) {  // RGBQUAD: blue, green, red, reserved
        w.u8(static_cast<std::uint8_t>(rgb));
        w.u8(static_cast<std::uint8_t>(rgb >> 8));
        w.u8(static_cast<std::uint8_t>(rgb >> 16));
        w.u8(0);
    }
    for (int y = kS - 1; y >= 0; --y) {  // bitmaps are stored bottom row first
        for (int x = 0; x < kS; ++x) w.u8(p.pixels[y * kS + x]);
    }
    for (int y = kS - 1; y >= 0; --y) {  // AND mask: 1 bit a pixel, set where transparent
        for (int x0 = 0; x0 < kS; x0 += 8) {
            std::uint8_t bits = 0;
            for (int b = 0; b < 8; ++b) {
                if (p.transparent[y * kS + x0 + b]) bits |= static_cast<std::uint8_t>(0x80 >> b);
            }
            w.u8(bits);
        }
    }
    if (w.size() != kImageOffset + kImageSize) throw std::logic_error("ICO layout size");
    return w.take();
}

Bytes toRgba(const IndexedPicture& p, int scale) {
    if (scale < 1) throw std::invalid_argument("icon scale");
    const int size = kS * scale;
    Bytes out;
    out.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int i = (y / scale) * kS + x / scale;
            const std::uint32_t rgb = p.palette[p.pixels[i]];
            const bool clear = p.transparent[i];
            out.push_back(clear ? 0 : static_cast<std::uint8_t>(rgb >> 16));
            out.push_back(clear ? 0 : static_cast<std::uint8_t>(rgb >> 8));
            out.push_back(clear ? 0 : static_cast<std::uint8_t>(rgb));
            out.push_back(clear ? 0 : 255);
        }
    }
    return out;
}

}  // namespace resgen
