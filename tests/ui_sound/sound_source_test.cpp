// Where a sound comes from: whatever stands in the folder under the sound's name, unless it is
// a folder, decides; only a playable file is played, and anything else under that name plays
// nothing rather than the built-in sound.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sound/wav_reader.h"
#include "sound_folder.h"
#include "test_support.h"
#include "ui/sound/sound_source.h"
#include "wav_builder.h"

namespace {

using Kind = ui::SoundSource::Kind;
using test_folder::fs::path;
using test_support::Bytes;

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::File: return "File";
    case Kind::Builtin: return "Builtin";
    case Kind::Refused: return "Refused";
    case Kind::None: return "None";
    }
    return "?";
}

// A well-formed file of exactly `size` bytes whose samples stay sparse on disk.
void writeSparseWave(const path& file, std::size_t size) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(size - 44);
    Bytes header = wav_builder::riff({wav_builder::fmt({.bits = 8}), wav_builder::data(0, dataSize)},
                                     static_cast<std::uint32_t>(size - 8));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header.data()), 44);
    test_folder::fs::resize_file(file, size);
}

class ResolveSound : public test_folder::SoundFolder {};

TEST_F(ResolveSound, WhatStandsUnderTheNameDecides) {
    const Bytes wave1 = test_support::generated("WAVE1");
    const Bytes wave6 = test_support::generated("WAVE6");
    Bytes truncated = test_support::generated("WAVE0");
    truncated.resize(truncated.size() / 2);

    write("WAVE1", wave1);
    write("WAVE7", wave1);
    write("MYSOUND", wave6);  // no built-in sound of that name, but a file
    test_folder::fs::create_directory(dir / "WAVE2");
    ASSERT_EQ(::mkfifo((dir / "WAVE3").c_str(), 0600), 0);  // reading it would wait for a writer
    write("WAVE4", truncated);
    write("WAVE5", wav_builder::riff({wav_builder::fmt({.tag = 2, .bits = 4, .blockAlign = 256, .byteRate = 11155}),
                                      wav_builder::data(1024)}));  // ADPCM
    write("WAVE6", {});
    writeSparseWave(dir / "WAVE0", sound::kMaxWavFileSize + 2);
    test_folder::fs::create_directory(dir / "NOTHING");
    write("a.wav", wave6);
    test_folder::fs::create_symlink(dir / "a.wav", dir / "LINKED");
    test_folder::fs::create_symlink(dir / "gone", dir / "DANGLING");

    struct Case {
        std::string name;
        Kind kind;
        const Bytes* bytes;  // for Kind::File
    };
    const Case cases[] = {
        {"WAVE1", Kind::File, &wave1},      // a playable file replaces the built-in sound
        {"WAVE7", Kind::File, &wave1},      // whatever sound the file holds
        {"MYSOUND", Kind::File, &wave6},    // a file plays even without a built-in sound
        {"LINKED", Kind::File, &wave6},     // a link counts as what it points to
        {"WAVE2", Kind::Builtin, nullptr},  // a folder is not a file
        {"WAVE3", Kind::Refused, nullptr},  // FIFO, refused without waiting
        {"WAVE4", Kind::Refused, nullptr},  // truncated
        {"WAVE5", Kind::Refused, nullptr},  // compressed
        {"WAVE6", Kind::Refused, nullptr},  // 0 bytes
        {"WAVE0", Kind::Refused, nullptr},  // well-formed but over 16 MiB
        {"DANGLING", Kind::None, nullptr},  // a link to nothing is no file
        {"NOTHING", Kind::None, nullptr},   // a folder and no built-in sound
        {"UNKNOWN", Kind::None, nullptr},  {"wave1", Kind::None, nullptr},  // names are exact
        {"", Kind::None, nullptr},                                          // not the folder itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::SoundSource got = ui::resolveSound(c.name, dir);
        EXPECT_STREQ(kindName(got.kind), kindName(c.kind));
        EXPECT_TRUE(got.bytes == (c.bytes ? *c.bytes : Bytes{}));
    }
}

TEST_F(ResolveSound, BuiltinSoundWithNothingInTheFolder) {
    for (const char* name : {"WAVE0", "WAVE1", "WAVE2", "WAVE3", "WAVE4", "WAVE5", "WAVE6", "WAVE7"}) {
        EXPECT_EQ(ui::resolveSound(name, dir).kind, Kind::Builtin) << name;
    }
    EXPECT_EQ(ui::resolveSound("WAVE8", dir).kind, Kind::None);
}

TEST_F(ResolveSound, UnreadableFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold back root";
    write("WAVE1", test_support::generated("WAVE1"));
    test_folder::fs::permissions(dir / "WAVE1", test_folder::fs::perms::none);
    EXPECT_EQ(ui::resolveSound("WAVE1", dir).kind, Kind::Refused);
}

TEST_F(ResolveSound, EmptyFolderMeansTheCurrentOne) {
    write("WAVE1", test_support::generated("WAVE6"));
    const test_folder::fs::path before = test_folder::fs::current_path();
    test_folder::fs::current_path(dir);
    const ui::SoundSource got = ui::resolveSound("WAVE1", {});
    test_folder::fs::current_path(before);
    EXPECT_EQ(got.kind, Kind::File);
    EXPECT_TRUE(got.bytes == test_support::generated("WAVE6"));
}

}  // namespace
