// A small box layout for drawing formulas with QPainter: rows, fractions, scripts and roots.
//   Row({Text(f, "A = "), Fraction(Text(f, "B . H"), Text(f, "2"), f)}).Draw(p, {20, 40})
// draws "A =" followed by "B . H" over a bar over "2", the bar on the maths axis of `f`.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

struct Box {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    std::function<void(QPainter&, QPointF)> paint;

    // `baselineLeft`: the left end of the baseline.
    void Draw(QPainter& painter, QPointF baselineLeft) const;
    double Height() const { return ascent + descent; }
};

Box Text(const QFont& font, const QString& text, QColor colour = Qt::black);
Box Space(double width);
Box Row(std::vector<Box> boxes);
Box Fraction(Box numerator, Box denominator, const QFont& font);
Box Superscript(Box base, Box script);
Box Subscript(Box base, Box script);
Box Root(Box radicand, const QFont& font);
// The capital delta as an outlined triangle, as tall as the capitals of `font`.
Box Delta(const QFont& font);
// Scales a font's size; used for scripts.
QFont Scaled(const QFont& font, double factor);
