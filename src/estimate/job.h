#pragma once
// The job's inputs, read once after a press of "Расчёт!": the two field texts, the frame, the
// base ceiling and the distance, and the layout's settings. A plain struct, so that a project
// file or a browser can fill it as well as the window's or the command-line tool's form; the
// window and the tool read their form through the same function.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_form.h"
#include "layout/layout.h"

namespace estimate {

struct JobInput {
    std::string length, width;  // the fields' texts, UTF-8, metres
    // A room of another outline (layout/outline.h), normalized: it replaces the two texts.
    std::vector<layout::Point> outline;
    layout::Frame frame = layout::Frame::Standard;
    layout::BaseCeiling base = layout::BaseCeiling::None;
    layout::Distance distance = layout::Distance::None;
    layout::Settings settings;
};

JobInput readJob(const calculator::CalculatorForm& form, const layout::Settings& settings);

// The layout's input of a job, or why the layout refuses its room (the refused side's text).
struct LayoutInput {
    std::optional<layout::Input> input;
    std::optional<layout::RoomError> error;
    std::string refusedText;  // UTF-8
};
LayoutInput layoutInput(const JobInput& job);

// The norm results exactly as the form shows them after the press, UTF-8.
struct Snapshot {
    struct Row {
        std::string name, norm, unit, quantity;
    };
    std::string area, perimeter, anchorName, hangerName;
    std::array<Row, layout::kMaterialCount> rows;
};
Snapshot snapshot(const calculator::CalculatorForm& form);

// A material's name for a file (JSON, CSV): the label's text without its trailing blanks
// ("Саморез 25 мм. " is "Саморез 25 мм."). The window and the table keep the label's own text.
std::string_view exportName(std::string_view label);

// The choices as the window's controls name them ("—" where nothing is chosen).
std::string_view frameName(layout::Frame frame);
std::string_view baseName(layout::BaseCeiling base);
std::string_view distanceName(layout::Distance distance);

}  // namespace estimate
