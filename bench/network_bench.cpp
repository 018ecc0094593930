// A press of the calculate button through the whole network (12 reads, 12 writes, the sound
// request) and a keystroke in the length field, beside a baseline that computes the same
// twelve texts by calling the conversions directly.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "calculator/calculator_form.h"
#include "scheme/extended.h"
#include "scheme/memory_services.h"
#include "scheme/number_text.h"

namespace {

struct Started {
    Started() : form(platform) {
        form.start();
        form.combo("DistanceCombo").memoryControl().choose(1);
        loop.runPending();
        paste("LengthEdit", "4.2");
        paste("WidthEdit", "3.6");
    }
    void paste(std::string_view field, const std::string& text) {
        auto& c = form.edit(field).memoryControl();
        c.selectAll();
        c.paste(text);
    }
    scheme::MemorySoundService sounds;
    scheme::MemoryMessageBoxService boxes;
    scheme::MemoryEventLoop loop;
    scheme::MemoryHintRegistry hints;
    calculator::Platform platform{sounds, boxes, loop, hints, {}};
    calculator::CalculatorForm form;
};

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
    using scheme::Extended;
    const std::array<std::string, 10> norms = {"0.34", "1.0", "0.34", "0.2", "1.7", "0.7", "23", "17", "1.4", "2.1"};
    const std::string length = "4.2", width = "3.6";
    constexpr std::array<bool, 10> perimeterRow = {false, false, true, false, false, false, false, false, false, true};
    constexpr std::array<bool, 10> addsRounding = {true, true, true, true, true, true, false, false, true, false};
    std::array<std::string, 12> out;
    for (auto _ : state) {
        auto read = [](const std::string& t) {
            return scheme::passesNumberCheck(t) ? scheme::parseReal(t) : 0.0;
        };
        const double w = read(width), l = read(length);
        const double area = (Extended::fromDouble(w) * Extended::fromDouble(l)).toDouble();
        const double sum = (Extended::fromDouble(l) + Extended::fromDouble(w)).toDouble();
        const double perimeter = (Extended::fromDouble(2.0) * Extended::fromDouble(sum)).toDouble();
        out[0] = scheme::formatReal(area);
        out[1] = scheme::formatReal(perimeter);
        for (std::size_t i = 0; i < norms.size(); ++i) {
            double x = (Extended::fromDouble(read(norms[i])) *
                        Extended::fromDouble(perimeterRow[i] ? perimeter : area)).toDouble();
            if (addsRounding[i]) x = (Extended::fromDouble(x) + Extended::fromDouble(0.4)).toDouble();
            out[2 + i] = scheme::formatInteger(scheme::roundToInt32(x));
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_BaselinePress);

}  // namespace
