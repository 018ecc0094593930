#pragma once
// Starts a named sound through the sound service, then fires PlayedOut.

#include <string>

#include "scheme/ports.h"
#include "scheme/services.h"

namespace scheme {

class PlaySoundElement final : public Declared<PlaySoundElement> {
public:
    PlaySoundElement(std::string name, SoundService& sounds) : Declared(std::move(name)), sounds_(sounds) {}

    std::string SoundName;
    PlayMode playMode = PlayMode::Async;
    DataLink Name;  // read only when SoundName is empty
    EventLink PlayedOut;

    void input(Op op, Value& value, std::uint16_t index) override;

private:
    SoundService& sounds_;
};

template <>
struct Ports<PlaySoundElement> {
    static constexpr std::array inputs{Op::Play};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{makeOutput("PlayedOut", &PlaySoundElement::PlayedOut)};
    static constexpr std::array dataPoints{makeDataPoint("Name", &PlaySoundElement::Name)};
};

}  // namespace scheme
