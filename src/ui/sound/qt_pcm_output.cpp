#include "ui/sound/qt_pcm_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <algorithm>
#include <chrono>
#include <utility>

#include "ui/sound/sound_server_probe.h"

namespace ui {

namespace {

// Longer than the stream buffer Qt asks PulseAudio for (a few hundred milliseconds at most).
constexpr int kSoundOutMs = 1000;
// A server that has not answered by then counts as absent for this sound; the next sound asks
// again, so a server started later is found.
constexpr std::chrono::milliseconds kServerAnswerLimit{3000};

QAudioFormat formatOf(const sound::WavInfo& info) {
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(info.sampleRate));
    format.setChannelCount(info.channels);
    // WAVE stores 8-bit samples unsigned and 16-bit ones signed, as these formats do.
    format.setSampleFormat(info.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

// Hands out the samples over and over, for the endless play mode.
class LoopingReader final : public QIODevice {
public:
    explicit LoopingReader(const QByteArray& samples) : samples_(samples) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return samples_.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 done = 0;
        while (done < maxSize && !samples_.isEmpty()) {
            const qint64 n = std::min<qint64>(maxSize - done, samples_.size() - at_);
            std::copy_n(samples_.constData() + at_, n, data + done);
            done += n;
            at_ = (at_ + n) % samples_.size();
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& samples_;
    qint64 at_ = 0;
};

}  // namespace

QtPcmOutput::QtPcmOutput(std::function<bool()> closing) : closing_(std::move(closing)) {
    connectToServer();  // now rather than at the first sound
    releaseTimer_.setSingleShot(true);
    QObject::connect(&releaseTimer_, &QTimer::timeout, [this] { release(); });
}

QtPcmOutput::~QtPcmOutput() { stop(); }

bool QtPcmOutput::start(PcmSound sound, bool loop, std::function<void()> finished) {
    stop();
    finished_ = std::move(finished);
    if (!connectToServer()) {
        finish();
        return false;
    }

    // Looked up at every sound: cheap once connected, and it follows a change of the default
    // device. Without a device we stay silent; a sink made for none would print a warning.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = formatOf(sound.info);
    if (device.isNull() || !device.isFormatSupported(format)) {
        finish();
        return false;
    }

    file_ = std::move(sound.file);  // the samples are read in place, exactly as they were checked
    samples_ = QByteArray::fromRawData(reinterpret_cast<const char*>(file_.data() + sound.info.dataOffset),
                                       static_cast<qsizetype>(sound.info.dataSize));
    if (loop) {
        reader_ = std::make_unique<LoopingReader>(samples_);
    } else {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(samples_);
        reader_ = std::move(buffer);
    }
    reader_->open(QIODevice::ReadOnly);

    sink_ = std::make_unique<QAudioSink>(device, format);
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
        if (state == QAudio::IdleState) onRunDry();
        if (state == QAudio::StoppedState) {  // the device failed under us
            finish();
            // Not from inside the sink's own signal; dropped if the sink is gone by then.
            QTimer::singleShot(0, sink_.get(), [this] { release(); });
        }
    });
    sink_->start(reader_.get());
    if (sink_->state() == QAudio::StoppedState) {
        release();
        return false;
    }
    return true;
}

bool QtPcmOutput::connectToServer() {
    if (connected_) return true;
    if (!soundServerAnswers(kServerAnswerLimit, closing_)) return false;
    QMediaDevices::defaultAudioOutput();  // Qt connects here, once for the whole process
    connected_ = true;
    return true;
}

void QtPcmOutput::stop() {
    releaseTimer_.stop();
    release();
}

void QtPcmOutput::onRunDry() {
    finish();
    releaseTimer_.start(kSoundOutMs);
}

void QtPcmOutput::release() {
    if (sink_) {
        sink_->disconnect();
        sink_->stop();
        sink_.reset();
    }
    reader_.reset();
    samples_.clear();
    file_.clear();
    file_.shrink_to_fit();
    finish();
}

void QtPcmOutput::finish() {
    if (auto finished = std::exchange(finished_, {})) finished();
}

}  // namespace ui
