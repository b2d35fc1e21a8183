/*
 * Converts between QString and std::string around quorvel's number functions; FloatToStr needs
 * Application to be set already.
 */
#include "SysUtils.h"

#include "Application.h"
#include "numbers/numbers.h"

namespace vcl {

std::int32_t StrToInt(const QString& fieldText) {
    return quorvel::StrToInt(fieldText.toStdString());
}

QString FloatToStr(double value) {
    return QString::fromStdString(quorvel::FloatToStr(value, Application->decimalSeparator()));
}

} // namespace vcl
