/*
 * Builds formulas as boxes that carry their own size and a closure that paints them. Each builder
 * measures its parts at once and captures copies of them, so the finished box outlives its parts.
 * Nothing is drawn until Draw() is called on the outer box, which hands its parts their own
 * baseline points. Since y grows downwards, going up from the baseline means subtracting.
 */
#include "formula.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The font must be sized in pixels, as pixelSize() is -1 for one sized in points. A 26 pixel font
// gives a rule of 2; below 13 the rule stays at 1.
double RuleWidth(const QFont& font) {
    return std::max(1.0, font.pixelSize() / 13.0);
}

double Axis(const QFont& font) {
    return QFontMetricsF(font).xHeight() * 0.5;
}

} // namespace

void Box::Draw(QPainter& painter, QPointF baselineLeft) const {
    // A spacer from Space() has no closure, and calling an empty std::function would throw.
    if (paint) {
        paint(painter, baselineLeft);
    }
}

Box Text(const QFont& font, const QString& text, QColor colour) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    Box box;
    box.width = metrics.horizontalAdvance(text);
    // The ink rectangle is relative to the baseline, so its top is negative. Taking at least the
    // capital height keeps a lone small letter as tall as a capital when it is stacked.
    box.ascent = std::max(metrics.capHeight(), -ink.top());
    box.descent = std::max(0.0, ink.bottom());
    box.paint = [font, text, colour](QPainter& painter, QPointF at) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(at, text);
    };
    return box;
}

Box Space(double width) {
    Box box;
    box.width = width;
    return box;
}

Box Row(std::vector<Box> boxes) {
    Box row;
    for (const Box& box : boxes) {
        row.width += box.width;
        row.ascent = std::max(row.ascent, box.ascent);
        row.descent = std::max(row.descent, box.descent);
    }
    // `at` is the closure's own copy, so moving it past each box leaves the caller's point alone.
    row.paint = [boxes](QPainter& painter, QPointF at) {
        for (const Box& box : boxes) {
            box.Draw(painter, at);
            at.rx() += box.width;
        }
    };
    return row;
}

Box Fraction(Box numerator, Box denominator, const QFont& font) {
    const double rule = RuleWidth(font);
    const double gap = std::max(2.0, font.pixelSize() * 0.18);
    const double overhang = font.pixelSize() * 0.15;
    const double axis = Axis(font);
    Box box;
    box.width = std::max(numerator.width, denominator.width) + 2 * overhang;
    // The ascent adds up axis, half rule, gap and numerator. The descent takes the axis off again,
    // because the bar sits that far above the baseline.
    box.ascent = axis + rule / 2 + gap + numerator.descent + numerator.ascent;
    box.descent = denominator.ascent + gap + rule / 2 + denominator.descent - axis;
    const double width = box.width;
    box.paint = [=](QPainter& painter, QPointF at) {
        const double barY = at.y() - axis;
        painter.fillRect(QRectF(at.x(), barY - rule / 2, width, rule), Qt::black);
        // Both parts are centred: in a 20 pixel font, a numerator 40 wide and a denominator 10
        // wide make a box 46 wide, with the parts starting at 3 and 18.
        numerator.Draw(painter, {at.x() + (width - numerator.width) / 2,
                                 barY - rule / 2 - gap - numerator.descent});
        denominator.Draw(painter, {at.x() + (width - denominator.width) / 2,
                                   barY + rule / 2 + gap + denominator.ascent});
    };
    return box;
}

Box Superscript(Box base, Box script) {
    // With a base ascent of 20 and a script ascent of 14 the script rises 9, and the box ascent
    // becomes 23.
    const double raise = base.ascent * 0.45;
    Box box;
    box.width = base.width + script.width + 1;
    box.ascent = std::max(base.ascent, raise + script.ascent);
    box.descent = base.descent;
    box.paint = [=](QPainter& painter, QPointF at) {
        base.Draw(painter, at);
        script.Draw(painter, {at.x() + base.width + 1, at.y() - raise});
    };
    return box;
}

Box Subscript(Box base, Box script) {
    const double drop = script.ascent * 0.45;
    Box box;
    box.width = base.width + script.width + 1;
    box.ascent = base.ascent;
    box.descent = std::max(base.descent, drop + script.descent);
    box.paint = [=](QPainter& painter, QPointF at) {
        base.Draw(painter, at);
        script.Draw(painter, {at.x() + base.width + 1, at.y() + drop});
    };
    return box;
}

Box Root(Box radicand, const QFont& font) {
    const double rule = RuleWidth(font);
    const double gap = std::max(2.0, font.pixelSize() * 0.15);
    const double sign = font.pixelSize() * 0.55 + radicand.Height() * 0.12;
    Box box;
    box.width = sign + radicand.width + gap;
    box.ascent = radicand.ascent + gap + rule;
    box.descent = radicand.descent + 1;
    const double width = box.width;
    box.paint = [=](QPainter& painter, QPointF at) {
        // The pen strokes around the path's centre, so half a rule is added to keep the line's
        // upper edge at the box's ascent.
        const double top = at.y() - radicand.ascent - gap - rule / 2;
        const double bottom = at.y() + radicand.descent + 1;
        const double middle = bottom - (bottom - top) * 0.42;
        QPainterPath path;
        path.moveTo(at.x(), middle + sign * 0.1);
        path.lineTo(at.x() + sign * 0.25, middle - sign * 0.05);
        path.lineTo(at.x() + sign * 0.55, bottom);
        path.lineTo(at.x() + sign, top);
        path.lineTo(at.x() + width, top);
        painter.setPen(QPen(Qt::black, rule, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        radicand.Draw(painter, {at.x() + sign + gap / 2, at.y()});
    };
    return box;
}

Box Delta(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double height = metrics.capHeight();
    const double rule = RuleWidth(font) * 1.2;
    const double base = height * 1.05;
    Box box;
    box.width = base + rule + metrics.horizontalAdvance(QLatin1Char(' ')) * 0.25;
    box.ascent = height;
    box.paint = [=](QPainter& painter, QPointF at) {
        const double left = at.x() + rule / 2;
        const double y = at.y() - rule / 2;
        QPainterPath path;
        path.moveTo(left, y);
        path.lineTo(left + base / 2, at.y() - height + rule / 2);
        path.lineTo(left + base, y);
        path.closeSubpath();
        painter.setPen(QPen(Qt::black, rule, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    };
    return box;
}

QFont Scaled(const QFont& font, double factor) {
    QFont scaled = font;
    // 20 pixels at 0.7 give 14; 8 at 0.5 would give 4 and are held at 6.
    scaled.setPixelSize(std::max(6, static_cast<int>(std::lround(font.pixelSize() * factor))));
    return scaled;
}
