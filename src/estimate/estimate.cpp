/*
 * Builds an Estimate from a job's inputs and the norm results shown for them, and recomputes its
 * layout when only the settings change. The form overload of makeEstimate reads the form and hands
 * over to the JobInput one, which copies the shown texts, computes the layout and then fills the
 * by-layout columns. Row i of the estimate, the snapshot and kCatalogue is the same material, so
 * the loops pair them by index. The state shared between calls is an atomic counter of layout
 * computations.
 */
#include "estimate/estimate.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "estimate/press_check.h"

namespace estimate {

namespace {

std::atomic<std::uint64_t> computations{0};

void compute(const layout::Input& input, std::optional<layout::Layout>& out) {
    ++computations;
    // An existing layout is written over in place, so the Layout object keeps its address through
    // relayout.
    if (!out) out.emplace();
    layout::computeLayout(input, *out);
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check turns down "12.5",
    // and a number too large for 64 bits comes back as an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The rows' by-layout numbers and bar lengths from the estimate's layout.
void fillByLayout(Estimate& e) {
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        Row& row = e.rows[i];
        const Material& m = kCatalogue[i];
        // Cleared first because relayout runs this over rows that are already filled.
        row.byLayout.reset();
        if (e.layout) row.byLayout = e.layout->counts[static_cast<std::size_t>(m.count)];
        row.normBar = 0;
        row.layoutBar = 0;
        if (m.measure == Measure::ProfileBars) {
            row.normBar = kNormBarLength;
            if (e.layout) {
                // The catalogue has two ProfileBars rows, main and guide, so a row that is not the
                // main profile is the guide.
                row.layoutBar =
                    m.count == layout::MainProfile ? e.layout->mainProfile.barLength : e.layout->guideProfile.barLength;
            }
        }
    }
}

}  // namespace

std::string dateText(const Date& d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buffer;
}

Date today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The Windows function takes its two arguments in the opposite order to the POSIX one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Estimate makeEstimate(const calculator::CalculatorForm& form, const layout::Settings& settings, Date date,
                      WithLayout withLayout) {
    return makeEstimate(readJob(form, settings), snapshot(form), date, estimate::distanceMissing(form), withLayout);
}

Estimate makeEstimate(const JobInput& job, const Snapshot& shown, Date date, bool warnNoDistance,
                      WithLayout withLayout) {
    Estimate e;
    e.input = job;
    e.date = date;
    e.area = shown.area;
    e.perimeter = shown.perimeter;
    e.anchorName = shown.anchorName;
    e.hangerName = shown.hangerName;
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        Row& row = e.rows[i];
        row.name = shown.rows[i].name;
        row.norm = shown.rows[i].norm;
        row.unit = shown.rows[i].unit;
        row.quantity = shown.rows[i].quantity;
        row.byNorm = wholeNumber(row.quantity);
    }
    const LayoutInput reading = layoutInput(job);
    if (reading.input) {
        if (withLayout == WithLayout::Yes) compute(*reading.input, e.layout);
    } else {
        e.refusal = reading.error;
        e.refusedText = reading.refusedText;
    }
    // Needed without a layout too, since the norm's bar length is set either way; it must come
    // after compute, whose counts it copies.
    fillByLayout(e);
    // The window's own warning, on the same decision; not where no estimate is made.
    if (warnNoDistance && !refused(e)) e.warnings.push_back(Warning::NoDistance);
    return e;
}

void relayout(Estimate& e, const layout::Settings& settings) {
    e.input.settings = settings;
    const LayoutInput reading = layoutInput(e.input);
    // A refused room keeps its earlier layout and rows; only the settings have changed by now.
    if (!reading.input) return;
    compute(*reading.input, e.layout);
    fillByLayout(e);
}

// Any other room problem leaves the estimate without a layout but still lets its norm column be
// used.
bool refused(const Estimate& e) {
    // A side over the layout's limit is most often millimetres typed as metres: its norm column
    // stands as calculated, but nothing is priced or printed from it.
    return e.refusal &&
           (e.refusal->problem == layout::RoomProblem::NotPositive || e.refusal->problem == layout::RoomProblem::TooLarge);
}

bool barsDiffer(const Row& row) { return row.normBar > 0 && row.layoutBar > 0 && row.normBar != row.layoutBar; }

std::optional<Difference> difference(const Row& row) {
    if (!row.byNorm || !row.byLayout) return std::nullopt;
    // 10 bars of 4000 against 12 of 3000 give 40000 - 36000 = 4000 mm more, where the bare counts
    // would say 2 fewer.
    if (barsDiffer(row)) return Difference{*row.byLayout * row.layoutBar - *row.byNorm * row.normBar, true};
    return Difference{*row.byLayout - *row.byNorm, false};
}

std::uint64_t layoutComputations() { return computations.load(); }

}  // namespace estimate
