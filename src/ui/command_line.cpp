#include "ui/command_line.h"

namespace ui {

namespace {

bool isSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Reads the item that starts at `i` (no separator there) and leaves `i` after it.
std::string_view nextItem(std::string_view line, std::size_t& i) {
    if (line.substr(i, 2) == "\"\"") i += 2;  // an empty quoted pair opening an item
    const std::size_t start = i;
    bool quoted = false;
    while (i < line.size() && line[i] != '\0') {
        if (line[i] == '"') quoted = !quoted;
        else if (!quoted && isSeparator(line[i])) break;
        ++i;
    }
    return line.substr(start, i - start);
}

void skipSeparators(std::string_view line, std::size_t& i) {
    while (i < line.size() && isSeparator(line[i])) ++i;
}

}  // namespace

std::string firstArgument(std::string_view rawCommandLine) {
    std::size_t i = 0;
    skipSeparators(rawCommandLine, i);
    nextItem(rawCommandLine, i);  // the program's own name
    skipSeparators(rawCommandLine, i);
    if (i >= rawCommandLine.size() || rawCommandLine[i] == '\0') return {};
    std::string_view item = nextItem(rawCommandLine, i);
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
    return std::string(item);
}

}  // namespace ui
