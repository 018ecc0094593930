#pragma once
// The device end of sound playback: takes a checked PCM sound and plays it. One sound at a
// time: starting a sound cuts off the one before. The window's implementation is QtPcmOutput;
// tests put a recorder in its place.

#include <cstdint>
#include <functional>
#include <vector>

#include "sound/wav_reader.h"

namespace ui {

struct PcmSound {
    sound::WavInfo info;             // as parseWav read it from `file`
    std::vector<std::uint8_t> file;  // the whole file; the samples start at info.dataOffset
};

class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Cuts off the current sound and starts `sound`, repeated without end if `loop`. Returns
    // whether it plays; without a device it does not. `finished` is called exactly once: when
    // the last sample has been handed to the device, when the sound is cut off or stopped, or
    // at once if it could not start.
    virtual bool start(PcmSound sound, bool loop, std::function<void()> finished) = 0;
    // Cuts off the current sound, if any.
    virtual void stop() = 0;
};

}  // namespace ui
