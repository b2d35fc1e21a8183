/*
 * Draws two icons on a grid of 32 units, scaled to the wanted size, and converts such drawings to
 * palette images and back. ToIconImage() splits the pixels into transparent and opaque, builds a
 * palette from the opaque ones and stores the nearest entry for each; FromIconImage() reverses
 * this. Sizes up to 32 are drawn without smoothing, so that edges keep exact colours, which later
 * pixel comparisons rely on.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace {

// The position in this table is the index stored in a 4 bit image, and the whole table becomes its
// palette, used or not.
const QRgb kStandard16[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Also a marker: DrawProgramIcon() fills with this colour and, for sixteen colours, later searches
// for the exact value to replace it. Nothing else in that drawing may use it.
const QColor kPaleGreen(200, 250, 200);

// Squared distance with green weighted most: a step of 10 costs 400 in green, 300 in red and 200
// in blue. No root is taken, since the results are only compared. The largest value, 585225, fits
// an int.
int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// On a tie the lower index wins. The palette may hold at most 256 entries, because the index is
// narrowed to 8 bits.
std::uint8_t Nearest(const QList<QRgb>& palette, QRgb colour) {
    int best = 0;
    for (int i = 1; i < palette.size(); ++i) {
        if (Distance(palette[i], colour) < Distance(palette[best], colour)) {
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

using Colour = std::array<int, 3>;

// Median cut over the weighted colours until there are `count` boxes.
QList<QRgb> MedianCut(const std::map<Colour, int>& histogram, int count) {
    // Starts with one box of all the colours, then keeps halving the box with the widest range in
    // a single channel.
    std::vector<std::vector<std::pair<Colour, int>>> boxes(1);
    for (const auto& entry : histogram) {
        boxes[0].push_back(entry);
    }
    while (static_cast<int>(boxes.size()) < count) {
        int chosen = -1;
        std::size_t chosenChannel = 0;
        int widest = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].size() < 2) {
                continue;
            }
            for (std::size_t c = 0; c < 3; ++c) {
                const auto [low, high] = std::minmax_element(
                    boxes[b].begin(), boxes[b].end(),
                    [c](const auto& x, const auto& y) { return x.first[c] < y.first[c]; });
                const int range = high->first[c] - low->first[c];
                if (range > widest) {
                    widest = range;
                    chosen = static_cast<int>(b);
                    chosenChannel = c;
                }
            }
        }
        // The colours in the histogram are distinct, so a box of two or more has a range above 0.
        // Getting here means that each box holds one colour, and the palette ends up shorter than
        // `count`.
        if (chosen < 0) {
            break;
        }
        auto& box = boxes[static_cast<std::size_t>(chosen)];
        std::stable_sort(box.begin(), box.end(), [c = chosenChannel](const auto& x, const auto& y) {
            return x.first[c] < y.first[c];
        });
        long total = 0;
        for (const auto& entry : box) {
            total += entry.second;
        }
        // Splits where half the pixels, not half the colours, are reached: weights 1, 1, 10, 2
        // have a total of 14, and the running sum 12 passes half, so three entries stay and one
        // moves. The loop stops before the last entry, so neither side is left empty.
        long running = 0;
        std::size_t split = 1;
        for (std::size_t i = 0; i + 1 < box.size(); ++i) {
            running += box[i].second;
            split = i + 1;
            if (running * 2 >= total) {
                break;
            }
        }
        std::vector<std::pair<Colour, int>> upper(box.begin() + static_cast<long>(split),
                                                  box.end());
        // `box` refers into `boxes`, and push_back() may move the storage, so it has to be
        // shortened first.
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> palette;
    for (const auto& box : boxes) {
        long weight = 0;
        std::array<long, 3> sum{};
        for (const auto& [colour, n] : box) {
            weight += n;
            for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += static_cast<long>(colour[c]) * n;
            }
        }
        // Adding half the weight rounds to the nearest value: three pixels of 10 and one of 21 sum
        // to 51, and (51 + 2) / 4 gives 13.
        palette << qRgb(static_cast<int>((sum[0] + weight / 2) / weight),
                        static_cast<int>((sum[1] + weight / 2) / weight),
                        static_cast<int>((sum[2] + weight / 2) / weight));
    }
    return palette;
}

QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the transparent ground must be filled in.
    image.fill(Qt::transparent);
    return image;
}

// The splash: an arrow that rises from the lower left and bends to point right.
QPainterPath Splash() {
    QPainterPath path;
    path.moveTo(7.0, 22.5);
    path.cubicTo(7.5, 18.0, 8.0, 13.5, 10.5, 11.0);
    path.cubicTo(12.0, 9.5, 14.0, 9.5, 16.0, 9.5);
    // The head spans y 6 to 19 around a shaft from 9.5 to 15, with its tip at (23.5, 12.5).
    path.lineTo(15.5, 6.0);
    path.lineTo(23.5, 12.5);
    path.lineTo(16.0, 19.0);
    path.lineTo(16.0, 15.0);
    path.cubicTo(14.5, 15.0, 13.5, 15.5, 13.0, 17.0);
    path.cubicTo(12.5, 19.0, 12.5, 21.0, 12.5, 23.0);
    path.cubicTo(11.0, 24.5, 8.5, 24.5, 7.0, 22.5);
    path.closeSubpath();
    return path;
}

} // namespace

QImage DrawProgramIcon(int size, bool sixteenColours) {
    QImage image = Canvas(size);
    const bool smooth = size > 32;
    const bool detailed = size >= 32;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    // Later shapes cover earlier ones. The shadow lies 3 units right of and below the sheet, so
    // only a strip of it shows at those two sides.
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRect(QRectF(4, 4, 26, 26));
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(1, 1, 26, 26));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3, 3, 22, 22));
    painter.setBrush(kPaleGreen);
    painter.drawPolygon(QPolygonF({{25, 3}, {25, 25}, {3, 25}}));
    if (detailed) {
        painter.setBrush(QColor(0, 128, 0));
        painter.drawRect(QRectF(24, 3, 1, 22));
        painter.drawRect(QRectF(3, 24, 22, 1));
    }
    const QPainterPath splash = Splash();
    if (sixteenColours) {
        painter.setBrush(QColor(0, 255, 0));
    } else {
        // The focal point sits one unit up and left of the centre, which moves the brightest spot
        // that way.
        QRadialGradient gloss(QPointF(11.5, 12.5), 12, QPointF(10.5, 11.5));
        gloss.setColorAt(0.0, QColor(215, 255, 200));
        gloss.setColorAt(0.3, QColor(60, 240, 40));
        gloss.setColorAt(0.75, QColor(20, 190, 10));
        gloss.setColorAt(1.0, QColor(0, 120, 0));
        painter.setBrush(gloss);
    }
    // At 16 pixels a unit is half a pixel, so the pen is 2 units wide to stay one pixel thick.
    painter.setPen(
        QPen(Qt::black, size >= 32 ? 1.0 : 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(splash);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sixteenColours ? QColor(Qt::white) : QColor(240, 255, 235, 220));
    if (detailed || smooth) {
        painter.drawEllipse(QRectF(9.0, 12.5, 1.6, 4.5));
        painter.drawEllipse(QRectF(12.0, 10.6, 3.5, 1.4));
    }
    // Painting has to end before the pixels are read and changed directly.
    painter.end();
    if (sixteenColours) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (image.pixel(x, y) == kPaleGreen.rgb()) {
                    // Neighbours alternate, because the parity of x + y changes with each step:
                    // (10, 20) turns white and (11, 20) green.
                    image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 255, 0) : qRgb(255, 255, 255));
                }
            }
        }
    }
    return image;
}

namespace {

QImage DrawExitIconAt(ExitIconStyle style, int size) {
    QImage image = Canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, size > 32);
    painter.scale(size / 32.0, size / 32.0);

    // Forehead, brow, nose, lips and chin, facing left, just right of the middle.
    QPainterPath profile;
    // The line runs from y -1 to 33, past the 0 to 32 canvas, so its ends and the closing edges of
    // both halves fall outside the picture.
    profile.moveTo(18, -1);
    profile.lineTo(18, 6);
    profile.lineTo(17, 9);
    profile.lineTo(18, 11);
    profile.lineTo(14, 17);
    profile.lineTo(17, 18.5);
    profile.lineTo(16, 20.5);
    profile.lineTo(17.5, 22);
    profile.lineTo(16.5, 24);
    profile.lineTo(16, 27);
    profile.lineTo(18, 29);
    profile.lineTo(18, 33);
    QPainterPath left = profile;
    left.lineTo(-1, 33);
    left.lineTo(-1, -1);
    left.closeSubpath();
    QPainterPath right = profile;
    right.lineTo(33, 33);
    right.lineTo(33, -1);
    right.closeSubpath();

    const double outline = size >= 32 ? 1.0 : 2.0;
    if (style == ExitIconStyle::Violet32) {
        painter.fillRect(QRectF(0, 0, 32, 32), QColor(96, 80, 208));
        painter.fillRect(QRectF(0, 0, 32, 2), QColor(160, 150, 245));
        painter.fillRect(QRectF(0, 0, 2, 32), QColor(160, 150, 245));
        painter.fillRect(QRectF(0, 27, 32, 5), QColor(56, 16, 112));
        // Everything up to setClipping(false) stays in the right half. The 5 unit pen is centred
        // on the profile, so only its right 2.5 units show, as a light edge.
        painter.setClipPath(right);
        painter.fillRect(QRectF(0, 0, 32, 32), QColor(232, 208, 160));
        painter.setPen(QPen(QColor(255, 248, 176), 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(profile);
        painter.fillRect(QRectF(28, 0, 4, 32), QColor(136, 84, 36));
        painter.fillRect(QRectF(0, 27, 32, 5), QColor(136, 84, 36));
        // The black outline straddles the profile, so the clip must be off or its left half would
        // be lost.
        painter.setClipping(false);
    } else {
        const bool cyan = style == ExitIconStyle::Cyan16;
        painter.setPen(Qt::NoPen);
        painter.setBrush(cyan ? QColor(0, 128, 128) : QColor(24, 40, 200));
        painter.drawPath(left);
        painter.setBrush(cyan ? QColor(0, 255, 255) : QColor(110, 170, 255));
        painter.drawPath(right);
    }
    painter.setPen(QPen(Qt::black, outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(profile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(7, 6, 4, 8));
    painter.drawEllipse(QRectF(22, 6, 4, 8));
    QPainterPath smile;
    smile.moveTo(4, 17.5);
    smile.cubicTo(8, 26, 24, 26, 28, 17.5);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(smile);
    painter.end();

    if (size == 16) {
        // The face stops one row short of the top and bottom; only the profile line goes on.
        for (int x = 0; x < 16; ++x) {
            for (int y : {0, 15}) {
                // The exact test for black works because this size is drawn without smoothing.
                if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
    }
    return image;
}

} // namespace

QImage DrawExitIcon(ExitIconStyle style) {
    // The two small styles share the geometry of the large one at half its scale.
    return DrawExitIconAt(style, style == ExitIconStyle::Violet32 ? 32 : 16);
}

// A size of 16 would also get the transparent top and bottom rows.
QImage DrawExitIcon(int size) {
    return DrawExitIconAt(ExitIconStyle::Violet32, size);
}

// Works in two passes, since the palette depends on the colours of the whole image. A bit count
// other than 4 takes the 8 bit path.
IconImage ToIconImage(const QImage& source, int bitCount) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IconImage icon;
    icon.width = image.width();
    icon.height = image.height();
    icon.bitCount = bitCount;
    const std::size_t pixels = static_cast<std::size_t>(icon.width * icon.height);
    // Transparent pixels keep index 0, which is also a real palette entry, so only the
    // `transparent` flag tells them apart.
    icon.indices.assign(pixels, 0);
    icon.transparent.assign(pixels, false);
    std::map<Colour, int> histogram;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Alpha 127 counts as transparent and 128 as opaque; partial alpha is lost here.
            if (qAlpha(pixel) < 128) {
                icon.transparent[static_cast<std::size_t>(y * icon.width + x)] = true;
            } else {
                ++histogram[{qRed(pixel), qGreen(pixel), qBlue(pixel)}];
            }
        }
    }
    if (bitCount == 4) {
        icon.palette = QList<QRgb>(std::begin(kStandard16), std::end(kStandard16));
    } else if (histogram.size() <= 256) {
        // With few enough colours the palette is exact and Nearest() finds each one at distance 0.
        // An image with no opaque pixel gets an empty palette, which is then never searched.
        for (const auto& entry : histogram) {
            icon.palette << qRgb(entry.first[0], entry.first[1], entry.first[2]);
        }
    } else {
        icon.palette = MedianCut(histogram, 256);
    }
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * icon.width + x);
            if (!icon.transparent[at]) {
                icon.indices[at] = Nearest(icon.palette, image.pixel(x, y));
            }
        }
    }
    return icon;
}

QImage FromIconImage(const IconImage& icon) {
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * icon.width + x);
            image.setPixel(
                x, y, icon.transparent[at] ? qRgba(0, 0, 0, 0) : icon.palette[icon.indices[at]]);
        }
    }
    return image;
}

// main() picks entries 0 and 2 by position for the 16 and 32 pixel PNGs, so the order matters.
std::vector<IconImage> ProgramIconImages() {
    return {ToIconImage(DrawProgramIcon(16), 8), ToIconImage(DrawProgramIcon(32, true), 4),
            ToIconImage(DrawProgramIcon(32), 8)};
}

std::vector<IconImage> ExitIconImages() {
    return {ToIconImage(DrawExitIcon(ExitIconStyle::Violet32), 8),
            ToIconImage(DrawExitIcon(ExitIconStyle::Cyan16), 4),
            ToIconImage(DrawExitIcon(ExitIconStyle::Blue16), 8)};
}
