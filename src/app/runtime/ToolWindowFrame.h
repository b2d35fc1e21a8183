// The tool-window frame the program draws itself where the window system would otherwise
// draw Qt's own (a Wayland compositor that leaves decorations to the client: mutter, weston,
// kwin_wayland when asked for none): a caption with the window's title and a close button
// only, no minimise or maximise, and a sizing border on every side. The window then has no
// frame of the window system's, and its outer size is the stored one with the frame in it:
//   a 658 x 459 window -> border 4, caption 19 (under a 4-pixel border), the client area
//                         650 x 432 at (4, 23), as the stored form has it
// The caption moves the window (the compositor's move), the border resizes it (unless
// FixedSize: a box's dialog frame), the close button (objectName "closeButton", accessible
// name "Fechar") closes it as the window system's would. The frame's margins are added to
// those of the window's layout, which holds its client area.
#pragma once

class QWidget;

namespace vcl {

inline constexpr int kToolFrameBorder = 4;
inline constexpr int kToolCaptionHeight = 19;

enum class FrameSizing { Resizable, FixedSize };

void DrawToolWindowFrame(QWidget* window, FrameSizing sizing = FrameSizing::Resizable);

// Whether the window system leaves the frame to the program: the Wayland platform, where
// the compositor draws no decorations for a window that asks for none; but not under sway
// (SWAYSOCK set), which frames every window that does not ask for client-side decorations,
// and Qt 6.4 has no way to ask: there the frame is sway's.
bool FrameLeftToProgram();

} // namespace vcl
