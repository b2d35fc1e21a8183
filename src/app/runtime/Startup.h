// The program's start-up, one function for the main block, the test fixture and the
// benchmarks, so that each of them runs the window users see:
//   the application object (Qt's texts in the user's language, the boxes as alerts for
//   screen readers), its title "Quorvel" (the boxes' caption), the desktop file name
//   "org.example.Quorvel", the window icon, the user's decimal separator and the font
//   stand-ins ("BankGothic Lt BT" drawn in Jura); no warning on stderr for the window
//   managers' own client messages.
// Call it once Qt's application object exists (OpenDisplay, Display.h, in the main block) and
// before the first window is made; the object it returns must outlive every window.
#pragma once

#include "runtime/Application.h"

#include <memory>

namespace vcl {

std::unique_ptr<TApplication> StartApplication();

} // namespace vcl
