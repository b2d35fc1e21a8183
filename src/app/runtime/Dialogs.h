// The two modal boxes. Both show the caption they are given (the program passes its title,
// see ShowMessage in Application.h) and one "OK" button that is the default (Enter) and the
// cancel button (Escape); the close box ends them too.
#pragma once

#include <QString>

namespace vcl {

// A plain message: no icon, no sound, the text exactly as given, wrapped at word breaks
// within half the screen width, centred on the screen. Returns when the box is closed.
// A work area no screen has (a window manager's 0,0,1,1, a scale that leaves a screen of
// 1 x 1) counts as the whole screen, or else as 640 x 480.
//   MessageDialog("Quorvel", "Esta faltando colocar algum valor! ") shows the text with its last
//   blank.
void MessageDialog(const QString& caption, const QString& text);

// The application's error box: the stop icon and the text as given (the caller has
// applied the full-stop rule). A text too long for the screen wraps anywhere and scrolls.
// Both boxes select and copy exactly their text, and give it to a screen reader with its
// control characters dropped (a NUL would end it) and CR LF as LF. They draw it left to right,
// with each line of the quoted part isolated when it could reorder the rest, CR LF as one line
// break, and a cluster of more than 32 units with its first 32; a text with line breaks is as
// wide as its widest line:
//   "'\u202E123abc' is not a valid integer value." -> drawn 'cba321' is not a valid integer value.
//   "'\u05D0\u05D1' is not a valid integer value." -> drawn 'בא' is not a valid integer value.
//   "'a\nb\u202Ecd' is not a valid integer value." -> drawn 'a
//                                                         bdc' is not a valid integer value.
void ErrorDialog(const QString& caption, const QString& text);

// Makes a screen reader meet both boxes as the toolkit's own message box: role AlertMessage,
// named by the caption, the message as description and value. Call it before the first box
// opens; calling it again does nothing.
void InstallAccessibleBoxes();

// Whether one of the two boxes is open. Key repeats do not reach an open box: Return held on
// the button that opened it leaves it open until a new key press.
bool AnyBoxIsOpen();

} // namespace vcl
