/*
 * Reads whole numbers from field text and writes doubles as result text. StrToInt picks the
 * decimal or hexadecimal scanner by prefix, and every rejection goes through throwConvertError
 * with the whole field, not just the part being scanned. FloatToStr takes 18 digits from
 * SignificantDigits, rounds them to 15 in place and then chooses the form. The decimal separator
 * is passed in by the caller.
 */
#include "numbers/numbers.h"

#include "numbers/significant_digits.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace quorvel {

namespace {

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

[[noreturn]] void throwConvertError(std::string_view fieldText) {
    throw EConvertError(ConvertErrorMessage(fieldText));
}

// Expects pos just past any sign, so a sign alone ends up at the first check.
std::int32_t scanDecimal(std::string_view fieldText, std::size_t pos, bool negative) {
    if (pos == fieldText.size())
        throwConvertError(fieldText);
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; pos < fieldText.size(); ++pos) {
        const char c = fieldText[pos];
        if (!isDecimalDigit(c))
            throwConvertError(fieldText);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after every digit, so the magnitude never passes 21474836489 and cannot overflow
        // 64 bits, however long the field.
        if (magnitude > limit)
            throwConvertError(fieldText);
    }
    // Negated in 64 bits, because 2147483648 itself does not fit an int32.
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

std::int32_t scanHexadecimal(std::string_view fieldText, std::size_t pos) {
    if (pos == fieldText.size())
        throwConvertError(fieldText);
    std::uint32_t pattern = 0;
    int significantDigits = 0;
    for (; pos < fieldText.size(); ++pos) {
        const int digit = hexDigitValue(fieldText[pos]);
        if (digit < 0)
            throwConvertError(fieldText);
        if (significantDigits == 0 && digit == 0)
            continue;
        // A ninth significant digit would push the first one out of the 32-bit pattern.
        if (++significantDigits > 8)
            throwConvertError(fieldText);
        pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // The pattern is taken as two's complement: FFFFFFFF becomes -1, 80000000 the smallest
    // integer.
    return static_cast<std::int32_t>(pattern);
}

} // namespace

std::string ConvertErrorMessage(std::string_view fieldText) {
    std::string message;
    message.reserve(fieldText.size() + 32);
    message += '\'';
    message += fieldText;
    message += "' is not a valid integer value";
    return message;
}

std::int32_t StrToInt(std::string_view fieldText) {
    std::size_t pos = 0;
    while (pos < fieldText.size() && fieldText[pos] == ' ')
        ++pos;
    if (pos == fieldText.size())
        throwConvertError(fieldText);

    const char first = fieldText[pos];
    // A signed field goes to the decimal scanner only, which is why "-$1F" fails at the "$".
    if (first == '-' || first == '+')
        return scanDecimal(fieldText, pos + 1, first == '-');
    if (first == '$' || first == 'x' || first == 'X')
        return scanHexadecimal(fieldText, pos + 1);
    // A lone "0" or "07" does not match and is read as decimal below.
    if (first == '0' && pos + 1 < fieldText.size() &&
        (fieldText[pos + 1] == 'x' || fieldText[pos + 1] == 'X'))
        return scanHexadecimal(fieldText, pos + 2);
    return scanDecimal(fieldText, pos, false);
}

std::string FloatToStr(double value, std::string_view decimalSeparator) {
    // Also true for -0.0, so no sign is written for it.
    if (value == 0.0)
        return "0";

    // 18 significant digits, correctly rounded.
    const Digits18 significant = SignificantDigits(std::fabs(value));
    char digits[18];
    std::memcpy(digits, significant.digits, sizeof digits);
    int exponent = significant.exponent + 1; // value = 0.D x 10^exponent

    // Keep 15 digits; the 16th decides, the 17th and 18th play no part.
    if (digits[15] >= '5') {
        // The carry runs left through nines. For 999999999999999.5 all 15 roll over to 0 and i
        // ends at -1; the first digit becomes 1, the exponent goes from 15 to 16, and the result
        // is "1E15".
        int i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    int count = 15;
    // Trailing zeros go, but one digit stays.
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const std::string_view d(digits, static_cast<std::size_t>(count));

    std::string text;
    text.reserve(24);
    if (value < 0)
        text += '-';
    if (exponent >= 1 && exponent <= 15) {
        // No fraction is left, so zeros fill up to the units: 50 has the digit 5 and exponent 2,
        // giving "5" and one "0". For 1234.5 the exponent 4 splits 12345 into "1234" and "5".
        if (count <= exponent) {
            text += d;
            text.append(static_cast<std::size_t>(exponent - count), '0');
        } else {
            text += d.substr(0, static_cast<std::size_t>(exponent));
            text += decimalSeparator;
            text += d.substr(static_cast<std::size_t>(exponent));
        }
    } else if (exponent >= -3 && exponent <= 0) {
        text += '0';
        text += decimalSeparator;
        // 0.0001 has the digit 1 and exponent -3, so three zeros precede it.
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += d;
    } else {
        text += d[0];
        if (count > 1) {
            text += decimalSeparator;
            text += d.substr(1);
        }
        text += 'E';
        char power[8];
        // One less than exponent, since one digit stands before the separator: 0.000015 is 0.15 x
        // 10^-4 and prints as "1,5E-5".
        const auto end = std::to_chars(power, power + sizeof power, exponent - 1).ptr;
        text.append(power, end);
    }
    return text;
}

std::string DecimalSeparatorFor(std::string_view localeSymbol) {
    std::size_t characters = 0;
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so a symbol of several
    // bytes counts as one.
    for (const char byte : localeSymbol)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++characters;
    // The count is tested first, so an empty symbol never reaches the index. The second test
    // refuses a symbol that begins with a continuation byte.
    if (characters != 1 || (static_cast<unsigned char>(localeSymbol[0]) & 0xC0) == 0x80)
        return ".";
    return std::string(localeSymbol);
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The cast makes bytes of non-ASCII characters compare as 128 and up, so a text ending in "é"
    // gets its full stop even where char is signed.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace quorvel
