// The compiler's own 128-bit integers (GCC and Clang), the reference the program's two-limb
// Int128 is checked against, and the exact conversions between the two.
#pragma once

#include "arithmetic/int128.h"

#include <cstdint>

__extension__ typedef __int128 Exact;
__extension__ typedef unsigned __int128 ExactUnsigned;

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
