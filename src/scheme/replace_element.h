#pragma once
// Copies a text, replacing every occurrence of a find text; hands the result back through
// the dispatcher's forward mark.

#include <string>

#include "scheme/ports.h"

namespace scheme {

class ReplaceElement final : public Declared<ReplaceElement> {
public:
    using Declared::Declared;

    DataLink SourceText;
    DataLink FindText;
    DataLink NewText;
    std::string FindTextDefault;
    std::string NewTextDefault;
    EventLink ReplacedOut;

    void input(Op op, Value& value, std::uint16_t index) override;
};

template <>
struct Ports<ReplaceElement> {
    static constexpr std::array inputs{Op::Replace};
    static constexpr std::array<Getter, 0> getters{};
    static constexpr std::array outputs{makeOutput("ReplacedOut", &ReplaceElement::ReplacedOut)};
    static constexpr std::array dataPoints{makeDataPoint("SourceText", &ReplaceElement::SourceText),
                                           makeDataPoint("FindText", &ReplaceElement::FindText),
                                           makeDataPoint("NewText", &ReplaceElement::NewText)};
};

// Left-to-right, non-overlapping; the inserted text is never searched again.
std::string replaceAll(std::string source, const std::string& find, const std::string& with);

}  // namespace scheme
