// The frame layout with its counts: a room and a hall, in both cells.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "layout/layout.h"
#include "layout/outline.h"

// Every allocation of this program counted, so the refilled layout shows what it allocates anew.
namespace {
std::atomic<long long> allocations{0}, allocatedBytes{0};
}  // namespace

// Kept out of line: inlined, GCC would see free() on a pointer from new and warn.
#if defined(__GNUC__)
#define CEILCALC_OUT_OF_LINE [[gnu::noinline]]
#else
#define CEILCALC_OUT_OF_LINE
#endif
CEILCALC_OUT_OF_LINE void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
CEILCALC_OUT_OF_LINE void operator delete(void* p) noexcept { std::free(p); }
CEILCALC_OUT_OF_LINE void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

// The same room given as its corners: the outline's stages, per wall and per segment.
void outlineLayoutOf(benchmark::State& state, const layout::Outline& corners, layout::Frame frame,
                     layout::MainsDirection mains = layout::MainsDirection::Auto) {
    layout::Input input;
    input.outline = layout::normalized(corners);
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

// An L-shaped room, 20 x 15 m with an 8 x 6 m corner cut out.
const layout::Outline kL20x15 = {{0, 0}, {20000, 0}, {20000, 9000}, {12000, 9000}, {12000, 15000}, {0, 15000}};

// As a window redrawing after a changed setting does: one layout object, filled again.
void layoutInto(benchmark::State& state, int side, layout::Frame frame, int width = 0) {
    layout::Input input;
    input.room = {side, width ? width : side};
    input.frame = frame;
    layout::Layout l;
    layout::computeLayout(input, l);  // the first fill allocates; the refills should not
    const long long count = allocations.load(), bytes = allocatedBytes.load();
    for (auto _ : state) {
        layout::computeLayout(input, l);
        benchmark::DoNotOptimize(l.counts.data());
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocations.load() - count) / runs;
    state.counters["kB_allocated"] = static_cast<double>(allocatedBytes.load() - bytes) / runs / 1000.0;
}

void BM_Room10x10Standard(benchmark::State& s) { layoutOf(s, 10000, layout::Frame::Standard); }
void BM_Room10x10Reinforced(benchmark::State& s) { layoutOf(s, 10000, layout::Frame::Reinforced); }
void BM_Hall200x200Standard(benchmark::State& s) { layoutOf(s, 200000, layout::Frame::Standard); }
void BM_Hall200x200Reinforced(benchmark::State& s) { layoutOf(s, 200000, layout::Frame::Reinforced); }
void BM_Hall200x200StandardOutline(benchmark::State& s) {
    outlineLayoutOf(s, layout::rectangleOutline({200000, 200000}), layout::Frame::Standard);
}
void BM_Hall200x200ReinforcedOutline(benchmark::State& s) {
    outlineLayoutOf(s, layout::rectangleOutline({200000, 200000}), layout::Frame::Reinforced);
}
void BM_L20x15Standard(benchmark::State& s) { outlineLayoutOf(s, kL20x15, layout::Frame::Standard); }
void BM_L20x15Reinforced(benchmark::State& s) { outlineLayoutOf(s, kL20x15, layout::Frame::Reinforced); }
void BM_Hall200x200ReinforcedReused(benchmark::State& s) { layoutInto(s, 200000, layout::Frame::Reinforced); }
void BM_Hall200x150ReinforcedAutoReused(benchmark::State& s) {
    layoutInto(s, 200000, layout::Frame::Reinforced, 150000);
}
// A hall that is not square: Auto lays the frame both ways and keeps one; beside it one given way.
void BM_Hall200x150ReinforcedAuto(benchmark::State& s) { layoutOf(s, 200000, layout::Frame::Reinforced, 150000); }
void BM_Hall200x150ReinforcedGiven(benchmark::State& s) {
    layoutOf(s, 200000, layout::Frame::Reinforced, 150000, layout::MainsDirection::AlongLength);
}
void BM_Hall200x150ReinforcedAutoOutline(benchmark::State& s) {
    outlineLayoutOf(s, layout::rectangleOutline({200000, 150000}), layout::Frame::Reinforced);
}
// Growth with the number of pieces: 50, 100 and 200 m squares.
void BM_SquareReinforced(benchmark::State& s) { layoutOf(s, static_cast<int>(s.range(0)), layout::Frame::Reinforced); }

}  // namespace

BENCHMARK(BM_Room10x10Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Room10x10Reinforced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hall200x200Standard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x200StandardOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x200Reinforced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x200ReinforcedOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_L20x15Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_L20x15Reinforced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hall200x200ReinforcedReused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x150ReinforcedAutoReused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x150ReinforcedAuto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x150ReinforcedAutoOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hall200x150ReinforcedGiven)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SquareReinforced)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
