// The five JPEG pictures: the cover and the four teaching cards. Each is drawn in layout
// pixels at the size given; `scale` 2 draws the same picture at twice the size for screens of
// device pixel ratio 2; the image's devicePixelRatio() is `scale`.
//   DrawCover(faces, 1).size() == QSize(343, 246); DrawCover(faces, 2).size() == QSize(686, 492)
#pragma once

#include <QImage>
#include <QString>

struct Faces {
    QString sans;    // headings and captions
    QString display; // the wide lettering of the formulas
    int displayStretch = 100;
};

QImage DrawCover(const Faces& faces, int scale);            // 343 x 246
QImage DrawAreaCard(const Faces& faces, int scale);         // 205 x 301
QImage DrawGraphsCard(const Faces& faces, int scale);       // 425 x 281
QImage DrawDiscriminantCard(const Faces& faces, int scale); // 175 x 171
QImage DrawGeometryCard(const Faces& faces, int scale);     // 330 x 158
