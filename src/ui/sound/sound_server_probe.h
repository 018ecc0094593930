#pragma once
// Asks whether the sound server answers, without risking a long wait. Qt Multimedia connects
// to PulseAudio once per process and waits up to half a minute for a server that does not
// answer, holding a lock that the program's exit needs; so it is only let near a server that
// has just answered here.

#include <chrono>
#include <functional>

namespace ui {

// True if a PulseAudio server accepted a connection within `limit`; false if there is none,
// it refused, it did not answer in time, or `cancelled` turned true while waiting. Without
// PulseAudio support in the build, true: the platform's own audio is trusted.
bool soundServerAnswers(std::chrono::milliseconds limit, const std::function<bool()>& cancelled);

}  // namespace ui
