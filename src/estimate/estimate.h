#pragma once
// The estimate of one job as plain data, for every front end: the inputs, the norm results as
// the form shows them and as numbers, the layout computed once, the refusal and the warnings as
// codes. Numbers stay numbers until a writer formats them (estimate/writers.h for text, JSON and
// CSV; plan/ paints it).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculator/calculator_form.h"
#include "estimate/catalogue.h"
#include "estimate/job.h"
#include "estimate/prices.h"
#include "layout/layout.h"

namespace estimate {

struct Date {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};
std::string dateText(const Date& date);  // "16.12.2026"
Date today();                            // the local date

// What the reader must know before buying.
enum class Warning {
    NoDistance,  // no distance chosen: the anchors are not counted, the hanger type not named
};

struct Row {
    // As the form shows them, UTF-8 (the name with the label's trailing blanks).
    std::string name, norm, unit, quantity;
    std::optional<std::int64_t> byNorm;    // the quantity as a number, where it is a whole one
    std::optional<std::int64_t> byLayout;  // without a layout: none
    // The profiles' rows: the bar length each column counts in, mm; 0 in the other rows and in
    // layoutBar's place without a layout.
    int normBar = 0, layoutBar = 0;
};

struct Estimate {
    JobInput input;
    Date date;
    std::string area, perimeter, anchorName, hangerName;  // as the form shows them
    std::array<Row, layout::kMaterialCount> rows;
    std::optional<layout::Layout> layout;
    // Why there is no layout (when none was asked for, neither is set), and the refused text.
    std::optional<layout::RoomError> refusal;
    std::string refusedText;
    std::vector<Warning> warnings;
    // What to buy is worked out from these (purchase(estimate)); a front end sets them after
    // makeEstimate.
    PriceList prices = defaultPriceList();
    BuyFrom buyFrom = BuyFrom::Layout;
};

enum class WithLayout { No, Yes };

// The estimate of the form after a press; the layout computed once with settings (with
// WithLayout::No not at all: the command-line tool's plain table needs none).
Estimate makeEstimate(const calculator::CalculatorForm& form, const layout::Settings& settings, Date date,
                      WithLayout withLayout = WithLayout::Yes);
// The same from a job's inputs and the norm results shown for them.
Estimate makeEstimate(const JobInput& job, const Snapshot& shown, Date date, bool warnNoDistance,
                      WithLayout withLayout = WithLayout::Yes);

// The layout of the same estimate for new settings, into the same layout's memory (the plan
// window changes its settings without a new press). Nothing for a refused room.
void relayout(Estimate& estimate, const layout::Settings& settings);

// True when no estimate can be made at all: a side not above zero gives nought or negative
// quantities, a side over the layout's 200 m is millimetres typed as metres. Nothing is priced,
// printed or saved for it; a job leaves the room out of its totals and names it.
bool refused(const Estimate& estimate);

// Whether the two columns of a row count bars of different lengths (then only metres compare).
bool barsDiffer(const Row& row);

// By layout minus by norm: pieces, or millimetres of profile where the columns count bars of
// different lengths; nothing where either column has no number.
struct Difference {
    std::int64_t value = 0;
    bool millimetres = false;
    friend bool operator==(const Difference&, const Difference&) = default;
};
std::optional<Difference> difference(const Row& row);

// How many layouts the estimates of this process have computed (makeEstimate and relayout):
// a test reads it to see that one press, or one run of the tool, computes the layout once.
std::uint64_t layoutComputations();

}  // namespace estimate
