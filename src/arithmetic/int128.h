// A signed 128-bit integer in two 64-bit limbs, standard C++ only (any compiler, no __int128).
// Two's complement; +, − and × wrap modulo 2^128 like unsigned arithmetic, so they are exact
// for every result in [−2^127, 2^127), which is far beyond what the pages compute (|x| ≤ 2^96).
//   Int128(INT32_MIN) * INT32_MIN * INT32_MIN -> −(2^93)      -Int128(5) -> −5
//   Int128(INT64_MAX) + 1 -> 2^63 (high() 0, low() 2^63)      Int128(-1) -> high() −1, low() 2^64−1
//   Int128(2) < Int128(3)                                     Int128::fromLimbs(1, 0) -> 2^64
#pragma once

#include <cstdint>

namespace quorvel {

class Int128 {
public:
    constexpr Int128() = default;
    // Implicit, as between built-in integers: Int128(a) * b with an int32 b.
    constexpr Int128(std::int64_t value)
        : low_(static_cast<std::uint64_t>(value)), high_(value < 0 ? ~std::uint64_t{0} : 0) {}

    // The value high · 2^64 + low.
    static constexpr Int128 fromLimbs(std::int64_t high, std::uint64_t low) {
        return fromBits(static_cast<std::uint64_t>(high), low);
    }
    constexpr std::int64_t high() const { return static_cast<std::int64_t>(high_); }
    constexpr std::uint64_t low() const { return low_; }

    friend constexpr Int128 operator+(Int128 a, Int128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return fromBits(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr Int128 operator-(Int128 a) { return Int128{} - a; }
    friend constexpr Int128 operator-(Int128 a, Int128 b) {
        return fromBits(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr Int128 operator*(Int128 a, Int128 b) {
        // The full 128-bit product of the low limbs, from four 32 × 32-bit products.
        const std::uint64_t a0 = a.low_ & 0xFFFFFFFFu, a1 = a.low_ >> 32;
        const std::uint64_t b0 = b.low_ & 0xFFFFFFFFu, b1 = b.low_ >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        const std::uint64_t low = (middle << 32) | (p00 & 0xFFFFFFFFu);
        const std::uint64_t carry = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
        // The limbs' cross products only reach the high limb; what lies beyond 2^128 drops.
        return fromBits(carry + a.high_ * b.low_ + a.low_ * b.high_, low);
    }

    friend constexpr bool operator==(Int128 a, Int128 b) {
        return a.low_ == b.low_ && a.high_ == b.high_;
    }
    friend constexpr bool operator!=(Int128 a, Int128 b) { return !(a == b); }
    friend constexpr bool operator<(Int128 a, Int128 b) {
        return a.high_ != b.high_ ? a.high() < b.high() : a.low_ < b.low_;
    }
    friend constexpr bool operator>(Int128 a, Int128 b) { return b < a; }
    friend constexpr bool operator<=(Int128 a, Int128 b) { return !(b < a); }
    friend constexpr bool operator>=(Int128 a, Int128 b) { return !(a < b); }

private:
    static constexpr Int128 fromBits(std::uint64_t high, std::uint64_t low) {
        Int128 result;
        result.low_ = low;
        result.high_ = high;
        return result;
    }

    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

} // namespace quorvel
