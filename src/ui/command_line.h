#pragma once
// The first argument of a raw command line, split the way the Windows start-up code splits
// it. Qt-free, so it is tested on every platform.

#include <string>
#include <string_view>

namespace ui {

// The program's own name is skipped; items are separated by runs of characters 1 to 32; a
// pair of quotes at the start of an item is skipped; inside an item a quote opens a stretch,
// closed by the next quote, where separators do not separate; an item of two or more
// characters that begins and ends with a quote loses those two. No argument gives "".
std::string firstArgument(std::string_view rawCommandLine);

}  // namespace ui
