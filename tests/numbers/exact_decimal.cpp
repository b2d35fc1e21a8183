/*
 * Expands a finite double into its exact decimal digits and builds from them a reference text of
 * at most 15 significant digits. ExactDecimal splits the double into an integer mantissa and a
 * power of two, and BigNatural does the scaling without rounding. ReferenceResultText then rounds
 * those digits twice, to 18 places half to even and to 15 half up, before it chooses between plain
 * and E notation.
 */
#include "exact_decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace quorvel::testing {

namespace {

// Little-endian limbs of base 10^9.
class BigNatural {
public:
    // The do-while stores one limb even for 0, so limbs_ is never empty, which toDecimal relies
    // on.
    explicit BigNatural(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % base));
            value /= base;
        } while (value != 0);
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
    }

    // Multiplies by factor^count, in steps that keep every product within 64 bits.
    void multiplyByPower(std::uint32_t factor, int count) {
        // step grows to the largest power below 2^31: 5^13 for 5, so 5^1074 takes 82 big steps and
        // 8 single ones. factor must be at least 2, or this loop never ends.
        std::uint32_t step = 1;
        int stepCount = 0;
        while (std::uint64_t{step} * factor < (std::uint64_t{1} << 31)) {
            step *= factor;
            ++stepCount;
        }
        for (; count >= stepCount; count -= stepCount)
            multiply(step);
        for (; count > 0; --count)
            multiply(factor);
    }

    std::string toDecimal() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            // Inner limbs need their leading zeros back: limbs 5 and 1 give "1" followed by
            // "000000005".
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint32_t base = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

// Adds one in the last place of a digit string; returns false on a carry out of the
// first digit, leaving all digits "0".
bool incrementDigits(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return true;
        }
        *digit = '0';
    }
    return false;
}

} // namespace

Decimal ExactDecimal(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int binaryExponent = -1074;
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        // 1075 is the bias 1023 plus the 52 fraction bits, as the mantissa is taken as an integer.
        // Field 1 gives -1074, the same scale as the subnormals.
        binaryExponent = biasedExponent - 1075;
    }

    // |value| = mantissa · 2^e = mantissa · 5^-e · 10^e for negative e.
    BigNatural natural(mantissa);
    int decimalShift = 0;
    if (binaryExponent >= 0) {
        natural.multiplyByPower(2, binaryExponent);
    } else {
        natural.multiplyByPower(5, -binaryExponent);
        decimalShift = binaryExponent;
    }

    Decimal result;
    result.digits = natural.toDecimal();
    // The decimal point stands before the first digit, so the length must be taken before trailing
    // zeros go. For 0.5 the number is 5 · 10^52, 53 digits shifted by -53, giving digits "5" and
    // exponent 0.
    result.exponent = static_cast<int>(result.digits.size()) + decimalShift;
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

std::string ReferenceResultText(double value, std::string_view separator) {
    if (value == 0)
        return "0";
    Decimal decimal = ExactDecimal(value);
    std::string& d = decimal.digits;
    int& e = decimal.exponent;

    if (d.size() > 18) {
        const bool aboveHalf =
            d[18] > '5' || (d[18] == '5' && d.find_first_not_of('0', 19) != std::string::npos);
        const bool tie = d[18] == '5' && !aboveHalf;
        const bool oddLast = (d[17] - '0') % 2 == 1;
        d.resize(18);
        if ((aboveHalf || (tie && oddLast)) && !incrementDigits(d)) {
            d = "1";
            ++e;
        }
    }
    d.resize(18, '0');

    // Looks at the digits already rounded to 18, which can change the result: 123456789012345 499
    // 6 first becomes 123456789012345 500 and then ends in 346, where a single rounding would keep
    // 345.
    const bool roundUp = d[15] >= '5';
    d.resize(15);
    if (roundUp && !incrementDigits(d)) {
        d = "1";
        ++e;
    }
    d.erase(d.find_last_not_of('0') + 1);

    std::string text = value < 0 ? "-" : "";
    const auto count = static_cast<int>(d.size());
    // e is the number of digits before the separator, tested after rounding because a carry may
    // have raised it: 999999999999999.9 becomes "1" with e = 16 and prints as 1E15.
    if (e >= 1 && e <= 15) {
        if (count <= e) {
            text += d + std::string(static_cast<std::size_t>(e - count), '0');
        } else {
            text += d.substr(0, static_cast<std::size_t>(e));
            text += separator;
            text += d.substr(static_cast<std::size_t>(e));
        }
    } else if (e >= -3 && e <= 0) {
        text += "0";
        text += separator;
        text += std::string(static_cast<std::size_t>(-e), '0') + d;
    } else {
        text += d[0];
        if (count > 1) {
            text += separator;
            text += d.substr(1);
        }
        text += "E" + std::to_string(e - 1);
    }
    return text;
}

} // namespace quorvel::testing
