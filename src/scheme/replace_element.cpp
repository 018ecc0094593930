/*
 * Builds the replaced text from three operands and leaves it in the incoming value for forwarding.
 */
#include "scheme/replace_element.h"

#include "scheme/operands.h"

namespace scheme {

std::string replaceAll(std::string source, const std::string& find, const std::string& with) {
    if (source.empty() || find.empty()) return source;
    std::size_t pos = source.find(find);
    while (pos != std::string::npos) {
        source.replace(pos, find.size(), with);
        // Without this skip, replacing "a" with "aa" would never end.
        pos = source.find(find, pos + with.size());
    }
    return source;
}

void ReplaceElement::input(Op op, Value& value, std::uint16_t) {
    if (op != Op::Replace) return;
    // Order matters: each call may consume the incoming value, so the next reads the following one
    // in its chain.
    std::string s = takeText(value, SourceText, {});
    const std::string f = takeText(value, FindText, FindTextDefault);
    const std::string r = takeText(value, NewText, NewTextDefault);
    value = Value::makeString(replaceAll(std::move(s), f, r));
    value.kind = static_cast<std::uint8_t>(value.kind | kForwardMark);
    value.forward = &ReplacedOut;
}

}  // namespace scheme
