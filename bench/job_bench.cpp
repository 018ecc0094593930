// A ten-room flat as a job: every room's norms (a calculator each) and layout, then the totals
// with both profiles packed over all rooms; and the totals alone, as the window redoes them
// after one room changed.

#include <benchmark/benchmark.h>

#include "estimate/room.h"

namespace {

estimate::RoomInput rectangle(const char* name, const char* length, const char* width) {
    estimate::RoomInput room;
    room.name = name;
    room.job.length = length;
    room.job.width = width;
    room.job.base = layout::BaseCeiling::Concrete;
    room.job.distance = layout::Distance::Near;
    return room;
}

estimate::RoomInput corners(const char* name, const char* text) {
    estimate::RoomInput room = rectangle(name, "", "");
    room.shape = estimate::Shape::Corners;
    room.corners = text;
    return room;
}

// Rooms of 2 to 25 m²: an L-shaped living room, a corridor with a bend, the rest rectangles.
estimate::Project flat() {
    estimate::Project p;
    p.name = "Квартира";
    p.rooms = {
        corners("Гостиная", "0,0 6,0 6,2.5 3.5,2.5 3.5,4.6 0,4.6"),  // 21.7 m²
        corners("Коридор", "0,0 1.3,0 1.3,4 4.5,4 4.5,5.2 0,5.2"),   // 9 m²
        rectangle("Кухня", "3,2", "2,8"),
        rectangle("Спальня", "4,5", "3,6"),
        rectangle("Детская", "3,8", "3,1"),
        rectangle("Кабинет", "3", "2,6"),
        rectangle("Ванная", "2,1", "1,7"),
        rectangle("Туалет", "1,6", "1,25"),
        rectangle("Кладовая", "1,5", "1,4"),
        rectangle("Прихожая", "5", "5"),  // 25 m²
    };
    return p;
}

void BM_FlatJobWithLayouts(benchmark::State& state) {
    const estimate::Project p = flat();
    for (auto _ : state) {
        estimate::JobEstimate job = estimate::makeJobEstimate(p, {2026, 12, 16});
        benchmark::DoNotOptimize(job.total);
    }
}

void BM_FlatJobTotalsAlone(benchmark::State& state) {
    estimate::JobEstimate job = estimate::makeJobEstimate(flat(), {2026, 12, 16});
    for (auto _ : state) {
        estimate::totalUp(job);
        benchmark::DoNotOptimize(job.total);
    }
}

void BM_FlatJobNormsOnly(benchmark::State& state) {
    const estimate::Project p = flat();
    for (auto _ : state) {
        estimate::JobEstimate job = estimate::makeJobEstimate(p, {2026, 12, 16}, estimate::WithLayout::No);
        benchmark::DoNotOptimize(job.total);
    }
}

}  // namespace

BENCHMARK(BM_FlatJobWithLayouts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatJobTotalsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatJobNormsOnly)->Unit(benchmark::kMillisecond);
