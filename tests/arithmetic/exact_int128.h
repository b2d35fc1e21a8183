// The compiler's own 128-bit integers (GCC and Clang), the reference the program's two-limb
// Int128 is checked against, and the exact conversions between the two.
#pragma once

#include "arithmetic/int128.h"

#include <QMetaType>

#include <bit>
#include <cstdint>
#include <limits>

__extension__ typedef __int128 Exact;
__extension__ typedef unsigned __int128 ExactUnsigned;

// An exact value in a test's data column: QTest::addColumn<Wide>("value") << Wide{pow2(93)}.
struct Wide {
    Exact value;
};
Q_DECLARE_METATYPE(Wide)

inline Exact toExact(quorvel::Int128 value) {
    return static_cast<Exact>(
        (static_cast<ExactUnsigned>(static_cast<std::uint64_t>(value.high())) << 64) | value.low());
}

inline quorvel::Int128 fromExact(Exact value) {
    const auto bits = static_cast<ExactUnsigned>(value);
    return quorvel::Int128::fromLimbs(
        static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 64)),
        static_cast<std::uint64_t>(bits));
}

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// Doubles compared bit for bit, so that -0 differs from +0: sameBits(0.0, -0.0) is false.
inline bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The value of those bits, wrapped as two's complement: wrapped(ExactUnsigned{1} << 127) is
// the smallest value.
inline Exact wrapped(ExactUnsigned bits) {
    return static_cast<Exact>(bits);
}

// 2^n, for n from 0 to 127 (2^127 wraps to the smallest value).
inline Exact pow2(int n) {
    return wrapped(ExactUnsigned{1} << n);
}
