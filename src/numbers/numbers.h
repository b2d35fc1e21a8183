// Integer entry and result text: how a field's text becomes a whole number and
// how a computed value becomes the text shown in a field. Pure C++, no Qt.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace quorvel {

// Base of every error the program reports in the application's error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A field text that is not a whole number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Field text (UTF-8) -> signed 32-bit integer.
//   StrToInt("12") -> 12            StrToInt(" 5") -> 5        StrToInt("-0") -> 0
//   StrToInt("$1F") -> 31           StrToInt("0x1f") -> 31     StrToInt("X1F") -> 31
//   StrToInt("$FFFFFFFF") -> -1     StrToInt("$000000001F") -> 31 (leading zeros are free)
//   StrToInt("-2147483648") -> INT32_MIN
// Only the ASCII blank (32) is skipped, and only at the start. Anything else throws
// EConvertError("'<text>' is not a valid integer value"), the text quoted whole:
//   "5 ", "", "  ", "\t5", "1.5", "- 5", "+-5", "-$1F", "0x", "$100000000", "2147483648".
std::int32_t StrToInt(std::string_view fieldText);

// The message StrToInt throws for fieldText:
//   ConvertErrorMessage("abc") -> "'abc' is not a valid integer value"
std::string ConvertErrorMessage(std::string_view fieldText);

// Computed value -> result text, general format with 15 significant digits.
// The magnitude is first rounded to 18 digits (nearest, ties to even), then cut to 15,
// the 16th digit deciding. Fixed form for 1E-4 <= |v| < 1E15, exponent form otherwise.
//   FloatToStr(0.5, ",") -> "0,5"                  FloatToStr(-0.0, ",") -> "0"
//   FloatToStr(1e15, ",") -> "1E15"                FloatToStr(999999999999999.5, ".") -> "1E15"
//   FloatToStr(1234567890123456, ",") -> "1,23456789012346E15"
//   FloatToStr(12345678901236649984.0, ",") -> "1,23456789012367E19" (two-step rounding)
//   FloatToStr(0.0001, ",") -> "0,0001"            FloatToStr(0.000015, ",") -> "1,5E-5"
// The separator is one character, possibly several UTF-8 bytes. Value must be finite.
std::string FloatToStr(double value, std::string_view decimalSeparator);

// The decimal separator for a locale's decimal symbol: the symbol itself when it is
// exactly one character (UTF-8), otherwise ".".
//   DecimalSeparatorFor(",") -> ","   DecimalSeparatorFor("") -> "."   DecimalSeparatorFor("..") ->
//   "."
std::string DecimalSeparatorFor(std::string_view localeSymbol);

// The text of the application's error box for an error message: a full stop is appended
// when the last character's code is above that of "." (46).
//   ErrorBoxText("'x' is not a valid integer value") -> "'x' is not a valid integer value."
//   ErrorBoxText("Pronto!") -> "Pronto!"    ErrorBoxText("a ") -> "a "    ErrorBoxText("") -> ""
std::string ErrorBoxText(std::string_view message);

} // namespace quorvel
