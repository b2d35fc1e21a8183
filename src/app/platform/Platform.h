// What differs between the systems the program runs on, behind one interface with one
// implementation for each (Linux.cpp and Windows.cpp, chosen by CMake); the window's outer
// frame is the fourth part (runtime/OuterFrame.h, OuterFrame.cpp on Linux, Windows.cpp here).
#pragma once

#include <QString>

namespace platform {

// The file of a stand-in face, given where Debian installs it:
//   Linux:   FaceFile("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf")
//              -> the same path (the package is a dependency)
//   Windows: -> "<the program's folder>/fonts/DejaVuSansCondensed.ttf" (shipped beside it)
QString FaceFile(const char* installedPath);

// The command line's answers, where the user who started the program reads them:
//   Linux:   Console::Out -> stdout, Console::Error -> stderr, as given
//   Windows: the redirected handle when there is one, else the console of the program that
//            started it (cmd.exe, PowerShell), else a box with the text; lines end in CRLF
enum class Console { Out, Error };
void WriteToConsole(Console stream, const QString& text);

// The one line that says why the window could not open, e.g. "cannot open display :233":
//   Linux:   "quorvel: cannot open display :233" on stderr
//   Windows: an error box "Quorvel" with that line (a GUI program has no stderr)
void ReportStartFailure(const QString& line);

// The user's decimal symbol as the regional settings give it now (not cached):
//   Linux:   from LC_ALL, LC_NUMERIC, LANG in Qt's precedence: "," for pt_BR.UTF-8, "." for C
//   Windows: the "Decimal symbol" of Windows' regional settings, the user's own choice
QString UserDecimalSymbol();

// Whether the user's messages are in a locale where Qt's texts stay English:
//   Linux:   true under C or POSIX (even when LANGUAGE names a language), as gettext does
//   Windows: false: the display language decides
bool MessagesInPlainLocale();

// Makes the system's own notice of changed regional settings a QEvent::LocaleChange sent to
// the application (Linux: Qt sends none itself, nothing to do; Windows: WM_SETTINGCHANGE
// "intl"). Call it once the application object exists.
void ForwardRegionalSettingsChanges();

} // namespace platform
