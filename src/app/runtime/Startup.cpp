/*
 * Puts the desktop file name and window icon on Qt's application class, then builds the
 * TApplication, gives it its title and regional settings, and hands ownership to the caller.
 */
#include "runtime/Startup.h"

#include "controls/Fonts.h"
#include "controls/ProgramIcon.h"
#include "runtime/WindowSystemMessages.h"

#include <QApplication>

namespace vcl {

std::unique_ptr<TApplication> StartApplication() {
    QApplication::setDesktopFileName(QStringLiteral("org.example.Quorvel"));
    QApplication::setWindowIcon(ProgramIcon());
    QuietWindowManagerMessages();
    auto application = std::make_unique<TApplication>();
    application->setTitle(QStringLiteral("Quorvel"));
    application->readRegionalSettings();
    RegisterFontSubstitutes();
    return application;
}

} // namespace vcl
