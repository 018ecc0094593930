#pragma once
// Keeps the audio stack quiet. A missing or failing sound device is no news to the user, but Qt
// Multimedia would print a warning at the first sound and at every later one.

namespace ui {

// Installs, once per process, a message handler in front of the current one. It drops what Qt
// Multimedia and its PulseAudio client say (by category, or by their fixed texts when they
// print without one) and everything said on a thread marked below; fatal messages always
// pass. A handler installed later must pass messages on to the one it replaces.
void silenceMultimedia();

// Marks the calling thread as a sound thread: nothing it says is printed.
void markSoundThread();

}  // namespace ui
