// A text for one line of a message on a terminal: control characters, which would end the line
// or act on the terminal (ESC sequences), are written as escapes; everything else is kept.
//   OneLine("--x<ESC>[31mred<LF>second") -> "--x\x1b[31mred\nsecond" (backslash escapes)
//   OneLine("tab<TAB>here")              -> "tab\there"
//   OneLine("Equações")                  -> "Equações"
#pragma once

#include <QString>

namespace vcl {

QString OneLine(const QString& text);

} // namespace vcl
