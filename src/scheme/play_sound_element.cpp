/*
 * Resolves a sound name, starts it, then fires a Null.
 */
#include "scheme/play_sound_element.h"

#include "scheme/operands.h"

namespace scheme {

void PlaySoundElement::input(Op op, Value& value, std::uint16_t) {
    if (op != Op::Play) return;
    // With SoundName set, the incoming value is not consumed.
    const std::string name = SoundName.empty() ? takeText(value, Name, {}) : SoundName;
    sounds_.play(name, playMode);
    Value played;
    fire(PlayedOut, played);
}

}  // namespace scheme
