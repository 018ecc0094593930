// The generated sound files: exact layout of every header field, the chunks that follow the
// samples, and a sound that starts and ends silently without clipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sound/wav_reader.h"
#include "test_support.h"

namespace {

using namespace test_support;

struct SoundCase {
    const char* name;
    std::size_t fileSize;
    std::uint16_t bits;
    std::uint32_t dataSize;
    bool padByte;               // after an odd data chunk
    std::uint32_t listPayload;  // 0: no LIST chunk, the file ends with the samples
};

const SoundCase kSounds[] = {
    {"WAVE0", 8692, 16, 8648, false, 0},  {"WAVE1", 6718, 8, 6603, true, 62},  {"WAVE2", 8692, 16, 8648, false, 0},
    {"WAVE3", 8692, 16, 8648, false, 0},  {"WAVE4", 8692, 16, 8648, false, 0}, {"WAVE5", 8692, 16, 8648, false, 0},
    {"WAVE6", 7414, 16, 7338, false, 24}, {"WAVE7", 8692, 16, 8648, false, 0},
};

TEST(GeneratedSounds, HeaderFieldsAndChunksMatchTheLayout) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        const Bytes b = generated(c.name);
        ASSERT_EQ(b.size(), c.fileSize);
        EXPECT_EQ(tagAt(b, 0), "RIFF");
        EXPECT_EQ(le32(b, 4), c.fileSize - 8);
        EXPECT_EQ(tagAt(b, 8), "WAVE");
        EXPECT_EQ(tagAt(b, 12), "fmt ");
        EXPECT_EQ(le32(b, 16), 16u);
        EXPECT_EQ(le16(b, 20), 1u);  // PCM
        EXPECT_EQ(le16(b, 22), 1u);  // mono
        EXPECT_EQ(le32(b, 24), 22050u);
        EXPECT_EQ(le32(b, 28), 22050u * c.bits / 8);
        EXPECT_EQ(le16(b, 32), c.bits / 8);
        EXPECT_EQ(le16(b, 34), c.bits);
        EXPECT_EQ(tagAt(b, 36), "data");
        EXPECT_EQ(le32(b, 40), c.dataSize);

        std::size_t pos = 44 + c.dataSize;
        if (c.padByte) {
            EXPECT_EQ(b.at(pos), 0u);
            ++pos;
        }
        if (c.listPayload == 0) {
            EXPECT_EQ(pos, b.size()) << "no chunk may follow the samples";
            continue;
        }
        ASSERT_EQ(tagAt(b, pos), "LIST");
        EXPECT_EQ(le32(b, pos + 4), c.listPayload);
        EXPECT_EQ(pos + 8 + c.listPayload, b.size());
        EXPECT_EQ(tagAt(b, pos + 8), "INFO");
        // The INFO sub-chunks fill the list exactly, each a zero-terminated text.
        std::size_t sub = pos + 12;
        while (sub < b.size()) {
            ASSERT_LE(sub + 8, b.size());
            const std::uint32_t size = le32(b, sub + 4);
            ASSERT_GT(size, 0u);
            ASSERT_LE(sub + 8 + size, b.size());
            EXPECT_EQ(b.at(sub + 8 + size - 1), 0u) << tagAt(b, sub);
            sub += 8 + size + (size & 1);
        }
        EXPECT_EQ(sub, b.size());
    }
}

TEST(GeneratedSounds, ReaderAcceptsEveryOneWithItsSamples) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        const Bytes b = generated(c.name);
        const auto info = sound::parseWav(b);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->dataOffset, 44u);
        EXPECT_EQ(info->dataSize, c.dataSize);
        EXPECT_EQ(info->bitsPerSample, c.bits);
    }
}

TEST(GeneratedSounds, EditAndChoiceSoundsAreOneAndTheSameFile) {
    const Bytes wave0 = generated("WAVE0");
    for (const char* name : {"WAVE2", "WAVE3", "WAVE4", "WAVE5", "WAVE7"}) {
        EXPECT_TRUE(generated(name) == wave0) << name;
    }
}

// Samples scaled to -1..1, whatever the sample width.
std::vector<double> samplesOf(const Bytes& b) {
    const auto info = sound::parseWav(b);
    if (!info) return {};
    std::vector<double> out;
    for (std::size_t i = 0; i < info->frameCount(); ++i) {
        const std::size_t at = info->dataOffset + i * info->blockAlign;
        out.push_back(info->bitsPerSample == 8 ? (b[at] - 128) / 128.0
                                               : static_cast<std::int16_t>(le16(b, at)) / 32768.0);
    }
    return out;
}

TEST(GeneratedSounds, StartAndEndInSilenceAndNeverClip) {
    for (const char* name : {"WAVE0", "WAVE1", "WAVE6"}) {
        SCOPED_TRACE(name);
        const std::vector<double> s = samplesOf(generated(name));
        ASSERT_FALSE(s.empty());
        // A step at either end is heard as a click when the sound starts or is cut off.
        EXPECT_EQ(s.front(), 0.0);
        EXPECT_EQ(s.back(), 0.0);
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2) << "too quiet to be heard";
        EXPECT_LT(peak, 0.9) << "too close to clipping";
        // The sound must be a tone, not a DC offset: its mean stays near zero.
        double sum = 0;
        for (double v : s) sum += v;
        EXPECT_LT(std::abs(sum / s.size()), 0.01);
    }
}

}  // namespace
