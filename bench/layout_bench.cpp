// The frame layout with its counts: a room and a hall, in both cells.

#include <benchmark/benchmark.h>

#include "layout/layout.h"

namespace {

void layoutOf(benchmark::State& state, int side, layout::Frame frame, int width = 0,
              layout::MainsDirection mains = layout::MainsDirection::Auto) {
    layout::Input input;
    input.room = {side, width ? width : side};
    input.settings.mains = mains;
    input.frame = frame;
    std::size_t pieces = 0;
    for (auto _ : state) {
        const layout::Layout l = layout::computeLayout(input);
        pieces = l.inserts.size() + l.connectors.size() + l.mainPieces.size() + l.sheetPieces.size();
        benchmark::DoNotOptimize(l.counts.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

// As a window redrawing after a changed setting does: one layout object, filled again.
void layoutInto(benchmark::State& state, int side, layout::Frame frame) {
    layout::Input input;
    input.room = {side, side};
    input.frame = frame;
    layout::Layout l;
    for (auto _ : state) {
        layout::computeLayout(input, l);
        benchmark::DoNotOptimize(l.counts.data());
    }
}

void BM_Room10x10Standard(benchmark::State& s) { layoutOf(s, 10000, layout::Frame::Standard); }
void BM_Room10x10Reinforced(benchmark::State& s) { layoutOf(s, 10000, layout::Frame::Reinforced); }
void BM_Hall200x200Standard(benchmark::State& s) { layoutOf(s, 200000, layout::Frame::Standard); }
void BM_Hall200x200Reinforced(benchmark::State& s) { layoutOf(s, 200000, layout::Frame::Reinforced); }
void BM_Hall200x200ReinforcedReused(benchmark::State& s) { layoutInto(s, 200000, layout::Frame::Reinforced); }
// A hall that is not square: Auto lays the frame both ways and keeps one; beside it one given way.
void BM_Hall200x150ReinforcedAuto(benchmark::State& s) { layoutOf(s, 200000, layout::Frame::Reinforced, 150000); }
void BM_Hall200x150ReinforcedGiven(benchmark::State& s) {
    layoutOf(s, 200000, layout::Frame::Reinforced, 150000, layout::MainsDirection::AlongLength);
}
// Growth with the number of pieces: 50, 100 and 200 m squares.
void BM_SquareReinforced(benchmark::State& s) { layoutOf(s, static_cast<int>(s.range(0)), layout::Frame::Reinforced); }

}  // namespace

BENCHMARK(BM_Room10x10Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Room10x10Reinforced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hall200x200Standard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x200Reinforced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x200ReinforcedReused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x150ReinforcedAuto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x150ReinforcedGiven)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SquareReinforced)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
