#include "Platform.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>

#include <cstdio>

namespace platform {

QString FaceFile(const char* installedPath) {
    return QString::fromLatin1(installedPath);
}

bool WriteToConsole(Console stream, const QString& text) {
    std::FILE* file = stream == Console::Out ? stdout : stderr;
    const bool written = std::fputs(text.toLocal8Bit().constData(), file) >= 0;
    return std::fflush(file) == 0 && written && !std::ferror(file);
}

void ReportStartFailure(const QString& line) {
    std::fprintf(stderr, "quorvel: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

// Qt reads the environment only once, so it is read again here with Qt's own precedence.
QString UserDecimalSymbol() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name).decimalPoint();
    }
    return QLocale::c().decimalPoint();
}

bool MessagesInPlainLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
                   name == QLatin1String("POSIX");
    }
    return true;
}

void ForwardRegionalSettingsChanges() {}

void RunBox(std::unique_ptr<QDialog> box) {
    box->exec();
}

int RunMessageLoop() {
    return QApplication::exec();
}

} // namespace platform
