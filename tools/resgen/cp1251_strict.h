#pragma once
// UTF-8 to code page 1251 for the resource texts. Unlike a display conversion it never
// substitutes: a character outside its table stops the build instead of shipping a '?'.

#include <string>
#include <string_view>

namespace resgen {

// Converts ASCII, Cyrillic А–я and Ё/ё. Throws std::runtime_error naming the character and
// its byte offset for anything else, and for malformed UTF-8.
std::string toCp1251Strict(std::string_view utf8);

}  // namespace resgen
