// A sound request as the window makes it, on a machine without a sound server: the time the
// caller is held up (the request is only handed to the sound thread), the round trip until the
// sound thread has dealt with it, and the look-up of a sound's source on its own. The memory
// that the sound service adds (its thread, the audio stack) is reported as a counter.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ui/sound/sound_player.h"
#include "ui/sound/sound_source.h"

namespace {

long residentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atol(line + 6);
    }
    std::fclose(status);
    return kb;
}

// One service for the whole run, as in the window; made at the first use.
ui::QtSoundService& service(long* addedKb = nullptr) {
    static long before = residentKb();
    static auto* s = [] {
        auto* made = new ui::QtSoundService;
        made->play("WAVE3", scheme::PlayMode::Async);  // the first sound of the program
        made->waitUntilHandledForTesting();
        return made;
    }();
    static long added = residentKb() - before;
    if (addedKb) *addedKb = added;
    return *s;
}

void BM_PlayReturns(benchmark::State& state) {
    long addedKb = 0;
    ui::QtSoundService& sounds = service(&addedKb);
    for (auto _ : state) sounds.play("WAVE1", scheme::PlayMode::Async);
    sounds.waitUntilHandledForTesting();
    state.counters["service_rss_kb"] = static_cast<double>(addedKb);
}
BENCHMARK(BM_PlayReturns);

void BM_PlayHandled(benchmark::State& state) {
    ui::QtSoundService& sounds = service();
    for (auto _ : state) {
        sounds.play("WAVE1", scheme::PlayMode::Async);
        sounds.waitUntilHandledForTesting();
    }
}
BENCHMARK(BM_PlayHandled);

void BM_ResolveBuiltin(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    for (auto _ : state) benchmark::DoNotOptimize(ui::resolveSound("WAVE1", dir));
}
BENCHMARK(BM_ResolveBuiltin);

}  // namespace

int main(int argc, char** argv) {
    // No sound server, whatever this machine has: a socket that does not exist.
    ::setenv("PULSE_SERVER", "unix:/nonexistent/ceilcalc-bench", 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
