// The price file reader on arbitrary bytes: it must never fail hard, a fault must name a line
// of the file, and a list it accepts must hold only what a list may hold and read back the same
// after it is written.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "estimate/prices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = estimate::readPriceList(text);
    if (const auto* error = std::get_if<estimate::PriceError>(&read)) {
        std::size_t lines = 1;
        for (char c : text) lines += c == '\n' || c == '\r';
        if (error->line < 0 || static_cast<std::size_t>(error->line) > lines) __builtin_trap();
        if (estimate::priceErrorLine(*error, "f").empty()) __builtin_trap();
        return 0;
    }
    const estimate::PriceList& list = std::get<estimate::PriceList>(read);
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const estimate::PriceEntry& e = list.entries[i];
        if (e.pack < 1 || (e.unit != estimate::SaleUnit::Pack && e.pack != 1)) __builtin_trap();
        if (e.reserveHundredths < 0 || e.reserveHundredths > 10000) __builtin_trap();
        if (e.price && (e.price->kopecks < 0 || e.price->kopecks > estimate::kMaxKopecks)) __builtin_trap();
        bool fits = false;
        for (estimate::SaleUnit u : estimate::saleUnitsOf(i)) fits = fits || u == e.unit;
        if (!fits) __builtin_trap();
    }
    const auto again = estimate::readPriceList(estimate::writePriceList(list));
    if (!std::holds_alternative<estimate::PriceList>(again) || std::get<estimate::PriceList>(again) != list)
        __builtin_trap();
    return 0;
}
