#pragma once
// The --plan and --estimate files of ceilcalc-cli, drawn by the window's own plan code on
// Qt's offscreen platform, so no display is needed.

#include <iosfwd>

#include "calculator/calculator_form.h"
#include "cli/options.h"
#include "estimate/estimate.h"
#include "estimate/room.h"

namespace cli {

// The files of the run's one estimate: its layout is drawn, never computed again.
int writeDocuments(const estimate::Estimate& estimate, const calculator::CalculatorForm& form, const Options& options,
                   std::ostream& err);

// The files of a job (--outline, --project): a plan page per room, the estimate's section per
// room and the totals.
int writeJobDocuments(const estimate::JobEstimate& job, const Options& options, std::ostream& err);

}  // namespace cli
