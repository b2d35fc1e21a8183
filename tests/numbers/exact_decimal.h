// Reference for the result text, built without printf or to_chars: the exact decimal
// expansion of a double (big-integer arithmetic on mantissa · 2^exponent) and the
// 18-then-15-digit rule applied to that digit string.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::testing {

// |value| = 0.digits × 10^exponent exactly; digits has no leading and no trailing zero.
//   ExactDecimal(1234.5) -> {"12345", 4}
//   ExactDecimal(0.1) -> {"1000000000000000055511151231257827021181583404541015625", 0}
struct Decimal {
    std::string digits;
    int exponent = 0;
};
Decimal ExactDecimal(double value); // finite, non-zero

// The result text of value worked out from ExactDecimal(value):
//   ReferenceResultText(12345678901236649984.0, ",") -> "1,23456789012367E19"
std::string ReferenceResultText(double value, std::string_view separator);

} // namespace quorvel::testing
