#pragma once
// The frame-layout options of ceilcalc-cli.

#include <string>
#include <string_view>

#include "layout/layout.h"

namespace cli {

struct LayoutOptions {
    bool enabled = false;
    layout::Settings settings;
};

// --mains, --bar, --hanger-spacing and --drop: each takes a value and turns the layout on.
bool isLayoutSetting(std::string_view name);
// Empty when the value is taken, else one line naming what is wrong.
std::string applyLayoutSetting(LayoutOptions& options, std::string_view name, const std::string& value);
// The help lines of these options and of --layout.
std::string layoutUsage();

}  // namespace cli
