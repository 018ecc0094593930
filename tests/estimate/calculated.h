#pragma once
// A calculator on in-memory controls after typing the sides and pressing "Расчёт!", and the
// layout of a room as the estimate would compute it: the fixtures of the estimate's and the
// plan's tests.

#include <string>
#include <string_view>

#include "calculator/calculator_form.h"
#include "estimate/estimate.h"
#include "layout/layout.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"

namespace estimate::testing {

struct Calculated {
    scheme::MemorySoundService sounds;
    scheme::MemoryMessageBoxService boxes;
    scheme::MemoryEventLoop loop;
    scheme::MemoryHintRegistry hints;
    calculator::Platform platform{sounds, boxes, loop, hints, {}};
    calculator::CalculatorForm form{platform};

    // distance: the distance list's item (1: near).
    Calculated(const std::string& length, const std::string& width, int distance = 1) {
        form.start();
        loop.runPending();
        type("LengthEdit", length);
        type("WidthEdit", width);
        form.combo("DistanceCombo").memoryControl().choose(distance);
        loop.runPending();
        form.button("CalculateButton").click();
        loop.runPending();
    }
    void type(std::string_view field, const std::string& text) {
        auto& control = form.edit(field).memoryControl();
        control.selectAll();
        control.paste(scheme::utf8ToCp1251(text));
    }
    Estimate estimate(const layout::Settings& settings = {}, WithLayout with = WithLayout::Yes) {
        return makeEstimate(form, settings, {2026, 12, 16}, with);
    }
};

// The layout of a length × width mm room, near a base ceiling.
inline layout::Layout layoutOf(int length, int width, layout::Settings settings = {}) {
    layout::Input input;
    input.room = {length, width};
    input.distance = layout::Distance::Near;
    input.settings = settings;
    return layout::computeLayout(input);
}

}  // namespace estimate::testing
