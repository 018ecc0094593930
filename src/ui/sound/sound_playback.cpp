/*
 * Turns a sound name into bytes, taken from the folder or the built-in set, parses them as WAVE
 * data and hands them to the PCM output.
 */
#include "ui/sound/sound_playback.h"

#include "ui/sound/sound_source.h"

namespace ui {

std::optional<sound::WavInfo> SoundPlayback::play(const std::string& name, scheme::PlayMode mode,
                                                  std::function<void()> finished) {
    SoundSource source = resolveSound(name, dir_);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (source.kind == SoundSource::Kind::File) bytes = std::move(source.bytes);
    if (source.kind == SoundSource::Kind::Builtin) bytes = builtin_(name);

    if (bytes) {
        if (const auto info = sound::parseWav(*bytes)) {
            const bool loop = mode == scheme::PlayMode::Loop;
            // `finished` belongs to the output from here on, even if the start fails, so this
            // branch must not call it itself.
            if (output_.start(PcmSound{*info, std::move(*bytes)}, loop, std::move(finished))) return info;
            return std::nullopt;
        }
    }
    // Refused, unknown, or a built-in sound that is missing: silence, as if the device failed.
    output_.stop();
    if (finished) finished();
    return std::nullopt;
}

}  // namespace ui
