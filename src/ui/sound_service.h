#pragma once
// The window's sound service. Playing comes later; until then a sound request does nothing.

#include "scheme/services.h"

namespace ui {

class SilentSoundService final : public scheme::SoundService {
public:
    void play(const std::string&, scheme::PlayMode) override {}
};

}  // namespace ui
