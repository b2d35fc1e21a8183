// The number services as the window uses them: field texts in, result texts out.
#pragma once

#include <QString>

#include <cstdint>

namespace vcl {

// StrToInt(" 12") -> 12; throws quorvel::EConvertError for "12a", with the text quoted.
std::int32_t StrToInt(const QString& fieldText);

// FloatToStr(0.5) -> "0,5" with the user's "," separator, "0.5" with ".".
QString FloatToStr(double value);

} // namespace vcl
