// The five JPEG pictures: the cover and the four teaching cards, drawn at their pixel sizes.
#pragma once

#include <QImage>
#include <QString>

struct Faces {
    QString sans;    // headings and captions
    QString display; // the wide lettering of the formulas
    int displayStretch = 100;
};

QImage DrawCover(const Faces& faces);            // 343 x 246
QImage DrawAreaCard(const Faces& faces);         // 205 x 301
QImage DrawGraphsCard(const Faces& faces);       // 425 x 281
QImage DrawDiscriminantCard(const Faces& faces); // 175 x 171
QImage DrawGeometryCard(const Faces& faces);     // 330 x 158
