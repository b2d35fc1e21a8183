// The main block: the application object, its title and icon, the decimal separator,
// the main window, and the message loop.
#include "CommandLine.h"
#include "Unit1.h"
#include "runtime/Application.h"
#include "runtime/Display.h"
#include "controls/Fonts.h"
#include "controls/ProgramIcon.h"

#include <QApplication>

#include <optional>

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = app::HandleCommandLine(argc, argv))
        return *exitCode;
    argc = 1; // Qt reads none of its own options: it is given only the program's name
    const auto app = vcl::OpenApplication(argc, argv); // or one line and exit code 1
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
