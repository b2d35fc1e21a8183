/*
 * Paints a cover picture and four framed cards of school formulas and graphs, each at a whole
 * multiple of its layout size. Every picture is laid out in fixed layout pixels on a canvas whose
 * device pixel ratio does the scaling. Formulas are built as nested boxes that know their width,
 * ascent and descent, and are then placed by their baseline. The drawing helpers share the
 * caller's painter and most leave their own pen and brush on it, so callers set theirs again. What
 * is painted later covers what came before, so the order of the calls is part of the picture.
 */
#include "cards.h"

#include "formula.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QColor kLightRed(234, 98, 98);
const QColor kDarkRed(119, 0, 0);
const QColor kHeadingBlue(0, 0, 255);

QFont SansFont(const Faces& faces, int pixels, bool bold) {
    QFont font(faces.sans);
    // Sizes are in pixels, not points, so the text does not depend on the screen's resolution
    // setting; the canvas scale enlarges it with the rest.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Without font merging, a character missing from the face is not borrowed from another font,
    // so every character in the texts below has to exist in the chosen face.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

// Capitals of the wide face; lower-case letters come out as small capitals.
QFont DisplayFont(const Faces& faces, int pixels) {
    QFont font(faces.display);
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setStretch(faces.displayStretch);
    // A lower-case "b" is drawn as a smaller "B", which is how the area card tells the two bases
    // of the trapezium apart.
    font.setCapitalization(QFont::SmallCaps);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

// `width` x `height` in layout pixels, `scale` device pixels to each: painting on it in layout
// coordinates draws the same picture at `scale` times the size.
QImage Canvas(int width, int height, int scale, QImage::Format format) {
    // A 343 x 246 layout at scale 2 gets 686 x 492 device pixels. The pixels start out undefined,
    // so callers have to fill the image before painting on it.
    QImage image(width * scale, height * scale, format);
    image.setDevicePixelRatio(scale);
    return image;
}

QImage WhiteSheet(int width, int height, int scale) {
    QImage image = Canvas(width, height, scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The bevelled frame: light on the left and top, dark on the right and bottom, mitred corners.
void DrawFrame(QPainter& painter, const QRect& outer, int thickness = 10) {
    const double l = outer.left();
    const double t = outer.top();
    // QRect::right() is the last column inside, one less than left plus width, so 1 is added to
    // get the edge itself. QRect(2, 2, 200, 296) gives edges at 2 and 202 across, and at 2 and 298
    // down.
    const double r = outer.right() + 1.0;
    const double b = outer.bottom() + 1.0;
    const double w = thickness;
    painter.save();
    // The two polygons meet along the corner diagonals. With antialiasing each would cover those
    // pixels only in part and the sheet would show through as a thin seam. The save and restore
    // around this give the caller its smoothing back.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDarkRed);
    // The points run along the outer edge and return along the inner one, which leaves the middle
    // of the frame unpainted. Both polygons use the same end points at the top right and bottom
    // left, and these make the mitres.
    painter.drawPolygon(
        QPolygonF({{r, t}, {r, b}, {l, b}, {l + w, b - w}, {r - w, b - w}, {r - w, t + w}}));
    painter.setBrush(kLightRed);
    painter.drawPolygon(
        QPolygonF({{l, b}, {l, t}, {r, t}, {r - w, t + w}, {l + w, t + w}, {l + w, b - w}}));
    painter.restore();
}

void DrawCentred(QPainter& painter, const Box& box, double centreX, double baseline) {
    // The point passed to Draw is the left end of the baseline: a box 60 wide centred on 102
    // starts at 72.
    box.Draw(painter, {centreX - box.width / 2, baseline});
}

Box Heading(const Faces& faces, const QString& text, int pixels = 20) {
    return Text(SansFont(faces, pixels, true), text, kHeadingBlue);
}

void Prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QPolygonF RegularPolygon(QPointF centre, double radius, int corners, double firstDegrees) {
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        const double a = (firstDegrees + 360.0 * i / corners) * std::numbers::pi / 180.0;
        // The sine is subtracted because y grows downwards, so angles turn anticlockwise as in
        // mathematics. A first angle of 90 puts a corner straight above the centre: for (127, 84)
        // and radius 21 that is (127, 63).
        polygon << QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    }
    return polygon;
}

// Three passes of a box blur over the alpha channel approximate a Gaussian glow.
QImage BlurredAlpha(const QImage& source, int radius) {
    // Width, height and radius all count device pixels here, not layout pixels, so the caller
    // multiplies its radius by the scale.
    const int w = source.width();
    const int h = source.height();
    std::vector<int> alpha(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            alpha[static_cast<std::size_t>(y * w + x)] = qAlpha(source.pixel(x, y));
        }
    }
    std::vector<int> next(alpha.size());
    // One pass blurs all rows or all columns. Blurring in one direction and then the other gives
    // the same square blur as a two-dimensional window, with far fewer additions.
    auto pass = [&](bool horizontal) {
        const int lines = horizontal ? h : w;
        const int length = horizontal ? w : h;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> int& {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return alpha[static_cast<std::size_t>(y * w + x)];
            };
            for (int i = 0; i < length; ++i) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int j = i + k;
                    // Positions beyond the end count as transparent while the divisor stays the
                    // full window, so the glow fades towards the image border. With radius 9 the
                    // window is 19 wide, and the first pixel of a fully opaque line becomes 255 *
                    // 10 / 19 = 134.
                    sum += (j >= 0 && j < length) ? at(j) : 0;
                }
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                next[static_cast<std::size_t>(y * w + x)] = sum / (2 * radius + 1);
            }
        }
        // The sums need the unblurred neighbours, so results go to the second buffer. The swap
        // then makes them the input of the next pass, and the old values are overwritten
        // completely.
        alpha.swap(next);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    QImage glow(w, h, QImage::Format_ARGB32);
    // With the source's pixel ratio the glow covers the same layout area, and drawing it at (0, 0)
    // lines it up with the shapes.
    glow.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The blurred alpha is raised by a quarter and capped: 100 becomes 125, and everything
            // from 204 up becomes 255. The colour is the same everywhere, as ARGB32 keeps it apart
            // from the alpha.
            const int a = std::min(255, alpha[static_cast<std::size_t>(y * w + x)] * 5 / 4);
            glow.setPixel(x, y, qRgba(175, 205, 255, a));
        }
    }
    return glow;
}

void Sphere(QPainter& painter, QPointF centre, double radius) {
    // The gradient's centre sits up and to the left, as if lit from there. The opposite rim is
    // about 1.53 radii from it, beyond the gradient's 1.45, and takes the last, darkest colour.
    QRadialGradient shade(centre + QPointF(-0.35 * radius, -0.4 * radius), radius * 1.45);
    shade.setColorAt(0.0, QColor(255, 175, 165));
    shade.setColorAt(0.22, QColor(215, 35, 35));
    shade.setColorAt(0.65, QColor(140, 0, 0));
    shade.setColorAt(1.0, QColor(60, 0, 0));
    painter.setPen(QPen(QColor(70, 0, 0), 1));
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(centre + QPointF(-0.38 * radius, -0.48 * radius), radius * 0.28,
                        radius * 0.18);
}

void Ball(QPainter& painter, QPointF centre, int index, const QFont& font, QChar letter,
          QColor colour) {
    const double radius = 19;
    // The small spheres come first so that the main one covers part of them. Even indices have
    // theirs on the left and odd ones on the right; indices 0, 3 and 6 of the cover's letters get
    // a second one on the other side.
    Sphere(painter, centre + QPointF(index % 2 ? 10 : -10, 9), 12);
    if (index % 3 == 0) {
        Sphere(painter, centre + QPointF(index % 2 ? -9 : 9, 11), 10);
    }
    Sphere(painter, centre, radius);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString(letter));
    const QRectF ink = glyph.boundingRect();
    // The letter is centred by its inked outline, not by its advance width and baseline, so
    // letters of different shapes all sit in the middle of the ball, one pixel low.
    glyph.translate(centre - ink.center() + QPointF(0, 1));
    painter.setPen(QPen(QColor(40, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The outline is stroked before the fill, which then covers its inner half. About 1.25 pixels
    // of dark edge remain outside the letter, and its strokes keep their full thickness.
    painter.drawPath(glyph);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(glyph);
}

void OpenArrowhead(QPainter& painter, QPointF tip, QPointF direction, double size) {
    // The direction may have any length except zero, since it is divided by its length. For a tip
    // at (100, 50), direction (1, 0) and size 6, the barbs start at (94, 53.6) and (94, 46.4).
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF u = direction / length;
    const QPointF n(-u.y(), u.x());
    painter.drawPolyline(
        QPolygonF({tip - u * size + n * size * 0.6, tip, tip - u * size - n * size * 0.6}));
}

void Axes(QPainter& painter, const Faces& faces, QPointF origin, double lengthX, double lengthY) {
    painter.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Each axis starts 8 pixels on the far side of the origin, so the two lines cross there
    // instead of only meeting.
    painter.drawLine(origin - QPointF(8, 0), origin + QPointF(lengthX, 0));
    painter.drawLine(origin + QPointF(0, 8), origin - QPointF(0, lengthY));
    OpenArrowhead(painter, origin + QPointF(lengthX, 0), {1, 0}, 6);
    OpenArrowhead(painter, origin - QPointF(0, lengthY), {0, -1}, 6);
    QFont letter = SansFont(faces, 11, false);
    letter.setItalic(true);
    painter.setFont(letter);
    painter.drawText(origin + QPointF(lengthX - 3, 13), QStringLiteral("x"));
    painter.drawText(origin + QPointF(-12, -lengthY + 6), QStringLiteral("y"));
    // DrawGraphsCard draws its graph line straight after this call and relies on this pen being
    // set.
    painter.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A circle open near its end, the arrowhead showing the way round.
void TurningCircle(QPainter& painter, QPointF centre, double radius, bool clockwise) {
    // Angles count anticlockwise from three o'clock, so a negative span runs clockwise. The
    // clockwise arc goes from 110 to -190, which is 170 on the circle, and the other from 70 to
    // 370, which is 10. Both leave a gap of 60 degrees, one at the upper left and one at the upper
    // right.
    const double startDegrees = clockwise ? 110 : 70;
    const double spanDegrees = clockwise ? -300 : 300;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc takes its angles in sixteenths of a degree.
    painter.drawArc(box, static_cast<int>(startDegrees * 16), static_cast<int>(spanDegrees * 16));
    const double endDegrees = startDegrees + spanDegrees;
    const double a = endDegrees * std::numbers::pi / 180.0;
    const QPointF tip(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    // This is the unit tangent in the direction of travel, with y downwards. At the clockwise end,
    // -190 degrees, it is about (0.17, -0.98): upwards on the left side, as a clockwise turn
    // requires.
    const QPointF along =
        clockwise ? QPointF(std::sin(a), std::cos(a)) : QPointF(-std::sin(a), -std::cos(a));
    const QPointF n(-along.y(), along.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The arc's end is the middle of the arrowhead's base, and the point lies 7 pixels further on,
    // inside the gap.
    painter.drawPolygon(QPolygonF({tip + along * 7, tip + n * 4.5, tip - n * 4.5}));
}

} // namespace

QImage DrawCover(const Faces& faces, int scale) {
    const int width = 343;
    const int height = 246;
    QImage image = Canvas(width, height, scale, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));

    // The shapes are kept in variables because each is drawn twice, once into the silhouette for
    // the glow and once in its colour. Both uses have to agree, or the glow would be out of place.
    const QPolygonF redPentagon = RegularPolygon({127, 84}, 21, 5, 90);
    const QPolygonF triangle({{171, 50}, {204, 152}, {138, 152}});
    const QRectF limeSquare(207, 66, 30, 30);
    const QRectF yellowBar(95, 102, 15, 74);
    const QPointF circleCentre(171, 121);
    const double circleRadius = 14;
    const QPolygonF trapezium({{128, 132}, {214, 132}, {236, 162}, {106, 162}});
    const QRectF blueBar(236, 100, 15, 76);
    const QRectF redSquare(116, 170, 26, 26);
    const QPolygonF cyanPentagon = RegularPolygon({178, 186}, 17, 5, 90);

    QImage silhouette = Canvas(width, height, scale, QImage::Format_ARGB32);
    silhouette.fill(Qt::transparent);
    {
        // Only the silhouette's alpha is used later, so white serves for every shape. The inner
        // block ends this painter before the pixels are read.
        QPainter painter(&silhouette);
        Prepare(painter);
        // The 6-pixel pen widens each filled shape by 3 pixels all round, so that the glow starts
        // outside the coloured shape painted over it.
        painter.setPen(QPen(Qt::white, 6));
        painter.setBrush(Qt::white);
        painter.drawPolygon(redPentagon);
        painter.drawRect(limeSquare);
        painter.drawRect(yellowBar);
        painter.drawRect(blueBar);
        painter.drawRect(redSquare);
        painter.drawPolygon(cyanPentagon);
        painter.drawEllipse(circleCentre, circleRadius, circleRadius);
        // The triangle and the trapezium are outlines in the finished picture too, so only their
        // lines may glow, not their insides.
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(triangle);
        painter.drawPolygon(trapezium);
    }
    // Three rounds with a radius of 9 layout pixels spread the glow at most 27 pixels along each
    // axis.
    const QImage glow = BlurredAlpha(silhouette, 9 * scale);

    QPainter painter(&image);
    Prepare(painter);
    painter.drawImage(0, 0, glow);

    // The open ring that carries the letters.
    const QPointF centre(171.5, 123);
    const double rx = 146;
    const double ry = 98;
    const QRectF ring(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(90, 140, 255), 8, Qt::SolidLine, Qt::RoundCap));
    // The arc runs from -48 to 228 degrees and leaves the ring open at the bottom. The narrower
    // pale stroke on the same path leaves 2.5 pixels of the darker blue on either side, which
    // makes the ring look round.
    painter.drawArc(ring, -48 * 16, 276 * 16);
    painter.setPen(QPen(QColor(215, 232, 255), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -48 * 16, 276 * 16);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(204, 0, 0));
    painter.drawPolygon(redPentagon);
    painter.setBrush(QColor(255, 255, 0));
    painter.drawRect(yellowBar);
    painter.setBrush(QColor(0, 51, 153));
    painter.drawRect(blueBar);
    painter.setBrush(QColor(153, 255, 51));
    painter.drawRect(limeSquare);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawRect(redSquare);
    painter.setBrush(QColor(0, 255, 153));
    painter.drawEllipse(circleCentre, circleRadius, circleRadius);
    painter.setBrush(QColor(0, 255, 255));
    painter.drawPolygon(cyanPentagon);
    // The white outlines come after the filled shapes, so their lines stay whole where they cross
    // them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolygon(triangle);
    painter.drawPolygon(trapezium);

    QFont letters = SansFont(faces, 26, true);
    const QString name = QStringLiteral("QUORVEL");
    const QColor colours[] = {Qt::white, QColor(255, 255, 0), QColor(60, 255, 60)};
    for (int i = 0; i < name.size(); ++i) {
        // Seven letters at steps of 41 degrees go clockwise from 212 to -34, inside the ring's -48
        // to 228. The fourth stands at 89 degrees, almost at the top, near (174, 25). A name of
        // another length needs another start and step.
        const double degrees = 212.0 - 41.0 * i;
        const double a = degrees * std::numbers::pi / 180.0;
        const QPointF at(centre.x() + rx * std::cos(a), centre.y() - ry * std::sin(a));
        Ball(painter, at, i, letters, name[i], colours[i % 3]);
    }
    return image;
}

QImage DrawAreaCard(const Faces& faces, int scale) {
    QImage image = WhiteSheet(205, 301, scale);
    QPainter painter(&image);
    Prepare(painter);
    DrawFrame(painter, QRect(2, 2, 200, 296));
    DrawCentred(painter, Heading(faces, QStringLiteral("Fórmulas")), 102, 36);

    const QFont caption = DisplayFont(faces, 13);
    const QFont formula = DisplayFont(faces, 16);
    const QFont script = Scaled(formula, 0.7);
    const QString headings[] = {
        QStringLiteral("Área do quadrado"), QStringLiteral("Área do Triângulo"),
        QStringLiteral("Área do Retângulo"), QStringLiteral("Área do Trapézio")};
    // The headings, these formulas and the cases of the switch below belong together by index, so
    // a change of order has to be made in all three.
    const Box formulas[] = {
        Row({Text(formula, QStringLiteral("A = ")),
             Superscript(Text(formula, QStringLiteral("l")), Text(script, QStringLiteral("2")))}),
        Row({Text(formula, QStringLiteral("A = ")),
             Fraction(Text(formula, QStringLiteral("B . H")), Text(formula, QStringLiteral("2")),
                      formula)}),
        Text(formula, QStringLiteral("A = B . H")),
        Row({Text(formula, QStringLiteral("S = ")),
             Fraction(Text(formula, QStringLiteral("(B + b) . h")),
                      Text(formula, QStringLiteral("2")), formula)}),
    };
    for (int i = 0; i < 4; ++i) {
        // Each section is 60 pixels high. The first has its caption baseline at 58 and its middle
        // line at 84, the last at 238 and 264.
        const double top = 48 + 60.0 * i;
        Text(caption, headings[i]).Draw(painter, {20, top + 10});
        const double middle = top + 36;
        painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        switch (i) {
        case 0:
            painter.fillRect(QRectF(22, middle - 12, 24, 24), Qt::black);
            break;
        case 1:
            painter.drawPolygon(
                QPolygonF({{20, middle + 12}, {50, middle + 12}, {35, middle - 13}}));
            break;
        case 2:
            painter.fillRect(QRectF(18, middle - 10, 34, 20), Qt::black);
            break;
        default:
            painter.drawPolygon(QPolygonF(
                {{18, middle + 11}, {52, middle + 11}, {52, middle - 11}, {29, middle - 11}}));
            break;
        }
        const Box& f = formulas[i];
        // The baseline is moved so that the formula's full height is centred on the shape's middle
        // line. With ascent 20 and descent 10 it lies 5 below the middle, and the formula reaches
        // 15 both ways. Fractions and single lines therefore line up alike.
        f.Draw(painter, {66, middle + (f.ascent - f.descent) / 2});
    }
    return image;
}

QImage DrawGraphsCard(const Faces& faces, int scale) {
    QImage image = WhiteSheet(425, 281, scale);
    QPainter painter(&image);
    Prepare(painter);
    DrawFrame(painter, QRect(0, 0, 425, 278));
    // The divider runs from 10 to 268, exactly between the inner edges of the frame, which is 278
    // high and 10 thick. The headings on either side are centred on the two parts it makes, not on
    // the card.
    painter.fillRect(QRectF(284, 10, 1.2, 258), Qt::black);

    DrawCentred(painter, Heading(faces, QStringLiteral("Gráficos")), 147, 35);
    const QFont caption = DisplayFont(faces, 14);
    const double columns[] = {80, 214};
    const double rows[] = {58, 166};
    DrawCentred(painter, Text(caption, QStringLiteral("Crescente")), columns[0], rows[0]);
    DrawCentred(painter, Text(caption, QStringLiteral("Decrescente")), columns[1], rows[0]);
    DrawCentred(painter, Text(caption, QStringLiteral("Horário")), columns[0], rows[1]);
    DrawCentred(painter, Text(caption, QStringLiteral("Anti-horário")), columns[1], rows[1]);

    const double axisX = 62;
    const double axisY = 66;
    // The origin is 32 left of the column's centre and 80 below the caption's baseline, here (48,
    // 138). The rising line ends at (98, 86), short of both arrowheads.
    QPointF origin(columns[0] - 32, rows[0] + 80);
    Axes(painter, faces, origin, axisX, axisY);
    painter.drawLine(origin, origin + QPointF(axisX - 12, -(axisY - 14)));
    origin = QPointF(columns[1] - 32, rows[0] + 80);
    Axes(painter, faces, origin, axisX, axisY);
    painter.drawLine(origin + QPointF(0, -(axisY - 16)), origin + QPointF(axisX - 14, 0));

    TurningCircle(painter, {columns[0], rows[1] + 48}, 30, true);
    TurningCircle(painter, {columns[1], rows[1] + 48}, 30, false);

    DrawCentred(painter, Heading(faces, QStringLiteral("Quadrantes"), 18), 349, 35);
    const QPointF centre(349, 152);
    const double radius = 48;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 255));
    painter.drawEllipse(centre, radius, radius);
    // The two white bars cut the disc into quarters. They reach one pixel beyond the rim so that
    // no blue is left at their ends.
    painter.fillRect(QRectF(centre.x() - radius - 1, centre.y() - 1.5, 2 * radius + 2, 3),
                     Qt::white);
    painter.fillRect(QRectF(centre.x() - 1.5, centre.y() - radius - 1, 3, 2 * radius + 2),
                     Qt::white);
    const QFont label = SansFont(faces, 15, true);
    // 0.71 is close to the cosine of 45 degrees, so each label lies on a diagonal: 48 * 0.71 + 12
    // is about 46 across and down, some 65 from the centre. The extra 6 lowers the baseline to
    // centre the digits on that point.
    const double d = radius * 0.71 + 12;
    DrawCentred(painter, Text(label, QStringLiteral("1º")), centre.x() + d, centre.y() - d + 6);
    DrawCentred(painter, Text(label, QStringLiteral("2º")), centre.x() - d, centre.y() - d + 6);
    DrawCentred(painter, Text(label, QStringLiteral("3º")), centre.x() - d, centre.y() + d + 6);
    DrawCentred(painter, Text(label, QStringLiteral("4º")), centre.x() + d, centre.y() + d + 6);
    return image;
}

QImage DrawDiscriminantCard(const Faces& faces, int scale) {
    QImage image = WhiteSheet(175, 171, scale);
    QPainter painter(&image);
    Prepare(painter);
    DrawFrame(painter, QRect(2, 2, 170, 166));
    DrawCentred(painter, Heading(faces, QStringLiteral("Fórmulas"), 19), 87, 34);

    const QFont formula = DisplayFont(faces, 14);
    const QFont script = Scaled(formula, 0.7);
    auto t = [&](const QString& text) { return Text(formula, text); };
    const Box discriminant =
        Row({Delta(formula), t(QStringLiteral(" = ")),
             Superscript(t(QStringLiteral("b")), Text(script, QStringLiteral("2"))),
             t(QStringLiteral(" − 4.a.c"))});
    // Both solutions share this layout and differ only in the sign before the root and the index
    // of x. Their widths may differ, as DrawCentred places each by its own width.
    auto root = [&](const QString& sign, const QString& name) {
        return Row({Subscript(t(QStringLiteral("x")), Text(script, name)), t(QStringLiteral(" = ")),
                    Fraction(Row({t(QStringLiteral("−b ") + sign + QStringLiteral(" ")),
                                  Root(Delta(formula), formula)}),
                             t(QStringLiteral("2.a")), formula)});
    };
    DrawCentred(painter, discriminant, 87, 64);
    DrawCentred(painter, root(QStringLiteral("−"), QStringLiteral("1")), 87, 103);
    DrawCentred(painter, root(QStringLiteral("+"), QStringLiteral("2")), 87, 145);
    return image;
}

QImage DrawGeometryCard(const Faces& faces, int scale) {
    QImage image = WhiteSheet(330, 158, scale);
    QPainter painter(&image);
    Prepare(painter);
    DrawFrame(painter, QRect(2, 2, 325, 153));
    DrawCentred(painter, Heading(faces, QStringLiteral("Fórmulas")), 165, 35);

    const QFont formula = DisplayFont(faces, 16);
    const QFont script = Scaled(formula, 0.7);
    auto t = [&](const QString& text) { return Text(formula, text); };
    auto squared = [&](const QString& text) {
        return Superscript(t(text), Text(script, QStringLiteral("2")));
    };
    // The root is given the whole sum as one row, so its sign can span both squared differences.
    const Box distance =
        Row({t(QStringLiteral("D = ")),
             Root(Row({squared(QStringLiteral("(XB − XA)")), t(QStringLiteral(" + ")),
                       squared(QStringLiteral("(YB − YA)"))}),
                  formula)});
    auto middle = [&](const QString& name, const QString& sum) {
        return Row(
            {t(name + QStringLiteral(" = ")), Fraction(t(sum), t(QStringLiteral("2")), formula)});
    };
    // The two midpoint formulas share a baseline and stand 73 pixels to either side of the card's
    // centre line at 165, below the distance formula.
    DrawCentred(painter, distance, 165, 72);
    DrawCentred(painter, middle(QStringLiteral("XM"), QStringLiteral("XA + XB")), 92, 120);
    DrawCentred(painter, middle(QStringLiteral("YM"), QStringLiteral("YA + YB")), 238, 120);
    return image;
}
