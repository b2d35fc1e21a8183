// What differs between the systems the program runs on, behind one interface with one
// implementation for each (Linux.cpp, Windows.cpp and Web.cpp, chosen by CMake); the window's
// outer frame is the fourth part (OuterFrame.h: OuterFrame.cpp on Linux, Windows.cpp and
// Web.cpp here). The library quorvel::platform, below the controls: it knows no other layer.
#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QDialog;

namespace platform {

// The file of a stand-in face, given where Debian installs it:
//   Linux:   FaceFile("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf")
//              -> the same path (the package is a dependency)
//   Windows: -> "<the program's folder>/fonts/DejaVuSansCondensed.ttf" (shipped beside it)
//   Web:     -> "/fonts/DejaVuSansCondensed.ttf" (the page's fonts/ folder, written into the
//              program's file system before it starts)
QString FaceFile(const char* installedPath);

// The command line's answers, where the user who started the program reads them:
//   Linux:   Console::Out -> stdout, Console::Error -> stderr, as given
//   Windows: the redirected handle when there is one, else the console of the program that
//            started it (cmd.exe, PowerShell), else a box with the text; lines end in CRLF
// Returns whether all of it was written (false on a full disk or a closed pipe, with errno
// telling why where the C library wrote).
enum class Console { Out, Error };
bool WriteToConsole(Console stream, const QString& text);

// The one line that says why the window could not open, e.g. "cannot open display :233":
//   Linux:   "quorvel: cannot open display :233" on stderr
//   Windows: an error box "Quorvel" with that line (a GUI program has no stderr)
//   Web:     the page shows the line in place of the window (and the browser's console)
void ReportStartFailure(const QString& line);

// The user's decimal symbol as the regional settings give it now (not cached):
//   Linux:   from LC_ALL, LC_NUMERIC, LANG in Qt's precedence: "," for pt_BR.UTF-8, "." for C
//   Windows: the "Decimal symbol" of Windows' regional settings, the user's own choice
//   Web:     from the browser's language (navigator.language): "," for pt-BR, "." for en-US
QString UserDecimalSymbol();

// Whether the user's messages are in a locale where Qt's texts stay English:
//   Linux:   true under C or POSIX (even when LANGUAGE names a language), as gettext does
//   Windows: false: the display language decides
//   Web:     false: the browser's language decides
bool MessagesInPlainLocale();

// Makes the system's own notice of changed regional settings a QEvent::LocaleChange sent to
// the application (Linux: Qt sends none itself, nothing to do; Windows: WM_SETTINGCHANGE
// "intl"). Call it once the application object exists.
void ForwardRegionalSettingsChanges();

// Shows a box, laid out and placed, modal over the application:
//   Linux, Windows: returns when the box is closed (QDialog::exec)
//   Web:            returns at once; the box deletes itself when closed (a page cannot wait
//                   in a nested loop)
// Callers show a box as the last thing they do.
void RunBox(std::unique_ptr<QDialog> box);

// Runs the message loop until the program ends; returns its exit code:
//   Linux, Windows: QApplication::exec()
//   Web:            the browser runs the loop and this never returns; when the last window
//                   closes, the page says that the program has ended and how to start it again
int RunMessageLoop();

// Whether a Wayland compositor on the socket `name` answers a round trip within `wait`, asked
// on a connection of its own (Qt's own connection waits for ever on a socket that accepts and
// never answers, and ends the process without a word on one that closes at once):
//   Linux:   WaylandCompositor("wayland-0", 3s) -> Answers; Absent where no socket of that
//            name (under XDG_RUNTIME_DIR) accepts; Silent where one accepts and does not
//            answer in time; Answers under WAYLAND_SOCKET (an inherited connection)
//   Windows, Web: -> Answers (no Wayland)
enum class Compositor { Answers, Absent, Silent };
Compositor WaylandCompositor(const QString& name, std::chrono::milliseconds wait);

} // namespace platform
