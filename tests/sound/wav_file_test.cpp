// readWavFile on what a folder may hold under a sound's name: it returns the bytes of a
// playable regular file and refuses everything else without blocking or reading it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sound/wav_reader.h"
#include "sound_folder.h"
#include "test_support.h"
#include "wav_builder.h"

namespace {

namespace fs = std::filesystem;
using test_support::Bytes;

class WavFile : public test_folder::SoundFolder {
protected:
    // A valid 8-bit file of exactly `size` bytes whose samples are left sparse on disk; the
    // pad byte of an odd data chunk is left off, which the reader allows at the very end.
    std::string writeLarge(const std::string& name, std::size_t size) const {
        const std::size_t dataSize = size - 44;
        Bytes header = wav_builder::riff(
            {wav_builder::fmt({.bits = 8}), wav_builder::data(0, static_cast<std::uint32_t>(dataSize))});
        header[4] = 0;  // the RIFF size is patched below with the real total
        const std::uint32_t riffSize = static_cast<std::uint32_t>(size - 8);
        for (int k = 0; k < 4; ++k) header[4 + k] = static_cast<std::uint8_t>(riffSize >> (8 * k));
        write(name, header);
        fs::resize_file(path(name), size);
        return path(name);
    }
};

TEST_F(WavFile, ReturnsTheBytesOfAPlayableFile) {
    const Bytes wave1 = test_support::generated("WAVE1");
    const auto got = sound::readWavFile(write("WAVE1", wave1));
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(*got == wave1);
}

TEST_F(WavFile, RefusesWhatIsNotAPlayableRegularFile) {
    write("empty", {});
    write("text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '\n'});
    Bytes truncated = test_support::generated("WAVE0");
    truncated.resize(truncated.size() / 2);
    write("truncated", truncated);
    fs::create_directory(dir / "WAVE1");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);

    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", path("missing")},
        {"0-byte file", path("empty")},
        {"text file", path("text")},
        {"truncated sound", path("truncated")},
        {"directory named WAVE1", path("WAVE1")},
        {"FIFO without a writer", path("fifo")},  // opening it to read would block
        {"character device", "/dev/null"},
        {"empty name", ""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(sound::readWavFile(c.path).has_value()) << c.what;
    }
}

TEST_F(WavFile, FollowsASymbolicLinkOnlyToAPlayableRegularFile) {
    const Bytes wave0 = test_support::generated("WAVE0");
    write("target", wave0);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "target", dir / "to_file");
    fs::create_symlink(dir / "to_file", dir / "to_link");
    fs::create_symlink(dir / "folder", dir / "to_folder");
    fs::create_symlink(dir / "fifo", dir / "to_fifo");
    fs::create_symlink(dir / "nothing", dir / "dangling");
    fs::create_symlink("/dev/zero", dir / "to_device");

    const auto viaLink = sound::readWavFile(path("to_file"));
    ASSERT_TRUE(viaLink.has_value());
    EXPECT_TRUE(*viaLink == wave0);
    EXPECT_TRUE(sound::readWavFile(path("to_link")).has_value()) << "a chain of links";
    for (const char* name : {"to_folder", "to_fifo", "dangling", "to_device"}) {
        EXPECT_FALSE(sound::readWavFile(path(name)).has_value()) << name;
    }
}

TEST_F(WavFile, SizeLimitIsSixteenMebibytes) {
    const std::string atLimit = writeLarge("at_limit", sound::kMaxWavFileSize);
    const std::string overLimit = writeLarge("over_limit", sound::kMaxWavFileSize + 1);
    // Both are good sounds; only the size tells them apart.
    ASSERT_TRUE(sound::parseWav(test_support::readAll(overLimit)).has_value());
    EXPECT_TRUE(sound::readWavFile(atLimit).has_value());
    EXPECT_FALSE(sound::readWavFile(overLimit).has_value());
}

}  // namespace
