// A press of the calculate button through the whole network (12 reads, 12 writes, the sound
// request) and a keystroke in the length field, beside a baseline that computes the same
// twelve texts by calling the conversions directly.

#include <benchmark/benchmark.h>

#include "network_cases.h"

namespace {

using bench::Started;

void BM_NetworkPress(benchmark::State& state) {
    Started s;
    auto& button = s.form.button("CalculateButton");
    for (auto _ : state) {
        button.click();
        s.sounds.played.clear();
    }
    benchmark::DoNotOptimize(s.form.label("AreaValue").text());
}
BENCHMARK(BM_NetworkPress);

// One accepted keystroke and its undo (two changes, each read and reported with a sound).
void BM_NetworkKeystroke(benchmark::State& state) {
    Started s;
    auto& control = s.form.edit("LengthEdit").memoryControl();
    control.setCaret(3);
    for (auto _ : state) {
        control.type('5');
        control.backspace();
        s.sounds.played.clear();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_NetworkKeystroke);

// The same twelve output texts straight from the conversions, with no elements or links.
void BM_BaselinePress(benchmark::State& state) {
    bench::BaselinePress baseline;
    for (auto _ : state) {
        baseline.run();
        benchmark::DoNotOptimize(baseline.out);
    }
}
BENCHMARK(BM_BaselinePress);

}  // namespace
