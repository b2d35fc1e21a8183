// Opening the display. Where none opens, Qt would abort with a page of plugin text; the
// program instead prints one line naming what it tried and ends with exit code 1:
//   DISPLAY=:233                          -> "quorvel: cannot open display :233"
//   WAYLAND_DISPLAY=gone (no X display)   -> "quorvel: cannot open Wayland display gone"
//   WAYLAND_DISPLAY=gone DISPLAY=:0       -> runs on :0 (X11); Wayland is not tried
//   WAYLAND_DISPLAY=gone DISPLAY=:233     -> "quorvel: cannot open Wayland display gone
//                                            nor display :233"
//   neither set                           -> "quorvel: no display to open the window on
//                                            (DISPLAY and WAYLAND_DISPLAY are unset)"
//   QT_QPA_PLATFORM=nonesuch              -> "quorvel: cannot open the window: no Qt
//                                            platform plugin "nonesuch" is installed"
//   QT_QPA_PLATFORM=eglfs (no DRM device) -> "quorvel: cannot open the Qt platform "eglfs":
//                                            Could not find DRM device!"
//   WAYLAND_DISPLAY=stuck (accepts, never answers; no X display)
//                                         -> after 3 s, "quorvel: cannot open Wayland display
//                                            stuck: it does not answer"; with DISPLAY=:0 it
//                                            runs on :0, as for a socket that closes at once
//   QT_QPA_PLATFORM=linuxfb (no frame buffer)
//                                         -> "quorvel: cannot open the Qt platform "linuxfb":
//                                            Unable to figure out framebuffer device. ..."
//   QT_QPA_PLATFORM=";"                   -> "quorvel: QT_QPA_PLATFORM=";" names no Qt platform"
//   QT_SCALE_FACTOR=nan (or 0, inf, 1e-300, 100: outside 0.1 to 9)
//                                         -> "quorvel: QT_SCALE_FACTOR=nan ignored: the scale
//                                            is a number from 0.1 to 9", and the window at 1
// A platform chosen by QT_QPA_PLATFORM is used as it stands. Every line is one line: control
// characters in what it quotes are escaped.
#pragma once

#include <QApplication>

#include <memory>

namespace vcl {

// Makes Qt's application object on the first display that opens, or ends the process as
// above. Messages Qt gives while it starts are passed on once the display is open. The
// program's own application object comes after it (StartApplication, Startup.h).
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

} // namespace vcl
