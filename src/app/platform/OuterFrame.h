// The window's stored place and outer size, frame included, on a desktop whose window
// manager draws the frame. The frame's size is known only once the window manager has
// framed the window (on X11 it says so in _NET_FRAME_EXTENTS, which is asked for before the
// window maps); the client area then takes the size and place that make the outer frame
//   KeepOuterFrame(form, QRect(85, 72, 658, 459))
//   openbox, frame 1,1,20,5 (left, right, top, bottom) -> client 656 x 434 at (86, 92)
//   no window manager (no frame reported)              -> client 658 x 459 at (85, 72)
//   xfwm4 at scale 2, frame 5,5,29,5 screen pixels      -> client 1306 x 884 screen pixels at
//                                                          (175, 173): outer 1316 x 918 at (170,
//                                                          144)
// This happens for the first show only; the user's own moves and resizes stand, also against
// extents that come after them. Extents no frame has (negative, or beyond a quarter of the
// screen: -100, 100,000, 2^31) are ignored, and the client keeps `outer`. Where the
// toolkit draws the frame itself (Wayland), its margins are known at once; a Wayland
// compositor places the window where it chooses.
#pragma once

#include <QRect>

class QWidget;

namespace vcl {

// Call it before the window is first shown, with its client geometry already set to
// `outer`, which is what it keeps where no frame is ever reported.
void KeepOuterFrame(QWidget* window, const QRect& outer);

} // namespace vcl
