// parseWav on good and bad files: it accepts exactly what a plain PCM player can play and
// never reads outside its input, whatever the size fields claim.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sound/wav_reader.h"
#include "test_support.h"
#include "wav_builder.h"

namespace {

using namespace wav_builder;
using test_support::generated;

// Takes its bytes by value, so the caller's buffer stays whole. n must not exceed b.size():
// resize() would otherwise grow the vector with zero bytes instead of cutting it.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// Adds filler behind a finished file without touching its RIFF size field, so the added bytes lie
// outside what the header claims.
Bytes append(Bytes b, std::size_t n) {
    b.insert(b.end(), n, 0xEE);
    return b;
}

// One input with the verdict expected for it; the name is there to identify the row in a failure
// message.
struct Case {
    std::string name;
    Bytes bytes;
    bool accepted;
};

// Builds the table for AcceptsOnlyPlayablePcm. Sizes follow from the chunk layout: 12 bytes of
// RIFF header, 24 for a basic fmt chunk (8 header, 16 body), then 8 for the data header. "RIFF
// size cuts the data" therefore claims 4 + 24 + 8 + 2 = 38 bytes, the form type, the fmt chunk,
// the data header and two of the four sample bytes.
std::vector<Case> cases() {
    // This file is 12 + 24 + 8 + 8 = 52 bytes long. Cutting it to 30 leaves 10 of the 16 bytes of
    // the fmt body, and cutting it to 51 loses just the last sample byte.
    const Bytes plain = riff({fmt(), data(8)});
    // A row that breaks a format field passes block align or byte rate itself where they matter.
    // The 12 bit row gives 2 and 44100, the values of 16 bit mono at 22050, so those two fields
    // look ordinary and the bit depth is the odd one.
    return {
        // Playable.
        {"mono 16 bit", plain, true},
        {"mono 8 bit", riff({fmt({.bits = 8}), data(5)}), true},
        {"stereo 16 bit 44100", riff({fmt({.channels = 2, .rate = 44100}), data(16)}), true},
        {"stereo 8 bit", riff({fmt({.channels = 2, .bits = 8}), data(6)}), true},
        {"lowest rate", riff({fmt({.rate = 8000}), data(4)}), true},
        {"highest rate", riff({fmt({.rate = 192000}), data(4)}), true},
        {"fmt of 18 bytes", riff({fmt({.extraBytes = 2}), data(4)}), true},
        {"odd fmt extension, padded", riff({fmt({.extraBytes = 1}), data(4)}), true},
        {"LIST before fmt", riff({other("LIST", 10), fmt(), data(4)}), true},
        {"fact between fmt and data", riff({fmt(), other("fact", 4), data(4)}), true},
        {"odd data, pad byte, LIST", riff({fmt({.bits = 8}), data(7), other("LIST", 6)}), true},
        {"odd data last, pad byte left off", riff({fmt({.bits = 8}), data(7, {}, false)}), true},
        {"bytes after the RIFF end", append(plain, 3), true},
        // Not a RIFF WAVE file at all.
        {"empty", {}, false},
        {"eleven bytes", cut(plain, 11), false},
        {"header only", cut(plain, 12), false},
        {"RIFX magic", riff({fmt(), data(4)}, {}, "WAVE", "RIFX"), false},
        {"AVI form", riff({fmt(), data(4)}, {}, "AVI "), false},
        {"text file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '\n'}, false},
        // Sizes that do not fit.
        {"truncated in fmt", cut(plain, 30), false},
        {"truncated in data", cut(plain, plain.size() - 1), false},
        {"RIFF size beyond the file", riff({fmt(), data(4)}, 60), false},
        {"RIFF size 0xFFFFFFFF", riff({fmt(), data(4)}, 0xFFFFFFFFu), false},
        {"RIFF size cuts the data", riff({fmt(), data(4)}, 4 + 24 + 8 + 2), false},
        {"data size beyond the file", riff({fmt(), data(4, 6)}), false},
        {"data size 0xFFFFFFFF", riff({fmt(), data(4, 0xFFFFFFFFu)}), false},
        {"data size 0x7FFFFFFF", riff({fmt(), data(4, 0x7FFFFFFFu)}), false},
        {"fmt size beyond the file", riff({{"fmt ", fmt().body, 0xFFFFFFF0u}, data(4)}), false},
        {"data size short of its bytes", riff({fmt(), data(6, 4)}), false},
        {"odd chunk without pad before another", riff({fmt({.bits = 8}), data(7, {}, false), other("LIST", 6)}), false},
        {"stray bytes shorter than a chunk header", riff({fmt(), data(4), other("ab", 0)}), false},
        {"unprintable chunk id", riff({fmt(), {std::string("\x01\x02\x03\x04", 4), Bytes(2)}, data(4)}), false},
        // Formats a plain player cannot play.
        {"fmt of 14 bytes", riff({fmt({.cutTo = 14}), data(4)}), false},
        {"format 3, float", riff({fmt({.tag = 3, .bits = 32}), data(8)}), false},
        {"format 2, ADPCM", riff({fmt({.tag = 2, .bits = 4}), data(8)}), false},
        {"format 0xFFFE, extensible", riff({fmt({.tag = 0xFFFE, .extraBytes = 24}), data(8)}), false},
        {"format 0", riff({fmt({.tag = 0}), data(4)}), false},
        {"zero channels", riff({fmt({.channels = 0}), data(4)}), false},
        {"three channels", riff({fmt({.channels = 3}), data(6)}), false},
        {"zero bits", riff({fmt({.bits = 0, .blockAlign = 1, .byteRate = 22050}), data(4)}), false},
        {"12 bits", riff({fmt({.bits = 12, .blockAlign = 2, .byteRate = 44100}), data(4)}), false},
        {"24 bits", riff({fmt({.bits = 24}), data(6)}), false},
        {"32 bits", riff({fmt({.bits = 32}), data(8)}), false},
        {"rate 0", riff({fmt({.rate = 0}), data(4)}), false},
        {"rate 7999", riff({fmt({.rate = 7999}), data(4)}), false},
        {"rate 192001", riff({fmt({.rate = 192001}), data(4)}), false},
        {"rate 0xFFFFFFFF", riff({fmt({.rate = 0xFFFFFFFFu}), data(4)}), false},
        {"block align 0", riff({fmt({.blockAlign = 0}), data(4)}), false},
        {"block align too big", riff({fmt({.blockAlign = 4}), data(4)}), false},
        {"byte rate wrong", riff({fmt({.byteRate = 22050}), data(4)}), false},
        // Chunks missing, repeated or out of order.
        {"no data chunk", riff({fmt()}), false},
        {"no fmt chunk", riff({data(4)}), false},
        {"data before fmt", riff({data(4), fmt()}), false},
        {"two fmt chunks", riff({fmt(), fmt(), data(4)}), false},
        {"two data chunks", riff({fmt(), data(4), data(4)}), false},
        {"empty data chunk", riff({fmt(), data(0)}), false},
        {"data not whole frames", riff({fmt(), data(3)}), false},
        {"stereo data not whole frames", riff({fmt({.channels = 2}), data(6)}), false},
    };
}

// Checks the verdict for the whole table. The expectations don't stop the loop, so one run lists
// all the rows that disagree, by name.
TEST(ParseWav, AcceptsOnlyPlayablePcm) {
    for (const Case& c : cases()) {
        const auto info = sound::parseWav(c.bytes);
        EXPECT_EQ(info.has_value(), c.accepted) << c.name;
        if (info) {
            // The sample range may end exactly at the end of the file but not beyond it. For the
            // plain file that is 44 + 8 = 52, equal to its size.
            EXPECT_LE(info->dataOffset + info->dataSize, c.bytes.size()) << c.name;
        }
    }
}

// An accepted file must also be described correctly. The numbers differ from those of the simplest
// file, so a parser that returned fixed values would fail here.
TEST(ParseWav, ReportsTheFormatAndWhereTheSamplesAre) {
    // The LIST chunk in front and the two extra fmt bytes push the samples away from offset 44,
    // where they stand in the simplest file. The offset has to come from walking the chunks.
    const Bytes b = riff({other("LIST", 10), fmt({.channels = 2, .rate = 44100, .extraBytes = 2}), data(12)});
    const auto info = sound::parseWav(b);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->channels, 2u);
    EXPECT_EQ(info->sampleRate, 44100u);
    EXPECT_EQ(info->bitsPerSample, 16u);
    EXPECT_EQ(info->blockAlign, 4u);
    // 44100 frames a second times 4 bytes a frame.
    EXPECT_EQ(info->byteRate, 176400u);
    // RIFF header 12, LIST 8 + 10, fmt 8 + 18 and the data chunk's own header 8, so the samples
    // start at byte 64.
    EXPECT_EQ(info->dataOffset, 12u + 18u + 26u + 8u);
    EXPECT_EQ(info->dataSize, 12u);
    // 12 bytes of samples in frames of 4 bytes.
    EXPECT_EQ(info->frameCount(), 3u);
}

// Pins the length of three generated sounds, so a change in the generator or in the frame
// arithmetic shows up here.
TEST(ParseWav, GeneratedSoundsLastAsLongAsTheirSamples) {
    struct Expect {
        const char* name;
        std::size_t frames;
    };
    for (const Expect& e : {Expect{"WAVE0", 4324}, Expect{"WAVE1", 6603}, Expect{"WAVE6", 3669}}) {
        const auto info = sound::parseWav(generated(e.name));
        ASSERT_TRUE(info.has_value()) << e.name;
        EXPECT_EQ(info->frameCount(), e.frames) << e.name;
        // The duration is frames over the rate of 22050: for WAVE0, 4324 / 22050 is about 0.196
        // seconds. The comparison allows for the last few bits of rounding.
        EXPECT_DOUBLE_EQ(info->durationSeconds(), e.frames / 22050.0) << e.name;
    }
}

// Tries all the shorter prefixes of a real file, from no bytes up to one byte less than the whole.
TEST(ParseWav, RefusesEveryTruncationOfARealFile) {
    const Bytes full = generated("WAVE1");
    // Without this check the loop below would prove nothing: if the whole file were refused for
    // some other reason, its prefixes would be refused as well.
    ASSERT_TRUE(sound::parseWav(full).has_value());
    for (std::size_t n = 0; n < full.size(); ++n) {
        // The span views the start of the same buffer, so thousands of lengths are tried without
        // copying. ASSERT stops at the first length that is accepted, which keeps a failure
        // readable.
        ASSERT_FALSE(sound::parseWav(std::span(full.data(), n)).has_value()) << n << " bytes";
    }
}

// Random damage must never make the reader look outside its input (run under a sanitizer to
// see it) nor accept samples it would have to read past the end for.
TEST(ParseWav, SurvivesDamagedFiles) {
    // The seed is fixed and mt19937 gives the same sequence everywhere, so a failure reported by
    // name and round comes back on the next run. One generator serves all the sounds, so
    // reordering the names or changing the number of rounds changes the damage.
    std::mt19937 random(20240611);
    for (const char* name : {"WAVE0", "WAVE1", "WAVE6"}) {
        const Bytes original = generated(name);
        for (int round = 0; round < 2000; ++round) {
            // Each round damages a fresh copy, so the damage doesn't pile up over the 2000 rounds.
            Bytes b = original;
            // One to four writes. They may hit the same place twice or write the value already
            // there, so a round can leave the file unchanged.
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int k = 0; k < flips; ++k) {
                // Aim mostly at the headers, where the size fields are.
                const std::size_t at = random() % 2 ? random() % 48 : random() % b.size();
                // Keeps the low eight bits of the random number. Both choices of position need a
                // file of at least 48 bytes, which these sounds of thousands of frames exceed.
                b[at] = static_cast<std::uint8_t>(random());
            }
            const auto info = sound::parseWav(b);
            // Being accepted is no failure here: a changed sample byte leaves a valid file. What
            // counts is that an accepted file keeps its samples inside the buffer.
            if (info) {
                ASSERT_LE(info->dataOffset + info->dataSize, b.size()) << name << " round " << round;
            }
        }
    }
}

}  // namespace
