// The number services as the window uses them: field texts in, result texts out.
#pragma once

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace vcl {

// StrToInt(" 12") -> 12; throws quorvel::EConvertError for "12a", with the text quoted.
std::int32_t StrToInt(const QString& fieldText);

// FloatToStr(0.5) -> "0,5" with the user's "," separator, "0.5" with ".".
QString FloatToStr(double value);

// The fields' texts through StrToInt, in order; the first that is not a whole number throws:
//   ReadIntegers({Edit10, Edit11}) with "1", "$1F" -> {1, 31}
template <std::size_t N>
std::array<std::int32_t, N> ReadIntegers(const std::array<QLineEdit*, N>& fields) {
    std::array<std::int32_t, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = StrToInt(fields[i]->text());
    return values;
}

} // namespace vcl
