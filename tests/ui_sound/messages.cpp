/*
 * Collects Qt's messages in one mutex-guarded list instead of printing them, and diverts
 * descriptor 2 to a temporary file for output that bypasses Qt. After install(), a test calls
 * clear(), acts, and reads a copy from caught().
 */
#include "messages.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

namespace test_messages {

namespace {

std::mutex mutex;
std::vector<Message> messages;

void catchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(mutex);
    messages.push_back({type, context.category ? context.category : "", text.toStdString()});
}

}  // namespace

void install() { qInstallMessageHandler(catchMessage); }

std::vector<Message> caught() {
    const std::lock_guard lock(mutex);
    return messages;
}

void clear() {
    const std::lock_guard lock(mutex);
    messages.clear();
}

StderrCapture::StderrCapture() {
    char name[] = "/tmp/ceilcalc_stderr_XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    // Text still buffered belongs to the old stderr, so it is flushed before the switch.
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(fd, 2);
    ::close(fd);
}

StderrCapture::~StderrCapture() { stop(); }

std::string StderrCapture::stop() {
    // After the first stop saved_ is -1, which makes the destructor's call harmless.
    if (saved_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    std::ifstream in(path_, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path_.c_str());
    return written;
}

}  // namespace test_messages
