/*
 * Expands a double into its exact decimal form, then cuts and rounds that text to eighteen digits.
 * SignificantDigits splits the bits into mantissa and binary power, BigDecimal holds the mantissa
 * and is multiplied by small factors until it is an integer, and a decimal shift remembers the
 * power of ten left out. Nothing is lost before the final rounding.
 */
#include "numbers/significant_digits.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace quorvel {

namespace {

// A non-negative integer in base 10^9, least significant limb first. 2^53 x 5^1074, the
// largest product below (the smallest subnormal's), has 767 digits: 86 limbs.
class BigDecimal {
public:
    // Zero leaves no limb, and digits() reads the top limb, so the value must not be 0.
    explicit BigDecimal(std::uint64_t value) {
        while (value != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(value % kBase);
            value /= kBase;
        }
    }

    // factor < 2^32, so that a limb times it plus the carry fits in 64 bits.
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        // The leftover carry is below factor, which may exceed 10^9, so it can fill two limbs.
        while (carry != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    std::string digits() const {
        std::string text = std::to_string(limbs_[size_ - 1]);
        for (std::size_t i = size_ - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs_[i]);
            // Inner limbs keep their leading zeros: a limb of 5 adds "000000005".
            text.append(9 - limb.size(), '0');
            text += limb;
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::array<std::uint32_t, 96> limbs_{};
    std::size_t size_ = 0;
};

} // namespace

Digits18 SignificantDigits(double value) {
    // value = mantissa x 2^power exactly; with a negative power, mantissa x 5^-power x 10^power.
    std::uint64_t bits = 0; // std::bit_cast, which emscripten's libc++ lacks
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int power = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        // 1075 is the bias 1023 plus 52 fraction bits: 1.0 has biased 1023, so 2^52 x 2^-52.
        power = biased - 1075;
    }
    BigDecimal exact(mantissa);
    int shift = 0; // value = exact x 10^-shift
    for (int left = power; left > 0; left -= 29)
        exact.multiply(std::uint32_t{1} << (left < 29 ? left : 29));
    if (power < 0) {
        shift = -power;
        // 5^13, the largest power of five that fits multiply's 32-bit factor.
        constexpr std::uint32_t kFivePow13 = 1220703125;
        int left = shift;
        for (; left >= 13; left -= 13)
            exact.multiply(kFivePow13);
        std::uint32_t rest = 1;
        for (; left > 0; --left)
            rest *= 5;
        exact.multiply(rest);
    }

    std::string text = exact.digits();
    Digits18 result{};
    // Must precede the padding, which changes the length. For 0.5, shift is 53 and the text has 53
    // digits, giving -1.
    result.exponent = static_cast<int>(text.size()) - 1 - shift;
    if (text.size() < 18)
        text.append(18 - text.size(), '0');
    bool up = false;
    if (text.size() > 18) {
        const char next = text[18];
        const bool rest = text.find_first_not_of('0', 19) != std::string::npos;
        // An exact half rounds up only when the eighteenth digit is odd.
        up = next > '5' || (next == '5' && (rest || (text[17] - '0') % 2 == 1));
    }
    text.resize(18);
    if (up) {
        std::size_t i = 18;
        while (i > 0 && text[i - 1] == '9')
            text[--i] = '0';
        if (i > 0) {
            ++text[i - 1];
        } else {
            // All eighteen digits were nines and are now zeros: 99...9 becomes 10...0, one power
            // higher.
            text[0] = '1';
            ++result.exponent;
        }
    }
    text.copy(result.digits, 18);
    return result;
}

} // namespace quorvel
