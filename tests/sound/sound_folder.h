/*
 * Gives each test its own empty directory, made before the body runs and removed after it, with
 * helpers that build paths inside it and fill files.
 */
#pragma once
// A fresh folder per test to put files named like sounds into.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.h"

namespace test_folder {

namespace fs = std::filesystem;
using test_support::Bytes;

class SoundFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running in parallel apart; suite and test name
        // separate tests within one process.
        dir = fs::path(::testing::TempDir()) /
              ("ceilcalc_snd_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code these calls report failure without throwing. Owner rights come back
        // first, since a test may have removed them and deletion needs them.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Writes the file and returns its path.
    std::string write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The stream closes on return, so the caller finds the complete file on disk.
        return path(name);
    }

    fs::path dir;
};

}  // namespace test_folder
