#include "cli/run.h"

#include <algorithm>
#include <ostream>

#include "calculator/calculator_form.h"
#include "calculator/press_check.h"
#include "calculator/texts.h"
#include "cli/columns.h"
#include "cli/layout_output.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"
#include "scheme/pasted_number.h"

#ifndef CEILCALC_VERSION
#define CEILCALC_VERSION "unknown"
#endif

namespace cli {

namespace {

void jsonString(std::string& out, const std::string& utf8) {
    out += '"';
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// Carries out one user action; false when a field did not accept the text.
bool applyAction(calculator::CalculatorForm& form, scheme::MemoryEventLoop& loop, const Action& action,
                 std::ostream& err) {
    bool accepted = true;
    switch (action.kind) {
    case Action::Kind::Frame:
        form.radio(action.choice == 0 ? "StandardFrameRadio" : "ReinforcedFrameRadio").memoryControl().click();
        break;
    case Action::Kind::Material:
    case Action::Kind::Distance:
        form.combo(action.kind == Action::Kind::Material ? "BaseMaterialCombo" : "DistanceCombo")
            .memoryControl()
            .choose(action.choice);
        break;
    case Action::Kind::Field: {
        auto& control = form.edit(action.field).memoryControl();
        // The text comes in as a paste does: "4,2" or " 4.2 " is read as 4.2.
        const std::string typed = scheme::pastedNumberText(scheme::utf8ToCp1251(action.text));
        control.selectAll();
        control.paste(typed);
        if (control.text() != typed) {
            accepted = false;
            err << "ceilcalc-cli: the " << action.label << " field did not accept \"" << action.text << "\" and kept \""
                << scheme::cp1251ToUtf8(control.text()) << "\"\n";
        }
        break;
    }
    }
    loop.runPending();  // a list's change arrives through the event loop
    return accepted;
}

// The --norm name of the row whose norm field is `field`.
std::string_view rowKey(std::string_view field) {
    for (const NormName& n : normNames()) {
        if (n.field == field) return n.cliName;
    }
    return {};
}

}  // namespace

const std::string_view kNoDistanceWarning =
    "no distance to the base ceiling chosen (--distance): the anchors are not counted and the hanger type "
    "is not named";

std::string notAboveZero(const calculator::NonPositiveSide& side) {
    return std::string("the ") + (side.side == layout::Side::Length ? "length " : "width ") + side.text +
           " is not above zero";
}

std::string formatJson(const calculator::Snapshot& s) {
    std::string out = "{\"area\": ";
    jsonString(out, s.area);
    out += ", \"perimeter\": ";
    jsonString(out, s.perimeter);
    out += ", \"anchor_name\": ";
    jsonString(out, s.anchorName);
    out += ", \"hanger_name\": ";
    jsonString(out, s.hangerName);
    out += ", \"rows\": [";
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const auto& row = s.rows[i];
        out += i ? ", {\"key\": " : "{\"key\": ";
        jsonString(out, std::string(rowKey(calculator::materialRows()[i].norm)));
        out += ", \"name\": ";
        jsonString(out, std::string(calculator::exportName(row.name)));
        out += ", \"norm\": ";
        jsonString(out, row.norm);
        out += ", \"unit\": ";
        jsonString(out, row.unit);
        out += ", \"quantity\": ";
        jsonString(out, row.quantity);
        out += "}";
    }
    out += "]}\n";
    return out;
}

std::string formatTable(const calculator::Snapshot& s) {
    namespace t = calculator::texts;
    // Narrow enough for an 80-column terminal: the unit follows its norm after one blank.
    const std::string nameHeader(t::MaterialHeader), quantityHeader(t::QuantityHeader), normHeader(t::NormHeader);
    std::size_t nameWidth = displayWidth(nameHeader), quantityWidth = displayWidth(quantityHeader), normWidth = 0;
    for (const auto& row : s.rows) {
        nameWidth = std::max(nameWidth, displayWidth(row.name));
        quantityWidth = std::max(quantityWidth, displayWidth(row.quantity));
        normWidth = std::max(normWidth, displayWidth(row.norm));
    }
    std::string out;
    out += padded(nameHeader, nameWidth + 1) + padded(quantityHeader, quantityWidth + 1) + normHeader + "\n";
    for (const auto& row : s.rows) {
        out += padded(row.name, nameWidth + 1) + padded(row.quantity, quantityWidth + 1) +
               padded(row.norm, normWidth + 1) + row.unit + "\n";
    }
    out += "\n";
    out += std::string(t::AreaCaption) + " " + s.area + " " + std::string(t::AreaUnit) + "\n";
    out += std::string(t::PerimeterCaption) + " " + s.perimeter + " " + std::string(t::PerimeterUnit) + "\n";
    return out;
}

int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
    return run(args, out, err, [](const calculator::CalculatorForm&, const Options&, std::ostream& e) {
        e << "ceilcalc-cli: this build draws no plans\n";
        return 1;
    });
}

int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
        const DocumentWriter& documents) {
    if (args.empty()) {  // an all-zero table would answer nothing that was asked
        err << usage();
        return 2;
    }
    ParseResult parsed = parseArguments(args);
    if (!parsed.options) {
        err << "ceilcalc-cli: " << parsed.error << "\n" << usage();
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        out << usage();
        return 0;
    }
    if (options.version) {
        out << "ceilcalc-cli " << CEILCALC_VERSION << "\n";
        return 0;
    }

    scheme::MemorySoundService sounds;
    scheme::MemoryMessageBoxService boxes;
    scheme::MemoryEventLoop loop;
    scheme::MemoryHintRegistry hints;
    calculator::Platform platform{sounds, boxes, loop, hints, {}};
    calculator::CalculatorForm form(platform);
    form.start();
    loop.runPending();
    bool inputsUsable = true;  // every text accepted, no size below or at zero
    for (const Action& action : options.actions) inputsUsable = applyAction(form, loop, action, err) && inputsUsable;
    form.button("CalculateButton").click();
    loop.runPending();

    // A size not above zero is an input to correct: the result is printed as calculated, and
    // the status says it answers nothing. A missing distance is only a warning.
    const std::vector<calculator::NonPositiveSide> nonPositive = calculator::nonPositiveSides(form);
    for (const calculator::NonPositiveSide& side : nonPositive) err << "ceilcalc-cli: " << notAboveZero(side) << "\n";
    if (calculator::distanceMissing(form)) err << "ceilcalc-cli: warning: " << kNoDistanceWarning << "\n";
    inputsUsable = inputsUsable && nonPositive.empty();

    const calculator::Snapshot snapshot = calculator::snapshot(form);
    int status = 0;
    if (options.layout.enabled || options.format == Format::Csv) {
        const FormLayout layout = options.layout.enabled ? layoutOfForm(form, options.layout) : FormLayout{};
        if (options.layout.enabled && !layout.layout) err << "ceilcalc-cli: " << layout.problem << "\n";
        writeResult(snapshot, layout.layout ? &*layout.layout : nullptr, options.format, out);
        status = inputsUsable && (layout.layout || !options.layout.enabled) ? 0 : 1;
    } else {
        out << (options.format == Format::Json ? formatJson(snapshot) : formatTable(snapshot));
        status = inputsUsable ? 0 : 1;
    }
    if (!options.planPath.empty() || !options.estimatePath.empty())
        status = std::max(status, documents(form, options, err));
    return status;
}

}  // namespace cli
