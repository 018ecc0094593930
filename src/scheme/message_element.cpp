/*
 * Shows a message box and routes its answer in two ways. AnswerOut is fired from inside input()
 * with a value of its own, so nothing done to that record reaches the second step. The button's
 * own output is left as a forward mark on the incoming value, which fire() follows once input()
 * has returned.
 */
#include "scheme/message_element.h"

#include "scheme/operands.h"

namespace scheme {

int MessageElement::style(std::int32_t buttonSet, std::int32_t iconKind, std::int32_t defaultButton) {
    static constexpr int kButtons[] = {0, 1, 4, 3, 5, 2};
    static constexpr int kIcons[] = {0, 16, 32, 48, 64};
    int code = 0;
    // Settings outside the tables add nothing. For example, style(2, 2, 1) gives 4 + 32 + 256 =
    // 292.
    if (buttonSet >= 0 && buttonSet <= 5) code += kButtons[buttonSet];
    if (iconKind >= 1 && iconKind <= 4) code += kIcons[iconKind];
    if (defaultButton == 1) code += 256;
    if (defaultButton == 2) code += 512;
    return code;
}

void MessageElement::input(Op op, Value& value, std::uint16_t) {
    if (op != Op::Show) return;
    const std::string text = takeText(value, TextPoint, MessageText);
    const std::string caption = takeText(value, CaptionPoint, MessageCaption);
    const std::int32_t buttons = takeInteger(value, ButtonSetPoint, ButtonSet);
    const std::int32_t icon = takeInteger(value, IconKindPoint, IconKind);
    const std::int32_t defaultButton = takeInteger(value, DefaultButtonPoint, DefaultButton);

    const int answer = boxes_.show(text, caption, style(buttons, icon, defaultButton));
    Value answered = Value::makeInteger(answer);
    fire(AnswerOut, answered);

    EventLink* const byCode[] = {nullptr, &OkOut, &CancelOut, &AbortOut, &RetryOut, &IgnoreOut, &YesOut, &NoOut};
    // Keeps the index inside byCode; for other codes only AnswerOut has fired.
    if (answer < 1 || answer > 7) return;
    value = Value::makeInteger(answer);
    value.kind = static_cast<std::uint8_t>(value.kind | kForwardMark);
    value.forward = byCode[answer];
}

}  // namespace scheme
