#pragma once
// A sound service that plays nothing, for measuring the window without the sound thread. The
// program itself plays through QtSoundService (ui/sound/sound_player.h).

#include "scheme/services.h"

namespace ui {

class SilentSoundService final : public scheme::SoundService {
public:
    void play(const std::string&, scheme::PlayMode) override {}
};

}  // namespace ui
