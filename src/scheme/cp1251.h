#pragma once
// Texts live as code page 1251 bytes inside the scheme; these convert at the edges.
#include <string>
#include <string_view>

namespace scheme {

std::string cp1251ToUtf8(std::string_view cp1251);
// A character that code page 1251 has no byte for becomes '?'; malformed UTF-8 too.
std::string utf8ToCp1251(std::string_view utf8);

}  // namespace scheme
