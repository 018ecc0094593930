#pragma once
// A modal message box as an element: Show reads its settings through the operand rules,
// fires AnswerOut with the button code, then hands over to that button's output.

#include <string>

#include "scheme/element.h"
#include "scheme/services.h"

namespace scheme {

class MessageElement final : public Element {
public:
    MessageElement(std::string name, MessageBoxService& boxes) : Element(std::move(name)), boxes_(boxes) {}

    std::string MessageText;
    std::string MessageCaption;
    std::int32_t ButtonSet = 0;
    std::int32_t IconKind = 0;
    std::int32_t DefaultButton = 0;
    DataLink TextPoint, CaptionPoint, ButtonSetPoint, IconKindPoint, DefaultButtonPoint;

    EventLink AnswerOut, OkOut, CancelOut, AbortOut, RetryOut, IgnoreOut, YesOut, NoOut;

    // The Windows-style code: buttons + icon + default button.
    static int style(std::int32_t buttonSet, std::int32_t iconKind, std::int32_t defaultButton);

    void input(Op op, Value& value, std::uint16_t index) override;
    EventLink* output(std::string_view name) override;

private:
    MessageBoxService& boxes_;
};

}  // namespace scheme
