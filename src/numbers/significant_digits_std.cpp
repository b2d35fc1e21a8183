/*
 * Lets std::to_chars round, then picks the digits and exponent out of its fixed-position text.
 */
#include "numbers/significant_digits.h"

#include <charconv>
#include <cstring>

namespace quorvel {

Digits18 SignificantDigits(double value) {
    char scientific[40]; // "d.ddddddddddddddddde±XXX"
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific, 17);
    Digits18 result{};
    result.digits[0] = scientific[0];
    std::memcpy(result.digits + 1, scientific + 2, 17);
    // std::from_chars rejects a leading plus but accepts a minus, so only '+' is skipped.
    std::from_chars(scientific + 20 + (scientific[20] == '+'), written.ptr, result.exponent);
    return result;
}

} // namespace quorvel
