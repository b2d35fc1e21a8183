// How far apart two pictures of one size are.
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// The mean and the largest difference of the colour channels (not alpha) of two images of
// one size, as QImage::pixel() reads them:
//   QVERIFY(Compare(reduced, picture.copy(crop)).mean < 5.0);
struct Difference {
    double mean = 0;
    int largest = 0;
};
inline Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    long total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int diff : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                total += std::abs(diff);
                d.largest = std::max(d.largest, std::abs(diff));
            }
        }
    }
    d.mean = double(total) / (3.0 * a.width() * a.height());
    return d;
}
