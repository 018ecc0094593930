#include "wav_reader.h"

#include <utility>

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sound {

namespace {

std::optional<std::vector<std::uint8_t>> acceptIfPlayable(std::vector<std::uint8_t> bytes) {
    if (!parseWav(bytes)) return std::nullopt;
    return bytes;
}

#ifndef _WIN32

bool isSmallRegularFile(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<std::uint64_t>(st.st_size) <= kMaxWavFileSize;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

#endif

}  // namespace

#ifndef _WIN32

std::optional<std::vector<std::uint8_t>> readWavFile(const std::string& path) {
    // Look before opening: opening a device can itself have effects. stat follows a symbolic
    // link, so a link counts exactly when its target is a regular file.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || !isSmallRegularFile(before)) return std::nullopt;

    // O_NONBLOCK: should the name have been swapped for a FIFO in between, open does not wait
    // for a writer; fstat of what was really opened then refuses it.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !isSmallRegularFile(opened)) return std::nullopt;

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(opened.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // shrank while we read: judge what is there
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return acceptIfPlayable(std::move(bytes));
}

#else

std::optional<std::vector<std::uint8_t>> readWavFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(std::u8string(path.begin(), path.end()));  // names are UTF-8
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;       // follows links
    const auto size = std::filesystem::file_size(p, ec);
    if (ec || size > kMaxWavFileSize) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return acceptIfPlayable(std::move(bytes));
}

#endif

}  // namespace sound
