#pragma once
// The command line of ceilcalc-cli: user actions in order, then one press of "Расчёт!".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/layout_options.h"
#include "cli/price_options.h"

namespace cli {

struct Action {
    enum class Kind { Frame, Material, Distance, Field } kind;
    int choice = 0;     // Frame: 0 standard, 1 reinforced; lists: the item index
    std::string field;  // Field: the edit's element name
    std::string label;  // Field: how the user named it (for messages)
    std::string text;   // Field: UTF-8 text to paste
};

enum class Format { Table, Json, Csv };

struct Options {
    std::vector<Action> actions;
    Format format = Format::Table;
    LayoutOptions layout;
    PriceOptions prices;
    std::string planPath;      // --plan: .pdf, .svg or .png
    std::string estimatePath;  // --estimate: .pdf
    // A room of any outline, a project file, and the room written as one (cli/job_options.cpp).
    std::optional<std::string> outline;  // --outline: "X1,Y1 X2,Y2 ..." in metres
    std::string projectPath;             // --project
    std::string saveProjectPath;         // --save-project
    std::string roomName;                // --name
    // The options given that describe a room (they cannot go with --project), in order.
    std::vector<std::string> roomOptions;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line naming what is wrong, when options is empty
};

ParseResult parseArguments(const std::vector<std::string_view>& args);

std::string usage();

// --plan FILE and --estimate FILE (cli/document_options.cpp): empty when the value is taken,
// else one line naming what is wrong; and their help lines.
std::string applyDocumentOption(Options& options, std::string_view name, const std::string& value);
std::string documentUsage();

// --outline, --project, --save-project and --name: empty when the value is taken, else one line
// naming what is wrong; the check of the options that cannot go together; their help lines.
bool isJobSetting(std::string_view name);
std::string applyJobSetting(Options& options, std::string_view name, const std::string& value);
std::string checkJobOptions(const Options& options);
std::string jobUsage();

}  // namespace cli
