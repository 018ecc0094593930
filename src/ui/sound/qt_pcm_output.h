#pragma once
// PcmOutput on Qt Multimedia's QAudioSink (PulseAudio on Linux). Lives on the sound thread:
// connecting and opening a stream wait for the sound server, which must never hold up the
// window.

#include <QByteArray>
#include <QTimer>

#include <functional>
#include <memory>

#include "ui/sound/pcm_output.h"

class QAudioSink;
class QIODevice;

namespace ui {

class QtPcmOutput final : public PcmOutput {
public:
    // Connects to the sound server at once if it answers. `closing` turning true cuts short a
    // wait for a server that does not answer.
    explicit QtPcmOutput(std::function<bool()> closing);
    ~QtPcmOutput() override;

    bool start(PcmSound sound, bool loop, std::function<void()> finished) override;
    void stop() override;

    // Whether a sound is held (playing, or just run dry and still sounding out).
    bool holdsSound() const { return sink_ != nullptr; }

private:
    bool connectToServer();
    void onRunDry();
    void release();
    void finish();

    std::function<bool()> closing_;
    bool connected_ = false;  // Qt Multimedia has been let near the server
    std::vector<std::uint8_t> file_;
    QByteArray samples_;  // the samples within file_, not a copy
    std::unique_ptr<QIODevice> reader_;
    std::unique_ptr<QAudioSink> sink_;
    std::function<void()> finished_;
    // The device still plays what it has buffered when the sink runs dry; closing the stream
    // at once would cut that off.
    QTimer releaseTimer_;
};

}  // namespace ui
