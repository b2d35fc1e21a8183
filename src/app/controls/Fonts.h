// Scalable stand-ins for the faces the stored form names. The form keeps its face names;
// the stand-in draws them, tuned so that text keeps (within a few pixels) its stored width:
//   "MS Sans Serif"    -> DejaVu Sans Condensed (fonts-dejavu-extra), 92 % wide
//   "Arial"            -> Arimo (fonts-croscore)
//   "BankGothic Lt BT" -> Jura Bold, small capitals, 110 % wide
// All three are hinted vertically only, so that advances are the faces' own and do not
// follow the machine's fontconfig.
// Call RegisterFontSubstitutes() once, after the QApplication exists and before any widget.
// Afterwards QFontInfo(QFont("Arial")).family() == "Arimo".
#pragma once

#include <QFont>
#include <QString>

namespace vcl {

struct FontSubstitute {
    const char* storedFace;
    const char* face; // the family that draws it
    QFont::HintingPreference hinting;
    int stretch; // percent
    QFont::Capitalization capitalization;
};

// DejaVu Sans Condensed is a width of the family "DejaVu Sans" (stretch 87): asked for at 92,
// the font database picks it over the regular width and widens it to 92 % of the regular.
inline constexpr FontSubstitute kFontSubstitutes[] = {
    {"MS Sans Serif", "DejaVu Sans", QFont::PreferVerticalHinting, 92, QFont::MixedCase},
    {"Arial", "Arimo", QFont::PreferVerticalHinting, 100, QFont::MixedCase},
    {"BankGothic Lt BT", "Jura", QFont::PreferVerticalHinting, 110, QFont::SmallCaps},
};

// The one file that draws each stored face in each weight the form uses, and the Debian
// package that installs it.
struct FaceFile {
    const char* storedFace;
    bool bold;
    const char* family; // as the font database names the face in the file
    const char* style;
    const char* path;
    const char* package;
};

inline constexpr FaceFile kFaceFiles[] = {
    {"MS Sans Serif", false, "DejaVu Sans", "Condensed",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", "fonts-dejavu-extra"},
    {"MS Sans Serif", true, "DejaVu Sans", "Condensed Bold",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"},
    {"Arial", false, "Arimo", "Regular", "/usr/share/fonts/truetype/croscore/Arimo-Regular.ttf",
     "fonts-croscore"},
    {"Arial", true, "Arimo", "Bold", "/usr/share/fonts/truetype/croscore/Arimo-Bold.ttf",
     "fonts-croscore"},
    {"BankGothic Lt BT", true, "Jura", "Bold", "/usr/share/fonts/opentype/jura/Jura-Bold.otf",
     "fonts-jura"},
};

// Loads the substitute faces from their files where the font database does not list them
// already, and maps the stored face names onto them. Returns false, with one warning line
// naming the file and its package, if a face could not be loaded; its stored name then falls
// back to whatever the system offers. Later calls do nothing and return the first result.
bool RegisterFontSubstitutes();

// A stored font as its stand-in draws it: the stand-in's family, so that the font database
// finds it at once (no fallback list for a face it does not hold), an explicit hinting
// preference always, stretch and capitals where the stand-in needs them. A face without a
// stand-in keeps its family and gets vertical hinting.
//   PrepareStoredFont(QFont("BankGothic Lt BT")).family() == "Jura", .capitalization() == SmallCaps
QFont PrepareStoredFont(QFont font);

// Empty when the stored font (face and weight as the form stores them) is drawn by its face
// file; otherwise what draws it instead and the package to install:
//   "MS Sans Serif bold is drawn by DejaVu Sans Bold, not DejaVu Sans Condensed Bold
//    (/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf): install fonts-dejavu-extra"
// A face or weight without a face file gives an empty text.
QString FaceFileProblem(const QFont& storedFont);

} // namespace vcl
