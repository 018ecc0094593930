// The x87 80-bit arithmetic (64-bit precision control, round to nearest even, every exception
// masked) in integer code. Results must equal the hardware's bit for bit, so each operation
// computes the exact result with enough extra bits, then rounds once in roundPack.

#include <bit>
#include <cstring>
#include <utility>

#include "scheme/extended.h"

namespace scheme {

namespace {

// The WebAssembly build's library (libc++ 13) has no std::bit_cast; the compiler's builtin is the
// same operation.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

constexpr int kBias = 16383;
constexpr int kMaxExp = 0x7FFF;
constexpr std::uint64_t kIntBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kHalf = kIntBit;  // half a unit of the kept bits, seen from the low word

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;  // a compiler extension, used where present
#endif

// A 128-bit unsigned value as two words.
struct Wide {
    std::uint64_t hi;
    std::uint64_t lo;
};

Wide multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    const Uint128 p = static_cast<Uint128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFFu)};
#endif
}

// (hi·2^64 + lo) / d for hi < d, so that the quotient fits in one word.
std::pair<std::uint64_t, std::uint64_t> divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
#if defined(__SIZEOF_INT128__)
    const Uint128 n = (static_cast<Uint128>(hi) << 64) | lo;
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
#else
    std::uint64_t q = 0;
    for (int i = 0; i < 64; ++i) {
        const bool carry = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        q <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            q |= 1;
        }
    }
    return {q, hi};
#endif
}

// Shift right by n, OR-ing every bit shifted out into bit 0 (the sticky bit), which keeps
// exactly what round-to-nearest needs to know about them.
void shiftRightJam(std::uint64_t& hi, std::uint64_t& lo, int n) {
    if (n <= 0) return;
    if (n < 64) {
        const bool sticky = (lo << (64 - n)) != 0;
        lo = (hi << (64 - n)) | (lo >> n) | (sticky ? 1 : 0);
        hi >>= n;
    } else if (n == 64) {
        lo = hi | (lo != 0 ? 1 : 0);
        hi = 0;
    } else if (n < 128) {
        const bool sticky = ((hi << (128 - n)) | lo) != 0;
        lo = (hi >> (n - 64)) | (sticky ? 1 : 0);
        hi = 0;
    } else {
        lo = (hi | lo) != 0 ? 1 : 0;
        hi = 0;
    }
}

void shiftLeft(std::uint64_t& hi, std::uint64_t& lo, int n) {
    if (n <= 0) return;
    if (n < 64) {
        hi = (hi << n) | (lo >> (64 - n));
        lo <<= n;
    } else {
        hi = lo << (n - 64);
        lo = 0;
    }
}

int leadingZeros(std::uint64_t hi, std::uint64_t lo) {
    return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
}

}  // namespace

struct SoftExtended::Kernel {
    enum class Kind { Zero, Finite, Inf, QuietNaN, SignalingNaN, Unsupported };

    // A finite non-zero value as sig·2^(exp − bias − 63) with bit 63 of sig set. exp may be
    // below 1: that is a denormal (or pseudo-denormal) operand, normalised for the arithmetic.
    struct Parts {
        Kind kind;
        bool neg;
        int exp;
        std::uint64_t sig;
    };

    static SoftExtended make(bool neg, int exp, std::uint64_t mant) {
        SoftExtended r;
        r.neg_ = neg;
        r.exp_ = static_cast<std::uint16_t>(exp);
        r.mant_ = mant;
        return r;
    }
    static SoftExtended zero(bool neg) { return make(neg, 0, 0); }
    static SoftExtended infinity(bool neg) { return make(neg, kMaxExp, kIntBit); }
    // The NaN the processor makes for an invalid operation ("real indefinite").
    static SoftExtended indefinite() { return make(true, kMaxExp, kIntBit | kQuietBit); }
    static SoftExtended quiet(const SoftExtended& x) { return make(x.neg_, x.exp_, x.mant_ | kQuietBit); }

    static Kind kindOf(const SoftExtended& x) {
        if (x.exp_ == kMaxExp) {
            if ((x.mant_ & kIntBit) == 0) return Kind::Unsupported;  // pseudo-infinity or pseudo-NaN
            if ((x.mant_ << 1) == 0) return Kind::Inf;
            return (x.mant_ & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignalingNaN;
        }
        if (x.exp_ == 0) return x.mant_ == 0 ? Kind::Zero : Kind::Finite;
        return (x.mant_ & kIntBit) != 0 ? Kind::Finite : Kind::Unsupported;  // unnormal
    }
    static bool isNaNKind(Kind k) { return k == Kind::QuietNaN || k == Kind::SignalingNaN || k == Kind::Unsupported; }

    static Parts unpack(const SoftExtended& x) {
        Parts p{kindOf(x), x.neg_, 0, 0};
        if (p.kind != Kind::Finite) return p;
        if (x.exp_ == 0) {
            const int s = std::countl_zero(x.mant_);
            p.sig = x.mant_ << s;
            p.exp = 1 - s;
        } else {
            p.sig = x.mant_;
            p.exp = x.exp_;
        }
        return p;
    }

    // The value (hi·2^64 + lo)·2^(exp − bias − 127), hi normalised, rounded once to the format:
    // denormalised first when below the normal range (gradual underflow), infinity above it.
    static SoftExtended roundPack(bool neg, int exp, std::uint64_t hi, std::uint64_t lo) {
        if (exp <= 0) {
            shiftRightJam(hi, lo, 1 - exp);
            exp = 0;
        }
        if (lo > kHalf || (lo == kHalf && (hi & 1) != 0)) {
            ++hi;
            if (hi == 0) {
                hi = kIntBit;
                ++exp;
            } else if (exp == 0 && (hi & kIntBit) != 0) {
                exp = 1;  // a denormal rounded up to the smallest normal
            }
        }
        if (exp >= kMaxExp) return infinity(neg);
        return make(neg, exp, hi);
    }

    // NaN operands: an unsupported encoding is an invalid operation; otherwise a NaN
    // propagates, quietened, with the processor's choice between two NaNs.
    static bool propagateNaN(const SoftExtended& a, Kind ka, const SoftExtended& b, Kind kb, SoftExtended& result) {
        if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
            result = indefinite();
            return true;
        }
        const bool nanA = isNaNKind(ka), nanB = isNaNKind(kb);
        if (!nanA && !nanB) return false;
        if (nanA && nanB) {
            if (ka != kb) {
                result = quiet(ka == Kind::QuietNaN ? a : b);
            } else {
                const std::uint64_t ma = a.mant_ | kQuietBit, mb = b.mant_ | kQuietBit;
                result = quiet(ma > mb || (ma == mb && !a.neg_) ? a : b);
            }
        } else {
            result = quiet(nanA ? a : b);
        }
        return true;
    }

    static SoftExtended add(const SoftExtended& a, const SoftExtended& b, bool subtract) {
        const Kind ka = kindOf(a), kb = kindOf(b);
        SoftExtended nan;
        if (propagateNaN(a, ka, b, kb, nan)) return nan;
        const bool negA = a.neg_;
        const bool negB = b.neg_ != subtract;
        if (ka == Kind::Inf) {
            if (kb == Kind::Inf && negA != negB) return indefinite();
            return infinity(negA);
        }
        if (kb == Kind::Inf) return infinity(negB);
        if (ka == Kind::Zero && kb == Kind::Zero) return zero(negA && negB);

        Parts pa = unpack(a), pb = unpack(b);
        pb.neg = negB;
        if (ka == Kind::Zero) return roundPack(pb.neg, pb.exp, pb.sig, 0);
        if (kb == Kind::Zero) return roundPack(pa.neg, pa.exp, pa.sig, 0);
        if (pa.exp < pb.exp || (pa.exp == pb.exp && pa.sig < pb.sig)) std::swap(pa, pb);

        std::uint64_t hi = pa.sig, lo = 0;
        std::uint64_t bHi = pb.sig, bLo = 0;
        shiftRightJam(bHi, bLo, pa.exp - pb.exp);
        int exp = pa.exp;
        if (pa.neg == pb.neg) {
            const std::uint64_t sumLo = lo + bLo;
            const std::uint64_t carryLo = sumLo < lo ? 1 : 0;
            std::uint64_t sumHi = hi + bHi;
            bool carry = sumHi < hi;
            sumHi += carryLo;
            carry = carry || (carryLo != 0 && sumHi == 0);
            hi = sumHi;
            lo = sumLo;
            if (carry) {
                shiftRightJam(hi, lo, 1);
                hi |= kIntBit;
                ++exp;
            }
        } else {
            // |a| ≥ |b|, so the difference is not negative.
            const std::uint64_t borrow = lo < bLo ? 1 : 0;
            lo -= bLo;
            hi = hi - bHi - borrow;
            if (hi == 0 && lo == 0) return zero(false);  // x − x is +0 when rounding to nearest
            const int s = leadingZeros(hi, lo);
            shiftLeft(hi, lo, s);
            exp -= s;
        }
        return roundPack(pa.neg, exp, hi, lo);
    }

    static SoftExtended multiply(const SoftExtended& a, const SoftExtended& b) {
        const Kind ka = kindOf(a), kb = kindOf(b);
        SoftExtended nan;
        if (propagateNaN(a, ka, b, kb, nan)) return nan;
        const bool neg = a.neg_ != b.neg_;
        if (ka == Kind::Inf || kb == Kind::Inf) {
            if (ka == Kind::Zero || kb == Kind::Zero) return indefinite();
            return infinity(neg);
        }
        if (ka == Kind::Zero || kb == Kind::Zero) return zero(neg);
        const Parts pa = unpack(a), pb = unpack(b);
        Wide p = scheme::multiply(pa.sig, pb.sig);
        int exp = pa.exp + pb.exp - kBias + 1;
        if ((p.hi & kIntBit) == 0) {
            shiftLeft(p.hi, p.lo, 1);
            --exp;
        }
        return roundPack(neg, exp, p.hi, p.lo);
    }

    static SoftExtended divide(const SoftExtended& a, const SoftExtended& b) {
        const Kind ka = kindOf(a), kb = kindOf(b);
        SoftExtended nan;
        if (propagateNaN(a, ka, b, kb, nan)) return nan;
        const bool neg = a.neg_ != b.neg_;
        if (ka == Kind::Inf) return kb == Kind::Inf ? indefinite() : infinity(neg);
        if (kb == Kind::Inf) return zero(neg);
        if (kb == Kind::Zero) return ka == Kind::Zero ? indefinite() : infinity(neg);
        if (ka == Kind::Zero) return zero(neg);
        const Parts pa = unpack(a), pb = unpack(b);
        // Long division of sigA·2^128 by sigB, one word at a time: 129 quotient bits at most,
        // plus the remainder as the sticky bit.
        const bool high = pa.sig >= pb.sig;
        const std::uint64_t r0 = high ? pa.sig - pb.sig : pa.sig;
        const auto [q1, r1] = scheme::divide(r0, 0, pb.sig);
        const auto [q2, r2] = scheme::divide(r1, 0, pb.sig);
        const std::uint64_t sticky = r2 != 0 ? 1 : 0;
        if (high) {
            const std::uint64_t hi = kIntBit | (q1 >> 1);
            const std::uint64_t lo = (q1 << 63) | (q2 >> 1) | (q2 & 1) | sticky;
            return roundPack(neg, pa.exp - pb.exp + kBias, hi, lo);
        }
        return roundPack(neg, pa.exp - pb.exp + kBias - 1, q1, q2 | sticky);
    }

    // Magnitude order of two values that are not NaN: zero lowest, infinity highest.
    static int compareMagnitude(const SoftExtended& a, const SoftExtended& b) {
        const Parts pa = unpack(a), pb = unpack(b);
        auto rank = [](const Parts& p) { return p.kind == Kind::Zero ? 0 : p.kind == Kind::Inf ? 2 : 1; };
        if (rank(pa) != rank(pb)) return rank(pa) < rank(pb) ? -1 : 1;
        if (pa.kind != Kind::Finite) return 0;
        if (pa.exp != pb.exp) return pa.exp < pb.exp ? -1 : 1;
        if (pa.sig != pb.sig) return pa.sig < pb.sig ? -1 : 1;
        return 0;
    }

    // −1, 0, 1, or 2 when unordered.
    static int compare(const SoftExtended& a, const SoftExtended& b) {
        const Kind ka = kindOf(a), kb = kindOf(b);
        if (isNaNKind(ka) || isNaNKind(kb)) return 2;
        if (ka == Kind::Zero && kb == Kind::Zero) return 0;
        const bool negA = a.neg_ && ka != Kind::Zero;
        const bool negB = b.neg_ && kb != Kind::Zero;
        if (negA != negB) return negA ? -1 : 1;
        const int m = compareMagnitude(a, b);
        return negA ? -m : m;
    }
};

SoftExtended SoftExtended::fromDouble(double d) {
    const auto bits = bitCast<std::uint64_t>(d);
    const bool neg = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t f = bits & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7FF) {
        if (f == 0) return Kernel::infinity(neg);
        return Kernel::make(neg, kMaxExp, kIntBit | kQuietBit | (f << 11));  // loading quietens
    }
    if (e == 0) {
        if (f == 0) return Kernel::zero(neg);
        const int s = std::countl_zero(f);  // a double denormal is normal here
        return Kernel::make(neg, kBias + 63 - 1074 - s, f << s);
    }
    return Kernel::make(neg, e + kBias - 1023, kIntBit | (f << 11));
}

SoftExtended SoftExtended::fromInt(std::int64_t i) {
    if (i == 0) return SoftExtended();
    const bool neg = i < 0;
    const std::uint64_t u = neg ? ~static_cast<std::uint64_t>(i) + 1 : static_cast<std::uint64_t>(i);
    const int s = std::countl_zero(u);
    return Kernel::make(neg, kBias + 63 - s, u << s);
}

SoftExtended SoftExtended::fromBits(const ExtendedBits& b) {
    SoftExtended r;
    for (int i = 7; i >= 0; --i) r.mant_ = (r.mant_ << 8) | b[static_cast<std::size_t>(i)];
    const unsigned se = b[8] | (static_cast<unsigned>(b[9]) << 8);
    r.exp_ = static_cast<std::uint16_t>(se & 0x7FFF);
    r.neg_ = (se & 0x8000) != 0;
    return r;
}

ExtendedBits SoftExtended::bits() const {
    ExtendedBits b{};
    for (std::size_t i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(mant_ >> (8 * i));
    const unsigned se = exp_ | (neg_ ? 0x8000u : 0u);
    b[8] = static_cast<std::uint8_t>(se);
    b[9] = static_cast<std::uint8_t>(se >> 8);
    return b;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) { return SoftExtended::Kernel::add(a, b, false); }
SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return SoftExtended::Kernel::add(a, b, true); }
SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) { return SoftExtended::Kernel::multiply(a, b); }
SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) { return SoftExtended::Kernel::divide(a, b); }

SoftExtended SoftExtended::operator-() const {
    SoftExtended r = *this;
    r.neg_ = !r.neg_;
    return r;
}

bool operator<(const SoftExtended& a, const SoftExtended& b) { return SoftExtended::Kernel::compare(a, b) == -1; }
bool operator>=(const SoftExtended& a, const SoftExtended& b) {
    const int c = SoftExtended::Kernel::compare(a, b);
    return c == 0 || c == 1;
}
bool operator==(const SoftExtended& a, const SoftExtended& b) { return SoftExtended::Kernel::compare(a, b) == 0; }

double SoftExtended::toDouble() const {
    using Kind = Kernel::Kind;
    const Kernel::Parts p = Kernel::unpack(*this);
    const std::uint64_t sign = neg_ ? kIntBit : 0;
    switch (p.kind) {
    case Kind::Zero: return bitCast<double>(sign);
    case Kind::Inf: return bitCast<double>(sign | (std::uint64_t{0x7FF} << 52));
    case Kind::QuietNaN:
    case Kind::SignalingNaN:  // stored quietened, the significand cut to its top bits
        return bitCast<double>(sign | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
                                     ((mant_ & ~kIntBit) >> 11));
    case Kind::Unsupported: return bitCast<double>(std::uint64_t{0xFFF8} << 48);
    case Kind::Finite: break;
    }
    const int e = p.exp - kBias + 1023;  // the double's biased exponent
    if (e >= 0x7FF) return bitCast<double>(sign | (std::uint64_t{0x7FF} << 52));
    std::uint64_t q;
    if (e >= 1) {
        q = p.sig >> 11;
        const std::uint64_t rem = p.sig & 0x7FF;
        if (rem > 0x400 || (rem == 0x400 && (q & 1) != 0)) ++q;
        // q holds the implicit bit, so a carry out of the fraction raises the exponent, and
        // past the largest exponent it gives exactly the bits of infinity.
        return bitCast<double>(sign | ((static_cast<std::uint64_t>(e - 1) << 52) + q));
    }
    // A double denormal: round once at its coarser position; rounding up to 2^52 is the
    // smallest normal, which the same bits express.
    const int s = 12 - e;
    if (s > 64) {
        q = 0;
    } else if (s == 64) {
        q = p.sig > kIntBit ? 1 : 0;  // exactly half rounds to the even 0
    } else {
        q = p.sig >> s;
        const std::uint64_t rem = p.sig & ((std::uint64_t{1} << s) - 1);
        const std::uint64_t half = std::uint64_t{1} << (s - 1);
        if (rem > half || (rem == half && (q & 1) != 0)) ++q;
    }
    return bitCast<double>(sign | q);
}

std::int64_t SoftExtended::roundToInt64() const {
    constexpr std::int64_t kIndefinite = INT64_MIN;  // what the processor stores when out of range
    const Kernel::Parts p = Kernel::unpack(*this);
    if (p.kind == Kernel::Kind::Zero) return 0;
    if (p.kind != Kernel::Kind::Finite) return kIndefinite;
    const int e = p.exp - kBias;  // the value is sig·2^(e − 63)
    if (e > 63) return kIndefinite;
    if (e < -1) return 0;  // below one half
    std::uint64_t q;
    const int s = 63 - e;
    if (s == 0) {
        q = p.sig;
    } else if (s == 64) {
        q = p.sig > kIntBit ? 1 : 0;
    } else {
        q = p.sig >> s;
        const std::uint64_t rem = p.sig & ((std::uint64_t{1} << s) - 1);
        const std::uint64_t half = std::uint64_t{1} << (s - 1);
        if (rem > half || (rem == half && (q & 1) != 0)) ++q;
    }
    if (q > (p.neg ? kIntBit : kIntBit - 1)) return kIndefinite;
    return p.neg ? static_cast<std::int64_t>(~q + 1) : static_cast<std::int64_t>(q);
}

SoftExtended SoftExtended::abs() const {
    SoftExtended r = *this;
    r.neg_ = false;
    return r;
}

bool SoftExtended::isZero() const { return exp_ == 0 && mant_ == 0; }

bool SoftExtended::isFinite() const {
    const Kernel::Kind k = Kernel::kindOf(*this);
    return k == Kernel::Kind::Zero || k == Kernel::Kind::Finite;
}

bool SoftExtended::isNaN() const { return Kernel::isNaNKind(Kernel::kindOf(*this)); }

}  // namespace scheme
