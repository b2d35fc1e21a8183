// What a test compares of a picture: its pixels alone, as 32-bit RGB at a device pixel ratio
// of 1, so that two pictures of the same pixels compare equal however they were made:
//   QCOMPARE(Pixels(field->grab().toImage()), Pixels(expected));
#pragma once

#include "PictureDifference.h"

#include <QImage>

inline QImage Pixels(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}
