// A fixed number of presses, or of baseline runs, for counting instructions:
//   valgrind --tool=callgrind --toggle-collect='bench::runPresses*' ceilcalc_count_network press 2000
// The toggled function holds only the loop, so its inclusive count / N is the cost of one.

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "network_cases.h"

namespace bench {

[[gnu::noinline]] void runPresses(Started& s, long n) {
    auto& button = s.form.button("CalculateButton");
    for (long i = 0; i < n; ++i) {
        button.click();
        s.sounds.played.clear();
    }
}

[[gnu::noinline]] void runBaseline(BaselinePress& baseline, long n) {
    for (long i = 0; i < n; ++i) {
        baseline.run();
        asm volatile("" : : "r"(baseline.out.data()) : "memory");
    }
}

}  // namespace bench

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "press") != 0 && std::strcmp(argv[1], "baseline") != 0)) {
        std::cerr << "usage: ceilcalc_count_network press|baseline N\n";
        return 2;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    if (std::strcmp(argv[1], "press") == 0) {
        bench::Started s;
        bench::runPresses(s, n);
        std::cout << s.form.label("AreaValue").text() << '\n';
    } else {
        bench::BaselinePress baseline;
        bench::runBaseline(baseline, n);
        std::cout << baseline.out[0] << '\n';
    }
    return 0;
}
