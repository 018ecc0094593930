#pragma once
// Copies a text, replacing every occurrence of a find text; hands the result back through
// the dispatcher's forward mark.

#include <string>

#include "scheme/element.h"

namespace scheme {

class ReplaceElement final : public Element {
public:
    using Element::Element;

    DataLink SourceText;
    DataLink FindText;
    DataLink NewText;
    std::string FindTextDefault;
    std::string NewTextDefault;
    EventLink ReplacedOut;

    void input(Op op, Value& value, std::uint16_t index) override;
    EventLink* output(std::string_view name) override;
    DataLink* dataPoint(std::string_view name) override;
};

// Left-to-right, non-overlapping; the inserted text is never searched again.
std::string replaceAll(std::string source, const std::string& find, const std::string& with);

}  // namespace scheme
