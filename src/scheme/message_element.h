#pragma once
// A modal message box as an element: Show reads its settings through the operand rules,
// fires AnswerOut with the button code, then hands over to that button's output.

#include <string>

#include "scheme/ports.h"
#include "scheme/services.h"

namespace scheme {

class MessageElement final : public Declared<MessageElement> {
public:
    MessageElement(std::string name, MessageBoxService& boxes) : Declared(std::move(name)), boxes_(boxes) {}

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

private:
    MessageBoxService& boxes_;
};

template <>
struct Ports<MessageElement> {
    using M = MessageElement;
    static constexpr std::array inputs{Op::Show};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{
        makeOutput("AnswerOut", &M::AnswerOut), makeOutput("OkOut", &M::OkOut),
        makeOutput("CancelOut", &M::CancelOut), makeOutput("AbortOut", &M::AbortOut),
        makeOutput("RetryOut", &M::RetryOut),   makeOutput("IgnoreOut", &M::IgnoreOut),
        makeOutput("YesOut", &M::YesOut),       makeOutput("NoOut", &M::NoOut),
    };
    static constexpr std::array dataPoints{
        makeDataPoint("MessageText", &M::TextPoint),
        makeDataPoint("MessageCaption", &M::CaptionPoint),
        makeDataPoint("ButtonSet", &M::ButtonSetPoint),
        makeDataPoint("IconKind", &M::IconKindPoint),
        makeDataPoint("DefaultButton", &M::DefaultButtonPoint),
    };
};

}  // namespace scheme
