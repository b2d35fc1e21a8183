// The main block: the application object, its title and icon, the decimal separator,
// the main window, and the message loop.
#include "CommandLine.h"
#include "Unit1.h"
#include "vcl/Application.h"
#include "vcl/Fonts.h"
#include "vcl/ProgramIcon.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Qt would end with a long plugin error when there is nothing to draw on; say it plainly.
bool displayAvailable() {
#if defined(Q_OS_LINUX)
    const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    return platformChosen || display;
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = app::HandleCommandLine(argc, argv))
        return *exitCode;
    argc = 1; // Qt reads none of its own options: it is given only the program's name
    if (!displayAvailable()) {
        std::fputs("quorvel: no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
                   "are unset).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.example.Quorvel"));
    QApplication::setWindowIcon(vcl::ProgramIcon());

    vcl::TApplication application;
    application.setTitle(QStringLiteral("Quorvel"));
    application.readRegionalSettings();
    vcl::RegisterFontSubstitutes();

    Tform1 mainWindow;
    form1 = &mainWindow;
    mainWindow.show();
    const int exitCode = QApplication::exec();
    form1 = nullptr;
    return exitCode;
}
