// The main block: the application object, its title and icon, the decimal separator,
// the main window, and the message loop.
#include "Unit1.h"
#include "vcl/Application.h"
#include "vcl/Display.h"
#include "vcl/Fonts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    const auto app = vcl::OpenApplication(argc, argv); // or one line and exit code 1
    QApplication::setDesktopFileName(QStringLiteral("org.example.Quorvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quorvel.ico")));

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
