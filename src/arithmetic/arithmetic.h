// Exact arithmetic of the calculator pages. Every result is computed exactly in
// 128-bit integers (int128.h) and rounded once, to the nearest double, for display.
// Pure C++, no Qt.
#pragma once

#include "arithmetic/int128.h"

#include <array>
#include <cstdint>

namespace quorvel {

// Nearest double, ties to even; zero is +0, never -0:
//   ToNearestDouble(Int128(2147483648) * 2147483648 * 2147483648 - 1) -> 2^93
//   ToNearestDouble(Int128(9007199254740993)) -> 2^53   (2^53 + 1, the tie goes to even)
//   ToNearestDouble(-Int128(9007199254740995)) -> -(2^53 + 4)
double ToNearestDouble(Int128 value);

// Row by row, a11 a12 a13 a21 ... a33:
//   Determinant3x3({1,2,3, 4,5,6, 7,8,9}) -> 0      Determinant3x3({2,-3,1, 2,0,-1, 1,4,5}) -> 49
//   Determinant3x3({INT32_MIN,0,0, 0,INT32_MIN,0, 0,0,INT32_MIN}) -> -(2^93)
Int128 Determinant3x3(const std::array<std::int32_t, 9>& a);

//   Determinant2x2(1, 2, 3, 4) -> -2     Determinant2x2(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN)
//   -> 4294967295
Int128 Determinant2x2(std::int32_t b11, std::int32_t b12, std::int32_t b21, std::int32_t b22);

// What the Matrizes page shows: the determinants above, rounded once by ToNearestDouble.
//   RoundedDeterminant3x3({INT32_MIN,0,0, 0,INT32_MIN,0, 0,0,INT32_MIN}) -> -(2^93)
//   RoundedDeterminant2x2(1, 2, 3, 4) -> -2.0
double RoundedDeterminant3x3(const std::array<std::int32_t, 9>& a);
double RoundedDeterminant2x2(std::int32_t b11, std::int32_t b12, std::int32_t b21,
                             std::int32_t b22);

// The three numbers of the discriminant worksheet of a·x² + b·x + c, each rounded once:
//   Discriminant(1, -3, 2) -> {square 9, product 8, delta 1}
//   Discriminant(2, 1, -3) -> {square 1, product -24, delta 25}
struct DiscriminantValues {
    double square;  // b·b
    double product; // 4·a·c
    double delta;   // b·b − 4·a·c
};
DiscriminantValues Discriminant(std::int32_t a, std::int32_t b, std::int32_t c);

// Squared distance and midpoint of A = (xa, ya) and B = (xb, yb):
//   DistanceAndMidpoint(1, 4, 2, 6) -> {25, 2.5, 4}
//   DistanceAndMidpoint(INT32_MIN, INT32_MAX, 0, 0) -> {4294967295², rounded once; -0.5; 0}
struct DistanceAndMidpointValues {
    double squaredDistance;
    double midpointX;
    double midpointY;
};
DistanceAndMidpointValues DistanceAndMidpoint(std::int32_t xa, std::int32_t xb, std::int32_t ya,
                                              std::int32_t yb);

} // namespace quorvel
