/*
 * Filters Qt's messages through one process-wide handler, which drops them by the thread's mark or
 * by their origin and passes the rest to the handler it replaced.
 */
#include "ui/sound/multimedia_quiet.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace ui {

namespace {

// Another thread may log after the handler is installed but before this is stored; it then reads
// null and the message goes to stderr.
std::atomic<QtMessageHandler> previousHandler{nullptr};
thread_local bool onSoundThread = false;

// Texts Qt Multimedia prints without a category, some of them from PulseAudio's own thread.
constexpr std::array<const char*, 8> kMultimediaTexts = {
    "PulseAudioService", "No audio device detected", "QAudioSink",         "QAudioSource", "QSoundEffect",
    "Stream error",      "Failed to get server",     "Failed to get sink",
};

bool saidByMultimedia(const QMessageLogContext& context, const QString& message) {
    // 13 is the length of the prefix, so subcategories such as "qt.multimedia.x" match too.
    if (context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0) return true;
    QStringView text(message);
    if (text.startsWith(u'"')) text = text.mid(1);  // qCritical() << QString(...) quotes it
    for (const char* prefix : kMultimediaTexts) {
        if (text.startsWith(QLatin1String(prefix))) return true;
    }
    return false;
}

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && (onSoundThread || saidByMultimedia(context, message))) return;
    if (const QtMessageHandler previous = previousHandler.load()) {
        previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

void silenceMultimedia() {
    static std::once_flag installed;
    // A second install would get quietHandler back as the previous handler, and it would then call
    // itself without end.
    std::call_once(installed, [] { previousHandler.store(qInstallMessageHandler(quietHandler)); });
}

void markSoundThread() { onSoundThread = true; }

}  // namespace ui
