#include "cli/run.h"

#include <algorithm>
#include <ostream>

#include "calculator/calculator_form.h"
#include "estimate/press_check.h"
#include "estimate/estimate.h"
#include "estimate/project.h"
#include "estimate/refusal.h"
#include "estimate/writers.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"
#include "scheme/pasted_number.h"

#ifndef CEILCALC_VERSION
#define CEILCALC_VERSION "unknown"
#endif

namespace cli {

namespace {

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

}  // namespace

const std::string_view kNoDistanceWarning =
    "no distance to the base ceiling chosen (--distance): the anchors are not counted and the hanger type "
    "is not named";

std::string notAboveZero(const estimate::NonPositiveSide& side) {
    // The layout's refusal of such a side in the same words.
    return estimate::refusalLine({side.side, layout::RoomProblem::NotPositive}, side.text);
}

int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
    return run(args, out, err,
               [](const estimate::Estimate&, const calculator::CalculatorForm&, const Options&, std::ostream& e) {
                   e << "ceilcalc-cli: this build draws no plans\n";
                   return 1;
               });
}

int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
        const DocumentWriter& writeFiles, const JobDocumentWriter& writeJobFiles) {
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

    // A bad price list stops the run before anything is printed.
    const std::optional<estimate::PriceList> prices = loadPrices(options.prices, err);
    if (!prices) return 1;

    if (!options.projectPath.empty()) {
        const estimate::ProjectReading reading = estimate::loadProject(options.projectPath);
        if (!reading.project) {
            err << "ceilcalc-cli: " << options.projectPath << ": " << estimate::projectErrorLine(*reading.error)
                << "\n";
            return 1;
        }
        scheme::MemorySoundService sounds;
        scheme::MemoryMessageBoxService boxes;
        scheme::MemoryEventLoop loop;
        scheme::MemoryHintRegistry hints;
        calculator::Platform platform{sounds, boxes, loop, hints, {}};
        calculator::CalculatorForm form(platform);  // no room of its own: the writers' checks find none
        return runJob(*reading.project, options, *prices, out, err, form, writeFiles, writeJobFiles);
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
    if (options.outline) {
        // A room of any outline is a job of one room; its fields stay empty.
        const estimate::RoomInput room = roomOf(form, options);
        if (!options.saveProjectPath.empty() && !saveRoom(room, options.saveProjectPath, err)) return 1;
        const int status =
            runJob(estimate::Project{{}, {room}}, options, *prices, out, err, form, writeFiles, writeJobFiles);
        return inputsUsable ? status : std::max(status, 1);
    }
    form.button("CalculateButton").click();
    loop.runPending();

    // A size not above zero is an input to correct: the result is printed as calculated, and
    // the status says it answers nothing. A missing distance is only a warning.
    const std::vector<estimate::NonPositiveSide> nonPositive = estimate::nonPositiveSides(form);
    for (const estimate::NonPositiveSide& side : nonPositive) err << "ceilcalc-cli: " << notAboveZero(side) << "\n";
    for (const estimate::SideHint& hint : estimate::sideHints(form))
        if (hint.note == estimate::SideNote::OverLimit)
            err << "ceilcalc-cli: warning: " << estimate::overLimitWarning(hint) << "\n";
    if (estimate::distanceMissing(form)) err << "ceilcalc-cli: warning: " << kNoDistanceWarning << "\n";
    inputsUsable = inputsUsable && nonPositive.empty();

    // The run's one estimate: the layout computed once, for the output and for the files.
    const bool documents = !options.planPath.empty() || !options.estimatePath.empty();
    const bool withLayout = options.layout.enabled;
    estimate::Estimate estimate =
        estimate::makeEstimate(form, options.layout.settings, estimate::today(),
                               withLayout || documents ? estimate::WithLayout::Yes : estimate::WithLayout::No);
    estimate.prices = *prices;
    if (options.prices.buyFrom) estimate.buyFrom = *options.prices.buyFrom;
    if (withLayout && !estimate.layout) {
        err << "ceilcalc-cli: the layout refuses the room: "
            << estimate::refusalLine(*estimate.refusal, estimate.refusedText) << "\n";
    }
    switch (options.format) {
    case Format::Table: out << estimate::textTable(estimate, withLayout); break;
    case Format::Json: out << estimate::json(estimate, withLayout); break;
    case Format::Csv: out << estimate::csv(estimate, withLayout); break;
    }
    int status = inputsUsable && (estimate.layout || !withLayout) ? 0 : 1;
    if (documents) status = std::max(status, writeFiles(estimate, form, options, err));
    if (!options.saveProjectPath.empty() && !saveRoom(roomOf(form, options), options.saveProjectPath, err)) status = 1;
    return status;
}

}  // namespace cli
