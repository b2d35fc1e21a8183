// The main block: the command line, the display, the application object, the main window
// and the message loop.
#include "CommandLine.h"
#include "Unit1.h"
#include "platform/Platform.h"
#include "runtime/Display.h"
#include "runtime/Startup.h"

#include <QApplication>

#include <optional>

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = app::HandleCommandLine(argc, argv))
        return *exitCode;
    argc = 1; // Qt reads none of its own options: it is given only the program's name
    const auto app = vcl::OpenDisplay(argc, argv); // or one line and exit code 1
    const auto application = vcl::StartApplication();

    Tform1 form1;
    form1.show();
    return platform::RunMessageLoop();
}
