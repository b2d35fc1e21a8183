// Scalable stand-ins for the faces the stored form names. The form keeps its face names;
// the stand-in draws them, tuned so that text keeps (within a few pixels) its stored width:
//   "MS Sans Serif"    -> DejaVu Sans (fonts-dejavu-core), 92 % wide
//   "Arial"            -> Arimo (fonts-croscore)
//   "BankGothic Lt BT" -> Jura Bold, small capitals, 110 % wide
// All three are hinted vertically only, so that advances are the faces' own and do not
// follow the machine's fontconfig.
// Call RegisterFontSubstitutes() once, after the QApplication exists and before any widget.
// Afterwards QFontInfo(QFont("Arial")).family() == "Arimo".
#pragma once

#include <QFont>

namespace vcl {

struct FontSubstitute {
    const char* storedFace;
    const char* face; // the family that draws it
    QFont::HintingPreference hinting;
    int stretch; // percent
    QFont::Capitalization capitalization;
};

inline constexpr FontSubstitute kFontSubstitutes[] = {
    {"MS Sans Serif", "DejaVu Sans", QFont::PreferVerticalHinting, 92, QFont::MixedCase},
    {"Arial", "Arimo", QFont::PreferVerticalHinting, 100, QFont::MixedCase},
    {"BankGothic Lt BT", "Jura", QFont::PreferVerticalHinting, 110, QFont::SmallCaps},
};

// Loads the substitute faces from their files and maps the stored face names onto them.
// Returns false if a face could not be loaded; its stored name then falls back to whatever
// the system offers. Later calls do nothing and return the first call's result.
bool RegisterFontSubstitutes();

// A stored font as its stand-in draws it: the stand-in's family, so that the font database
// finds it at once (no fallback list for a face it does not hold), an explicit hinting
// preference always, stretch and capitals where the stand-in needs them. A face without a
// stand-in keeps its family and gets vertical hinting.
//   PrepareStoredFont(QFont("BankGothic Lt BT")).family() == "Jura", .capitalization() == SmallCaps
QFont PrepareStoredFont(QFont font);

} // namespace vcl
