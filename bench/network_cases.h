/*
 * Sets up the two sides of one comparison: a calculator form ready for its button to be clicked,
 * and a plain calculation of the same results. Started builds the form on in-memory services and
 * fills its fields through their controls. BaselinePress parses its own texts, multiplies and
 * formats on every run, leaving the results in out.
 */
#pragma once
// What the network benchmark and the instruction-count driver share: a started form with
// 4.2 x 3.6 typed in, and the twelve output texts computed by the conversions alone.

#include <array>
#include <string>
#include <string_view>

#include "calculator/calculator_form.h"
#include "scheme/extended.h"
#include "scheme/memory_services.h"
#include "scheme/number_text.h"

namespace bench {

// Members are built in the order declared, so the services must stay above platform, and platform
// above form.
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
        // With everything selected, the paste replaces what the field held instead of adding to
        // it.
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

// The same twelve output texts straight from the conversions, with no elements or links.
class BaselinePress {
public:
    // Each result is narrowed to double before the next step uses it: 4.2 x 3.6 gives the area
    // 15.12, and the sum 7.8 is doubled to the perimeter 15.6.
    void run() {
        using scheme::Extended;
        // A text that fails the check counts as 0 and is not parsed.
        auto read = [](const std::string& t) { return scheme::passesNumberCheck(t) ? scheme::parseReal(t) : 0.0; };
        const double w = read(width_), l = read(length_);
        const double area = (Extended::fromDouble(w) * Extended::fromDouble(l)).toDouble();
        const double sum = (Extended::fromDouble(l) + Extended::fromDouble(w)).toDouble();
        const double perimeter = (Extended::fromDouble(2.0) * Extended::fromDouble(sum)).toDouble();
        out[0] = scheme::formatReal(area);
        out[1] = scheme::formatReal(perimeter);
        for (std::size_t i = 0; i < norms_.size(); ++i) {
            double x =
                (Extended::fromDouble(read(norms_[i])) * Extended::fromDouble(kPerimeterRow[i] ? perimeter : area))
                    .toDouble();
            // The first norm gives 0.34 x 15.12 = 5.1408, then 5.5408 with the 0.4 added; the last
            // gives 2.1 x 15.6 = 32.76 and is rounded as it is.
            if (kAddsRounding[i]) x = (Extended::fromDouble(x) + Extended::fromDouble(0.4)).toDouble();
            out[2 + i] = scheme::formatInteger(scheme::roundToInt32(x));
        }
    }
    std::array<std::string, 12> out;

private:
    // This table, kAddsRounding and norms_ share one index, so a row must be moved or added in all
    // three.
    static constexpr std::array<bool, 10> kPerimeterRow = {false, false, true,  false, false,
                                                           false, false, false, false, true};
    static constexpr std::array<bool, 10> kAddsRounding = {true, true,  true,  true, true,
                                                           true, false, false, true, false};
    // Kept as text so that each run pays for checking and parsing them, as it does for the two
    // sizes.
    const std::array<std::string, 10> norms_ = {"0.34", "1.0", "0.34", "0.2", "1.7", "0.7", "23", "17", "1.4", "2.1"};
    const std::string length_ = "4.2", width_ = "3.6";
};

}  // namespace bench
