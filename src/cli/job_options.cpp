/*
 * Reads the options that turn a run into a job and finds those that cannot go together.
 * applyJobSetting stores one value at a time and sees no clash; checkJobOptions judges the whole
 * list in roomOptions, so it has to run after the last option is read. In both, an empty string
 * means accepted and anything else is the line to show.
 */
#include "cli/options.h"

namespace cli {

bool isJobSetting(std::string_view name) {
    return name == "--outline" || name == "--project" || name == "--save-project" || name == "--name";
}

// Expects a name that isJobSetting accepts: whatever is not one of the first three is stored as
// the room's name.
std::string applyJobSetting(Options& options, std::string_view name, const std::string& value) {
    if (name == "--outline") {
        if (value.empty()) return "option '--outline' needs the corners, \"X1,Y1 X2,Y2 ...\"";
        options.outline = value;
    } else if (name == "--project") {
        if (value.empty()) return "option '--project' needs a file";
        options.projectPath = value;
    } else if (name == "--save-project") {
        if (value.empty()) return "option '--save-project' needs a file";
        options.saveProjectPath = value;
    } else {
        // An empty name is accepted here; roomOf then puts its default in place.
        options.roomName = value;
    }
    return {};
}

std::string checkJobOptions(const Options& options) {
    if (options.outline) {
        for (const std::string& given : options.roomOptions) {
            if (given == "--length" || given == "--width")
                return "option '" + given + "' cannot go with '--outline': the outline gives the room";
        }
    }
    if (!options.projectPath.empty()) {
        // One other entry is enough to refuse, since the room's data would come from two places;
        // "--project" is skipped because it may stand in the list itself.
        for (const std::string& given : options.roomOptions) {
            if (given != "--project")
                return "option '" + given + "' cannot go with '--project': the project file gives the rooms";
        }
    }
    return {};
}

std::string jobUsage() {
    return "  --outline \"X1,Y1 X2,Y2 ...\"\n"
           "                          the room's corners in metres, in order round it\n"
           "                          (the point as decimal separator); replaces --length\n"
           "                          and --width; the output is then the job's (below)\n"
           "  --name TEXT             the room's name (default: \"Помещение 1\")\n"
           "  --project FILE          compute the whole job of a project file\n"
           "                          (*.ceilcalc.json): each room, then the totals with\n"
           "                          the bars packed over all rooms; only --format,\n"
           "                          --layout, the price options, --plan and --estimate\n"
           "                          go with it\n"
           "  --save-project FILE     also write the room the options give as a project\n"
           "                          file of one room\n";
}

}  // namespace cli
