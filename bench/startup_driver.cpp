// Start-up of the window against its bare baseline: each program is started RUNS times,
// alternating which goes first, on the display the caller gives (DISPLAY, e.g. through
// tests/ui/x_session.sh). A run is timed from just before the process is made to its first
// paint, which the program reports on its standard output (CEILCALC_PRINT_SHOWN_TIME=1) on the
// same monotonic clock; it then closes itself (CEILCALC_QUIT_AFTER_SHOW=1). One untimed run of
// each warms the caches first. Prints every run and the medians, and the ratio of the medians.
//
//   ceilcalc_bench_startup [--runs N] PROGRAM BASELINE
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from the start to the first paint, or a negative value when none was reported.
double timedRun(const char* program) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const long long start = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("CEILCALC_PRINT_SHOWN_TIME", "1", 1);
        setenv("CEILCALC_QUIT_AFTER_SHOW", "1", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::size_t at = out.find("shown ");
    if (child < 0 || at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(std::atoll(out.c_str() + at + 6) - start) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int arg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::atoi(argv[2]);
        arg = 3;
    }
    if (argc - arg != 2 || runs < 1) {
        std::fprintf(stderr, "usage: ceilcalc_bench_startup [--runs N] PROGRAM BASELINE\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "ceilcalc_bench_startup: no DISPLAY (run it under tests/ui/x_session.sh)\n");
        return 2;
    }
    const char* programs[2] = {argv[arg], argv[arg + 1]};
    for (const char* p : programs) {
        if (timedRun(p) < 0) {
            std::fprintf(stderr, "ceilcalc_bench_startup: %s reported no first paint\n", p);
            return 1;
        }
    }
    std::vector<double> times[2];
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = i % 2 ? 1 - k : k;
            const double ms = timedRun(programs[which]);
            if (ms < 0) {
                std::fprintf(stderr, "ceilcalc_bench_startup: %s reported no first paint\n", programs[which]);
                return 1;
            }
            times[which].push_back(ms);
        }
        std::printf("run %2d: %7.1f ms  %7.1f ms\n", i + 1, times[0].back(), times[1].back());
    }
    const double program = median(times[0]), baseline = median(times[1]);
    std::printf("median of %d: %s %.1f ms, %s %.1f ms, ratio %.2f\n", runs, programs[0], program, programs[1], baseline,
                program / baseline);
    return 0;
}
