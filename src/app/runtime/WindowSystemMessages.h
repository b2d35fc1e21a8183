// Qt's X11 platform warns on stderr of every client message it does not handle, and window
// managers send their own to every window (Enlightenment: _E_COMP_FLUSH and _E_COMP_DUMP on
// each switch of desktop). Those warnings are dropped; every other message, of that
// category too, goes on to the handler that was installed before:
//   qt.qpa.xcb: Unhandled client message:  "_E_COMP_FLUSH"   -> dropped
//   qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow) ... -> passed on
// Call it once the application object exists (StartApplication does).
#pragma once

namespace vcl {

void QuietWindowManagerMessages();

} // namespace vcl
