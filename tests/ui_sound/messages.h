#pragma once
// Qt messages that got through to the end of the handler chain, i.e. would have been printed,
// and a way to see what the process writes to its standard error directly.

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace test_messages {

struct Message {
    QtMsgType type;
    std::string category;
    std::string text;
};

// Installs the catching handler; call before anything else installs one.
void install();
std::vector<Message> caught();
void clear();

// Sends the process's standard error to a file until stop() returns what was written.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    std::string stop();

private:
    int saved_ = -1;
    std::string path_;
};

}  // namespace test_messages
