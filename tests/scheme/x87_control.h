#pragma once
// Sets the x87 control word the way a foreign library could, and puts the original back when
// the scope ends. Only where the hardware arithmetic is the x87 unit's and the compiler speaks
// GCC's inline assembly.

#include <cstdint>

#include "scheme/extended.h"

#if defined(CEILCALC_HAVE_HARD_EXTENDED) && (defined(__GNUC__) || defined(__clang__))
#define CEILCALC_TEST_X87_CONTROL 1

namespace scheme::testing {

inline std::uint16_t x87ControlWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void setX87ControlWord(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

// Precision control 10 (53-bit significand), as Windows sets it for its threads.
inline constexpr std::uint16_t kDoublePrecision = 0x0200;
// Precision control 00 (24-bit significand) and rounding control 10 (towards +infinity).
inline constexpr std::uint16_t kSinglePrecisionUpward = 0x0800;

class LoweredX87 {
public:
    // Replaces the precision and rounding fields with `fields`.
    explicit LoweredX87(std::uint16_t fields) : saved_(x87ControlWord()) {
        setX87ControlWord(static_cast<std::uint16_t>((saved_ & ~0x0F00) | fields));
    }
    ~LoweredX87() { setX87ControlWord(saved_); }
    LoweredX87(const LoweredX87&) = delete;
    LoweredX87& operator=(const LoweredX87&) = delete;

private:
    std::uint16_t saved_;
};

}  // namespace scheme::testing

#endif
