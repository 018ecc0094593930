// The text conversions and the number check, on the arithmetic the program uses and on the
// software one (what a build without an x87 long double pays).

#include <benchmark/benchmark.h>

#include <string_view>

#include "scheme/extended.h"
#include "scheme/number_text.h"

namespace {

using namespace scheme;

// Times reading a number from text, writing one as text and checking a text, each on three sample
// inputs. The benchmark's argument is an index into one of these arrays; the input is picked and
// set as the label before the timed loop starts. The arithmetic is a template parameter, so the
// same body runs with Extended and with SoftExtended and the two times can be compared.
constexpr std::string_view kTexts[] = {"0.34", "4.2", "1.5e-3"};
const double kValues[] = {13.53, 20.0, 1.0 / 3};

template <class X>
void parseRealBench(benchmark::State& state) {
    const std::string_view text = kTexts[state.range(0)];
    state.SetLabel(std::string(text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseRealWith<X>(text));
    }
}

template <class X>
void formatRealBench(benchmark::State& state) {
    const double x = kValues[state.range(0)];
    state.SetLabel(formatRealWith<X>(x));
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatRealWith<X>(x));
    }
}

void numberCheckBench(benchmark::State& state) {
    const std::string_view text = kTexts[state.range(0)];
    state.SetLabel(std::string(text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(passesNumberCheck(text));
    }
}

}  // namespace

// DenseRange includes both ends, so the indexes 0, 1 and 2 must match the arrays' three entries.
BENCHMARK(parseRealBench<Extended>)->Name("ParseReal/Extended")->DenseRange(0, 2);
BENCHMARK(parseRealBench<SoftExtended>)->Name("ParseReal/Soft")->DenseRange(0, 2);
BENCHMARK(formatRealBench<Extended>)->Name("FormatReal/Extended")->DenseRange(0, 2);
BENCHMARK(formatRealBench<SoftExtended>)->Name("FormatReal/Soft")->DenseRange(0, 2);
BENCHMARK(numberCheckBench)->Name("NumberCheck")->DenseRange(0, 2);
