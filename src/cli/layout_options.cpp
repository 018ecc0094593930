/*
 * Reads the frame-layout options into layout::Settings and writes their help. isLayoutSetting
 * picks out the four that take a value, and applyLayoutSetting checks one value and stores it,
 * returning an empty string or the line that names the trouble. Limits and defaults come from
 * layout::rules in checks and help alike, so a changed rule shows in both.
 */
#include "cli/layout_options.h"

#include <algorithm>
#include <string>

#include "layout/rules.h"

namespace cli {

namespace r = layout::rules;

namespace {

// "300..1200"
std::string range(int from, int to) { return std::to_string(from) + ".." + std::to_string(to); }

}  // namespace

bool isLayoutSetting(std::string_view name) {
    return name == "--mains" || name == "--bar" || name == "--hanger-spacing" || name == "--drop";
}

// Expects a name that isLayoutSetting accepts: after --mains, --drop and --bar, anything else is
// handled as --hanger-spacing.
std::string applyLayoutSetting(LayoutOptions& options, std::string_view name, const std::string& value) {
    // Set before the value is checked, so a refused value also leaves the layout turned on; the
    // setting itself changes just on success.
    options.enabled = true;
    layout::Settings& s = options.settings;
    if (name == "--mains") {
        if (value == "auto") s.mains = layout::MainsDirection::Auto;
        else if (value == "along-length") s.mains = layout::MainsDirection::AlongLength;
        else if (value == "along-width") s.mains = layout::MainsDirection::AlongWidth;
        else return "unknown direction '" + value + "' (auto, along-length or along-width)";
        return {};
    }
    // Five digits at most keep std::stoi within int: 99999 is the largest it gets. A sign, a blank
    // or a point makes the value no number, so "-5" and "2.5" both become -1.
    const bool digits = !value.empty() && value.size() <= 5 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int mm = digits ? std::stoi(value) : -1;
    if (name == "--drop") {
        // Zero passes: "0" is a drop of 0 mm, while -1 marks text that was not a number.
        if (mm < 0) return "drop '" + value + "' is not a whole number of mm";
        if (mm > r::kMaxDrop) return "drop '" + value + "' is over " + std::to_string(r::kMaxDrop) + " mm, the longest rod";
        s.drop = mm;
    } else if (name == "--bar") {
        // Relies on isBarLength turning down -1, so that text which is no number gets the same
        // answer as a wrong length.
        if (!layout::isBarLength(mm)) return "unknown bar length '" + value + "' (" + std::to_string(r::kBarLengths[0]) + " or " +
                   std::to_string(r::kBarLengths[1]) + ")";
        s.barLength = mm;
    } else {
        if (!layout::isHangerSpacing(mm)) return "hanger spacing '" + value + "' is not a whole " + range(r::kMinHangerSpacing, r::kMaxHangerSpacing) +
                   " (mm)";
        s.hangerSpacing = mm;
    }
    return {};
}

std::string layoutUsage() {
    using std::to_string;
    // The help names four rod lengths one by one; a longer or shorter list in the rules needs this
    // text changed too.
    const auto& rods = r::kRodLengths;
    return "  --layout                add the frame layout's counts beside the norm ones;\n"
           "                          a room it refuses is named on stderr (exit status 1)\n"
           "  --mains auto|along-length|along-width\n"
           "                          direction of the main profiles; auto (default) takes\n"
           "                          the one with fewer sheets, bars, extensions, hangers\n"
           "  --bar " + to_string(r::kBarLengths[0]) + "|" + to_string(r::kBarLengths[1]) +
           "         bar length of both profiles in mm (default: " + to_string(r::kDefaultBarLength) + ")\n"
           "  --hanger-spacing MM     largest gap between hangers, " + range(r::kMinHangerSpacing, r::kMaxHangerSpacing) +
           " mm (default:\n"
           "                          " + to_string(r::kDefaultHangerSpacingStandard) + " for the standard frame, " +
           to_string(r::kDefaultHangerSpacingReinforced) + " for the reinforced)\n"
           "  --drop MM               base ceiling to frame, " + range(0, r::kMaxDrop) + " mm: the spring hangers'\n"
           "                          rods (" + to_string(rods[0]) + ", " + to_string(rods[1]) + ", " + to_string(rods[2]) +
           " or " + to_string(rods[3]) + " mm, the shortest that\n"
           "                          reaches)\n"
           "                          --mains, --bar, --hanger-spacing and --drop imply\n"
           "                          --layout\n";
}

}  // namespace cli
