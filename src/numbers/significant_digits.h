// The first 18 significant decimal digits of a finite positive double, correctly rounded
// (to nearest, ties to even), and the power of ten of the first digit: what
// std::to_chars(first, last, value, std::chars_format::scientific, 17) writes, as digits.
//   SignificantDigits(0.1)    -> {"100000000000000006", -1}   (0.1000000000000000055511...)
//   SignificantDigits(1e23)   -> {"999999999999999916", 22}
//   SignificantDigits(5e-324) -> {"494065645841246544", -324}
// Two implementations, one chosen by CMake: std::to_chars where the standard library has it
// for floating point, else significant_digits_exact.cpp (exact big-integer arithmetic).
#pragma once

namespace quorvel {

struct Digits18 {
    char digits[18]; // '0'..'9', the first not '0'
    int exponent;    // value ~ d.ddddddddddddddddd x 10^exponent
};

Digits18 SignificantDigits(double value);

} // namespace quorvel
