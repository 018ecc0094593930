#pragma once
// Runs ceilcalc-cli: the calculator on in-memory controls, driven by the parsed actions.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "calculator/calculator_form.h"
#include "estimate/press_check.h"
#include "cli/options.h"
#include "estimate/estimate.h"
#include "estimate/room.h"

namespace cli {

// Writes the --plan and --estimate files from the run's one estimate (the form after the press
// for its checks); says on err what went wrong and returns 1 then, else 0. Kept apart so that
// the tool's core needs no Qt.
using DocumentWriter = std::function<int(const estimate::Estimate& estimate, const calculator::CalculatorForm& form,
                                         const Options& options, std::ostream& err)>;

// The --plan and --estimate files of a job (--outline, --project); the same contract.
using JobDocumentWriter =
    std::function<int(const estimate::JobEstimate& job, const Options& options, std::ostream& err)>;

// Returns the process exit status. Without a writer, --plan and --estimate fail; without a job's
// writer, a job of one room is drawn by the room's writer and one of several rooms is refused.
int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
        const DocumentWriter& documents, const JobDocumentWriter& jobDocuments = {});

// A job (cli/job_run.cpp): the room the form and the options give, as a project's room; and the
// run of a whole job, its rooms' refusals and warnings on err. Both return the exit status.
estimate::RoomInput roomOf(const calculator::CalculatorForm& form, const Options& options);
int runJob(const estimate::Project& project, const Options& options, const estimate::PriceList& prices,
           std::ostream& out, std::ostream& err, const calculator::CalculatorForm& form,
           const DocumentWriter& documents, const JobDocumentWriter& jobDocuments);
// --save-project: the room as a job of one room; false (named on err) where it cannot be written.
bool saveRoom(const estimate::RoomInput& room, const std::string& path, std::ostream& err);

// The warning after a press without a distance (after "ceilcalc-cli: warning: "), and the
// words naming a size not above zero ("the length -5 is not above zero").
extern const std::string_view kNoDistanceWarning;
std::string notAboveZero(const estimate::NonPositiveSide& side);

}  // namespace cli
