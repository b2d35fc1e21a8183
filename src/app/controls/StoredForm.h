// What loading the stored form does once uic has built it:
//  - a control's stored `color` and `fontColor` (colour names, below) become its palette:
//    Window and WindowText, or Base and Text for a text field (QLineEdit, TMemo);
//      Panel2 color "clBlue" -> Window (0, 0, 255)   Edit14 fontColor "clRed" -> Text (255, 0, 0)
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

// MulDiv(points, 96, 72), rounded half away from zero as the window system rounds.
int PixelHeight(int points);

} // namespace vcl
