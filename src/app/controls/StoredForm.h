// What loading the stored form does once uic has built it:
//  - a control's stored `color` and `fontColor` (colour names, below) become its palette:
//    Window and WindowText, or Base and Text for a text field (QLineEdit, TMemo);
//      Panel2 color "clBlue" -> Window (0, 0, 255)   Edit14 fontColor "clRed" -> Text (255, 0, 0)
//    where only one of the two is stored, the other is the theme's as LegibleWith keeps it
//    legible (in a dark theme, clBlue text gets the design's white field, clRed a black one),
//    chosen again whenever the desktop's theme changes while the program runs;
//  - every font given in points becomes its pixel height at 96 dpi, MulDiv(pt, 96, 72)
//    (8 pt -> 11 px, 10 -> 13, 36 -> 48), with vcl::PrepareStoredFont applied; the stored
//    face stays readable through StoredFace();
//  - the children of a TPanel with singleBorder move by the 2-pixel edge, since the stored
//    geometry is relative to the panel's client area.
// Call it right after setupUi(), once.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <memory>

class QObject;
class QWidget;

namespace vcl {

void LoadStoredForm(QWidget* form);

// While one lives, every font set on a widget is loaded as LoadStoredForm loads it, at the
// moment it is set, so that no control measures text in a font it has only on the way (no
// point-size font, no stored face the font database lacks). Build the form under one:
//   { vcl::StoredFontLoading fonts; ui->setupUi(form); vcl::LoadStoredForm(form); }
class StoredFontLoading {
public:
    StoredFontLoading();
    ~StoredFontLoading();
    StoredFontLoading(const StoredFontLoading&) = delete;
    StoredFontLoading& operator=(const StoredFontLoading&) = delete;

private:
    std::unique_ptr<QObject> loader_;
};

// The face the stored form names for a control's font, its own or inherited from its parent,
// while the font itself names the stand-in that draws it:
//   StoredFace(Label3) == "Arial"   (Label3->font().family() == "Arimo")
//   StoredFace(BitBtn1) == "MS Sans Serif"   (inherited from form1)
// A face without a stand-in is its font's family.
QString StoredFace(const QWidget* control);

// A control's geometry as the stored form gives it: relative to the client area of its
// parent; a notebook page's relative to its notebook.
//   StoredGeometry(Label3) == QRect(64, 8, ...)   (Panel2's client area starts at (2, 2))
QRect StoredGeometry(const QWidget* control);

// The colour a stored colour name stands for, one of the 16 the VCL names; else invalid:
//   StoredColor("clBlue") -> (0, 0, 255)   StoredColor("clYellow") -> (255, 255, 0)
//   StoredColor("clGray") -> (128, 128, 128)   StoredColor("blue"), StoredColor("") -> QColor()
QColor StoredColor(const QString& name);

// The WCAG 2 contrast ratio of two colours, 1 to 21, either order:
//   ContrastRatio(clBlue, clWhite) == 8.59   ContrastRatio(clRed, clWhite) == 4.00
double ContrastRatio(const QColor& a, const QColor& b);

// WCAG AA for text: the least contrast a text needs to be read.
inline constexpr double kLegibleContrast = 4.5;

// The colour to pair with a stored colour where the theme offers `themed` and the design
// would have `designed` (a stored text on the field colour, or a stored field colour with
// the text colour): the theme's where it is the design's or reaches 4.5 : 1, else the
// design's, else (the design's short of 4.5 : 1 and the theme on the other side of the
// stored colour, lighter or darker) black or white, on the theme's side:
//   LegibleWith(clBlue, white, white)          -> white     (the stored look)
//   LegibleWith(clBlue, #1b1e20, white)        -> white     (8.59 : 1; on #1b1e20 1.42)
//   LegibleWith(clRed, white, white)           -> white     (4.00 : 1, the stored look)
//   LegibleWith(clRed, #fcfcfc, white)         -> white     (a light theme: the stored pair)
//   LegibleWith(clRed, #2d2d2d, white)         -> black     (5.25 : 1; on white 4.00)
//   LegibleWith(clRed, #1b1e20, white)         -> black     (on #1b1e20 4.19)
//   LegibleWith(clRed, black, white)           -> black     (a high-contrast theme's own)
QColor LegibleWith(const QColor& stored, const QColor& themed, const QColor& designed);

// MulDiv(points, 96, 72), rounded half away from zero as the window system rounds.
int PixelHeight(int points);

} // namespace vcl
