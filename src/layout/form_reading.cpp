/*
 * Turns the form's control states into either an Input or the room's refusal with the offending
 * text, never both.
 */
#include "layout/form_reading.h"

namespace layout {

FormReading readForm(const calculator::CalculatorForm& form, const Settings& settings) {
    const std::string lengthText = form.edit("LengthEdit").text();
    const std::string widthText = form.edit("WidthEdit").text();
    const RoomReading reading = readRoom(lengthText, widthText);
    if (reading.error) {
        // Returns before the frame and the lists are read, so a refusal carries no partial Input.
        return {std::nullopt, reading.error, reading.error->side == Side::Length ? lengthText : widthText};
    }
    Input input;
    input.room = reading.room;
    input.frame = form.radio("ReinforcedFrameRadio").checked() ? Frame::Reinforced : Frame::Standard;
    const int base = form.combo("BaseMaterialCombo").control().currentIndex();
    // Tied to the list's order: any index but 1 and 2 means None.
    input.base = base == 1 ? BaseCeiling::Concrete : base == 2 ? BaseCeiling::Wood : BaseCeiling::None;
    const int distance = form.combo("DistanceCombo").control().currentIndex();
    input.distance = distance == 1 ? Distance::Near : distance == 2 ? Distance::Far : Distance::None;
    // Passed on as given: computeLayout replaces a zero hangerSpacing by the frame's default and
    // throws on values out of range.
    input.settings = settings;
    return {input, std::nullopt, {}};
}

}  // namespace layout
