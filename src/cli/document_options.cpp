/*
 * Takes the values of --plan and --estimate into Options and supplies their help lines. The
 * extension is checked here because the writers in documents.cpp take the plan's format from the
 * path without testing that there is one.
 */
#include <algorithm>
#include <cctype>

#include "cli/options.h"

namespace cli {

namespace {

bool endsWith(const std::string& path, std::string_view suffix) {
    // A bare ".pdf" has no name before the dot and fails too. Letter case is dropped on the path's
    // side alone, so the suffix must be lower case: "Plan.PDF" matches ".pdf".
    if (path.size() <= suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), path.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

// Any name but --plan is taken as --estimate; a refused value leaves options as they were.
std::string applyDocumentOption(Options& options, std::string_view name, const std::string& value) {
    if (name == "--plan") {
        if (!endsWith(value, ".pdf") && !endsWith(value, ".svg") && !endsWith(value, ".png"))
            return "the plan file '" + value + "' must end in .pdf, .svg or .png";
        options.planPath = value;
    } else {
        if (!endsWith(value, ".pdf")) return "the estimate file '" + value + "' must end in .pdf";
        options.estimatePath = value;
    }
    return {};
}

std::string documentUsage() {
    return "  --plan FILE             draw the frame layout into FILE: .pdf, .svg or .png\n"
           "                          by its extension; the layout options apply\n"
           "  --estimate FILE.pdf     write the estimate: the room, the materials by norm\n"
           "                          and by layout, the plan, the setting-out table and\n"
           "                          the cutting lists, on A4 pages\n";
}

}  // namespace cli
