#pragma once
// Starts a named sound through the sound service, then fires PlayedOut.

#include <string>

#include "scheme/element.h"
#include "scheme/services.h"

namespace scheme {

class PlaySoundElement final : public Element {
public:
    PlaySoundElement(std::string name, SoundService& sounds) : Element(std::move(name)), sounds_(sounds) {}

    std::string SoundName;
    PlayMode playMode = PlayMode::Async;
    DataLink Name;  // read only when SoundName is empty
    EventLink PlayedOut;

    void input(Op op, Value& value, std::uint16_t index) override;
    EventLink* output(std::string_view name) override { return name == "PlayedOut" ? &PlayedOut : nullptr; }
    DataLink* dataPoint(std::string_view name) override { return name == "Name" ? &Name : nullptr; }

private:
    SoundService& sounds_;
};

}  // namespace scheme
