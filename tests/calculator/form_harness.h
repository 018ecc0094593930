#pragma once
// A started calculator on in-memory controls and services, driven like a user would.

#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_form.h"
#include "estimate/catalogue.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"

namespace calculator::testing {

struct Harness {
    Harness() : form(platform) {}

    void start() { form.start(); }
    // Replaces a field's whole text in one paste, as a user would.
    void paste(std::string_view field, std::string_view utf8) {
        auto& control = form.edit(field).memoryControl();
        control.selectAll();
        control.paste(scheme::utf8ToCp1251(utf8));
    }
    void type(std::string_view field, std::string_view keys) { form.edit(field).memoryControl().typeText(keys); }
    void press() { form.button("CalculateButton").click(); }
    void clickRadio(std::string_view name) { form.radio(name).memoryControl().click(); }
    // Picks a list item and lets the event loop deliver the change.
    void choose(std::string_view combo, int index) {
        form.combo(combo).memoryControl().choose(index);
        loop.runPending();
    }
    std::string label(std::string_view name) const { return scheme::cp1251ToUtf8(form.label(name).text()); }
    std::string field(std::string_view name) const { return scheme::cp1251ToUtf8(form.edit(name).text()); }
    std::vector<std::string> quantities() const {
        std::vector<std::string> out;
        for (const estimate::Material& row : estimate::catalogue()) out.push_back(label(row.quantityLabel));
        return out;
    }
    std::vector<std::string> norms() const {
        std::vector<std::string> out;
        for (const estimate::Material& row : estimate::catalogue()) out.push_back(field(row.normField));
        return out;
    }

    scheme::MemorySoundService sounds;
    scheme::MemoryMessageBoxService boxes;
    scheme::MemoryEventLoop loop;
    scheme::MemoryHintRegistry hints;
    Platform platform{sounds, boxes, loop, hints, "info"};
    CalculatorForm form;
};

// Started, with the short distance chosen so the anchor norm is 1.4, as the examples assume.
struct ExampleHarness : Harness {
    ExampleHarness() {
        start();
        choose("DistanceCombo", 1);
        sounds.played.clear();
    }
};

}  // namespace calculator::testing
