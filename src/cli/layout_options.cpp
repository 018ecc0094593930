#include "cli/layout_options.h"

#include <algorithm>

namespace cli {

bool isLayoutSetting(std::string_view name) {
    return name == "--mains" || name == "--bar" || name == "--hanger-spacing" || name == "--drop";
}

std::string applyLayoutSetting(LayoutOptions& options, std::string_view name, const std::string& value) {
    options.enabled = true;
    layout::Settings& s = options.settings;
    if (name == "--mains") {
        if (value == "auto") s.mains = layout::MainsDirection::Auto;
        else if (value == "along-length") s.mains = layout::MainsDirection::AlongLength;
        else if (value == "along-width") s.mains = layout::MainsDirection::AlongWidth;
        else return "unknown direction '" + value + "' (auto, along-length or along-width)";
        return {};
    }
    const bool digits = !value.empty() && value.size() <= 5 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int mm = digits ? std::stoi(value) : -1;
    if (name == "--drop") {
        if (mm < 0) return "drop '" + value + "' is not a whole number of mm";
        if (mm > layout::kRodLengths.back()) return "drop '" + value + "' is over 1500 mm, the longest rod";
        s.drop = mm;
    } else if (name == "--bar") {
        if (!layout::isBarLength(mm)) return "unknown bar length '" + value + "' (3000 or 4000)";
        s.barLength = mm;
    } else {
        if (!layout::isHangerSpacing(mm)) return "hanger spacing '" + value + "' is not a whole 300..1200 (mm)";
        s.hangerSpacing = mm;
    }
    return {};
}

std::string layoutUsage() {
    return "  --layout                add the frame layout's counts beside the norm ones;\n"
           "                          a room it refuses is named on stderr (exit status 1)\n"
           "  --mains auto|along-length|along-width\n"
           "                          direction of the main profiles; auto (default) takes\n"
           "                          the one with fewer sheets, bars, extensions, hangers\n"
           "  --bar 3000|4000         bar length of both profiles in mm (default: 3000)\n"
           "  --hanger-spacing MM     largest gap between hangers, 300..1200 mm (default:\n"
           "                          900 for the standard frame, 1000 for the reinforced)\n"
           "  --drop MM               base ceiling to frame, 0..1500 mm: the spring hangers'\n"
           "                          rods (500, 750, 1000 or 1500 mm, the shortest that\n"
           "                          reaches)\n"
           "                          --mains, --bar, --hanger-spacing and --drop imply\n"
           "                          --layout\n";
}

}  // namespace cli
