// Any bytes as a field text for StrToInt. It either returns a value that survives a round
// trip through its decimal text, or throws EConvertError quoting the text whole; and it
// agrees with the straightforward reading of the entry rules below.
#include "numbers/numbers.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "fuzz_strtoint: %s for the %zu-byte text '", what, text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127)
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02X", byte);
    }
    std::fputs("'\n", stderr);
    std::abort();
}

// The entry rules read directly: blanks, then "-"/"+" and decimal digits, or "$"/"x"/"X"/"0x"/
// "0X" and hexadecimal digits; nothing after the digits.
std::optional<std::int32_t> Reference(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    bool hexadecimal = false;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            hexadecimal = true;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    bool negative = false;
    if (!hexadecimal && (text.starts_with('-') || text.starts_with('+'))) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::string_view allowed = hexadecimal ? "0123456789ABCDEFabcdef" : "0123456789";
    if (text.empty() || text.find_first_not_of(allowed) != std::string_view::npos)
        return std::nullopt;

    const std::size_t firstSignificant = text.find_first_not_of('0');
    const std::string_view significant =
        firstSignificant == std::string_view::npos ? "0" : text.substr(firstSignificant);
    if (hexadecimal) {
        if (significant.size() > 8)
            return std::nullopt;
        std::uint32_t pattern = 0;
        std::from_chars(significant.data(), significant.data() + significant.size(), pattern, 16);
        return std::bit_cast<std::int32_t>(pattern);
    }
    const std::string_view largest = negative ? "2147483648" : "2147483647";
    if (significant.size() > largest.size() ||
        (significant.size() == largest.size() && significant > largest))
        return std::nullopt;
    std::int64_t magnitude = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), magnitude);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Reference(text);

    std::int32_t value = 0;
    try {
        value = quorvel::StrToInt(text);
    } catch (const quorvel::EConvertError& error) {
        if (expected)
            Fail("rejected a valid text", text);
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        // what() is a C string: it ends at the first NUL byte of the text.
        if (error.message() != message || std::strcmp(error.what(), message.c_str()) != 0)
            Fail("wrong conversion error message", text);
        return 0;
    } catch (...) {
        Fail("threw something other than EConvertError", text);
    }

    if (!expected)
        Fail("accepted an invalid text", text);
    if (value != *expected)
        Fail("returned a value other than the digits give", text);
    const std::string decimal = std::to_string(value);
    try {
        if (quorvel::StrToInt(decimal) != value)
            Fail("its decimal text reads back as another value", text);
    } catch (...) {
        Fail("its decimal text does not read back", text);
    }
    return 0;
}
