/*
 * Copies a text character by character, replacing control characters and the Unicode line and
 * paragraph separators with visible backslash escapes, so the result stays on one line.
 */
#include "OneLine.h"

namespace vcl {

QString OneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        switch (code) {
        case u'\n':
            line += QLatin1String("\\n");
            break;
        case u'\r':
            line += QLatin1String("\\r");
            break;
        case u'\t':
            line += QLatin1String("\\t");
            break;
        default:
            if (code < 0x20 || code == 0x7f)
                line += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
            else if ((code >= 0x80 && code < 0xa0) || code == 0x2028 || code == 0x2029)
                line += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
            else
                line += c;
        }
    }
    return line;
}

} // namespace vcl
