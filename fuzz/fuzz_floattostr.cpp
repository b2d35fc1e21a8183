// Any 64-bit pattern that is a finite double, written by FloatToStr with "." and two other
// separators. The text must follow the result-text grammar, choose the fixed or the exponent
// form by the magnitude it shows, carry the digits of the 18-then-15 rounding, and read back
// within half a unit of its 15th digit (plus the first rounding's half unit of the 18th).
#include "numbers/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, double value, std::string_view text) {
    std::fprintf(stderr, "fuzz_floattostr: %s: %.17g (%a) -> \"%.*s\"\n", what, value, value,
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A result text read as its magnitude 0.D x 10^E; D has no leading or trailing zero.
struct Shown {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Shown ReadResultText(double value, std::string_view text) {
    Shown shown;
    std::string_view body = text;
    if (body.starts_with('-')) {
        shown.negative = true;
        body.remove_prefix(1);
    }
    const std::size_t e = body.find('E');
    std::string_view mantissa = body.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view integer = mantissa.substr(0, point);
    std::string_view fraction;
    if (point != std::string_view::npos) {
        fraction = mantissa.substr(point + 1);
        if (!AllDigits(fraction))
            Fail("separator not followed by digits only", value, text);
        if (fraction.back() == '0')
            Fail("zero at the end of the fraction", value, text);
    }
    if (!AllDigits(integer))
        Fail("no digits before the separator", value, text);

    if (e != std::string_view::npos) {
        std::string_view power = body.substr(e + 1);
        const bool below = power.starts_with('-');
        if (below)
            power.remove_prefix(1);
        if (!AllDigits(power) || power.front() == '0' || power.size() > 3)
            Fail("malformed exponent", value, text);
        if (integer.size() != 1 || integer == "0")
            Fail("exponent form without one leading digit 1-9", value, text);
        const int p = std::atoi(std::string(power).c_str());
        shown.exponent = (below ? -p : p) + 1;
        if (shown.exponent >= -3 && shown.exponent <= 15)
            Fail("exponent form for a magnitude from 1E-4 to below 1E15", value, text);
        shown.digits = std::string(integer) + std::string(fraction);
    } else if (integer == "0") {
        const std::size_t zeros = fraction.find_first_not_of('0');
        if (fraction.empty() || zeros > 3)
            Fail("fixed form for a magnitude below 1E-4", value, text);
        shown.exponent = -static_cast<int>(zeros);
        shown.digits = std::string(fraction.substr(zeros));
    } else {
        if (integer.front() == '0')
            Fail("leading zero", value, text);
        if (integer.size() > 15)
            Fail("fixed form for a magnitude of 1E15 or more", value, text);
        shown.exponent = static_cast<int>(integer.size());
        shown.digits = std::string(integer) + std::string(fraction);
        shown.digits.erase(shown.digits.find_last_not_of('0') + 1);
    }
    if (shown.digits.size() > 15)
        Fail("more than 15 significant digits", value, text);
    return shown;
}

// The magnitude's 18 digits as printf rounds them (nearest, ties to even), cut to 15 with the
// 16th deciding; the 17th and 18th play no part.
struct Rounded {
    std::string digits;
    int exponent = 0;        // magnitude 0.D x 10^exponent after the cut
    int eighteenthPlace = 0; // power of ten of the 18th digit
};

Rounded RoundTo15(double magnitude) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    const int leading = std::atoi(buffer + 20);
    Rounded r{digits.substr(0, 15), leading + 1, leading - 17};
    if (digits[15] >= '5') {
        std::size_t i = 15; // one past the digit to round up
        while (i > 0 && r.digits[i - 1] == '9')
            r.digits[--i] = '0';
        if (i > 0) {
            ++r.digits[i - 1];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            r.digits.pop_back();
            ++r.exponent;
        }
    }
    r.digits.erase(r.digits.find_last_not_of('0') + 1);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, data, size < 8 ? size : 8);
    double value;
    std::memcpy(&value, bytes, sizeof value);
    if (!std::isfinite(value))
        return 0;

    const std::string text = quorvel::FloatToStr(value, ".");
    for (const std::string_view separator : {",", "\u066B"}) {
        std::string expected = text;
        if (const std::size_t point = expected.find('.'); point != std::string::npos)
            expected.replace(point, 1, separator);
        if (quorvel::FloatToStr(value, separator) != expected)
            Fail("another separator changes more than the separator", value, text);
    }
    if (text.find_first_not_of("0123456789-E.") != std::string::npos)
        Fail("character outside digits, \"-\", \"E\" and the separator", value, text);

    if (value == 0) {
        if (text != "0")
            Fail("zero not written as \"0\"", value, text);
        return 0;
    }
    const Shown shown = ReadResultText(value, text);
    if (shown.negative != std::signbit(value))
        Fail("sign differs from the value's", value, text);
    const Rounded rounded = RoundTo15(std::fabs(value));
    if (shown.digits != rounded.digits || shown.exponent != rounded.exponent)
        Fail("digits differ from the 18-then-15 rounding", value, text);

    // Read back: the subtraction is exact (both near each other), strtold rounds by 2^-64.
    const long double back = std::strtold(text.c_str(), nullptr);
    const long double error = std::fabs(back - static_cast<long double>(value));
    const long double bound = 0.5L * std::pow(10.0L, shown.exponent - 15) +
                              0.5L * std::pow(10.0L, rounded.eighteenthPlace) +
                              std::ldexp(std::fabs(static_cast<long double>(value)), -62);
    if (error > bound)
        Fail("reads back further than half a unit of its 15th digit", value, text);
    return 0;
}
