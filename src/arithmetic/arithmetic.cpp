#include "arithmetic/arithmetic.h"

#include <bit>
#include <cmath>

namespace quorvel {

double ToNearestDouble(Int128 value) {
    const bool negative = value < 0;
    const Int128 magnitude = negative ? -value : value;
    const auto high = static_cast<std::uint64_t>(magnitude.high());
    // The magnitude as top · 2^scale: its leading 64 bits, with every bit below them folded
    // into bit 0 (sticky), which rounds the same way as the whole magnitude would.
    std::uint64_t top = magnitude.low();
    int scale = 0;
    if (high != 0) {
        scale = static_cast<int>(std::bit_width(high));
        top = scale == 64 ? high : (high << (64 - scale)) | (magnitude.low() >> scale);
        const std::uint64_t dropped =
            scale == 64 ? magnitude.low() : magnitude.low() << (64 - scale);
        top |= dropped != 0 ? 1 : 0;
    }
    // Round top to 53 bits in integers, so that the conversion below is exact on any compiler.
    const int excess = static_cast<int>(std::bit_width(top)) - 53;
    if (excess > 0) {
        const std::uint64_t remainder = top & ((std::uint64_t{1} << excess) - 1);
        const std::uint64_t half = std::uint64_t{1} << (excess - 1);
        top >>= excess;
        if (remainder > half || (remainder == half && (top & 1) != 0))
            ++top;
        scale += excess;
    }
    const double result = std::ldexp(static_cast<double>(top), scale);
    return negative ? -result : result;
}

Int128 Determinant3x3(const std::array<std::int32_t, 9>& a) {
    // Each product of two int32 is exact in int64; only the third factor needs 128 bits.
    const auto e = [&a](int i, int j, int k) {
        const auto at = [&a](int n) { return a[static_cast<std::size_t>(n)]; };
        return Int128(std::int64_t{at(i)} * at(j)) * at(k);
    };
    const Int128 positive = e(0, 4, 8) + e(1, 5, 6) + e(2, 3, 7);
    const Int128 negative = e(2, 4, 6) + e(0, 5, 7) + e(1, 3, 8);
    return positive - negative;
}

Int128 Determinant2x2(std::int32_t b11, std::int32_t b12, std::int32_t b21, std::int32_t b22) {
    return static_cast<Int128>(b11) * b22 - static_cast<Int128>(b12) * b21;
}

double RoundedDeterminant3x3(const std::array<std::int32_t, 9>& a) {
    return ToNearestDouble(Determinant3x3(a));
}

double RoundedDeterminant2x2(std::int32_t b11, std::int32_t b12, std::int32_t b21,
                             std::int32_t b22) {
    return ToNearestDouble(Determinant2x2(b11, b12, b21, b22));
}

DiscriminantValues Discriminant(std::int32_t a, std::int32_t b, std::int32_t c) {
    const Int128 square = static_cast<Int128>(b) * b;
    const Int128 product = Int128(4) * a * c;
    return {ToNearestDouble(square), ToNearestDouble(product), ToNearestDouble(square - product)};
}

DistanceAndMidpointValues DistanceAndMidpoint(std::int32_t xa, std::int32_t xb, std::int32_t ya,
                                              std::int32_t yb) {
    const Int128 dx = static_cast<Int128>(xb) - xa;
    const Int128 dy = static_cast<Int128>(yb) - ya;
    // A sum of two int32 is exact in a double, and halving it is exact too.
    const double midpointX = (static_cast<double>(xa) + xb) / 2;
    const double midpointY = (static_cast<double>(ya) + yb) / 2;
    return {ToNearestDouble(dx * dx + dy * dy), midpointX, midpointY};
}

} // namespace quorvel
