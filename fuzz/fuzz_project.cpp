// The project file reader on arbitrary bytes: it must never fail hard, a refusal must say where
// (a line and column inside the text, a field's path, an outline's reason) in both languages, and
// a project it accepts must be written and read back to the same project, the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "estimate/project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const estimate::ProjectReading read = estimate::readProject(text);
    if (read.project.has_value() == read.error.has_value()) __builtin_trap();  // one or the other, never both
    if (read.error) {
        const estimate::ProjectError& e = *read.error;
        using P = estimate::ProjectProblem;
        if (e.problem == P::NotJson) {
            std::size_t lines = 1;
            for (char c : text) lines += c == '\n';
            if (e.line < 1 || static_cast<std::size_t>(e.line) > lines || e.column < 1 ||
                static_cast<std::size_t>(e.column) > text.size() + 1)
                __builtin_trap();
        }
        const bool named = e.problem == P::Missing || e.problem == P::WrongType || e.problem == P::BadValue ||
                           e.problem == P::BadOutline;
        if (named && e.path.empty()) __builtin_trap();
        if ((e.problem == P::BadOutline) != e.outline.has_value()) __builtin_trap();
        if (estimate::projectErrorLine(e).empty() || estimate::projectErrorSentence(e).empty()) __builtin_trap();
        return 0;
    }
    const estimate::Project& p = *read.project;
    if (p.rooms.empty() || p.rooms.size() > 1000) __builtin_trap();
    const std::string written = estimate::writeProject(p);
    const estimate::ProjectReading again = estimate::readProject(written);
    if (!again.project || estimate::writeProject(*again.project) != written) __builtin_trap();
    return 0;
}
