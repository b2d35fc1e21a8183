/*
 * Keeps a one-line label as large as its text and paints it by hand. Text and font changes that
 * differ from the current state end in fitToText(), which measures at once or, while a
 * FittingDeferral lives, queues the label in a list shared by all labels. The outermost deferral's
 * destructor then works off that list. Depth and list are unguarded globals, so all of this
 * belongs on the GUI thread.
 */
#include "TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace vcl {

namespace {

int deferralDepth = 0;
QList<QPointer<TLabel>> pendingLabels;

} // namespace

TLabel::FittingDeferral::FittingDeferral() {
    ++deferralDepth;
}

TLabel::FittingDeferral::~FittingDeferral() {
    // Nested deferrals count down: of two, the inner takes the depth from 2 to 1 and returns, the
    // outer reaches 0 and fits.
    if (--deferralDepth > 0)
        return;
    // Emptied before the loop, so a label queued during it cannot alter the list being walked.
    const QList<QPointer<TLabel>> pending = std::exchange(pendingLabels, {});
    for (const QPointer<TLabel>& label : pending) {
        // Null when the label was destroyed while it waited.
        if (label) {
            label->fitPending_ = false;
            label->fitToText();
        }
    }
}

TLabel::TLabel(QWidget* parent) : QLabel(parent), measuredFont_(font()) {
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setWordWrap(false);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    fitToText();
}

void TLabel::setText(const QString& text) {
    if (text == this->text())
        return;
    QLabel::setText(text);
    fitToText();
}

void TLabel::fitToText() {
    if (deferralDepth > 0) {
        if (!fitPending_) {
            fitPending_ = true;
            pendingLabels.append(this);
        }
        return;
    }
    const QFontMetrics metrics(font());
    resize(metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces, text())
               .size());
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QWidget* parent = parentWidget();
    painter.fillRect(rect(), (parent ? parent : this)->palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // drawText takes the baseline, so the ascent puts the line's top at y = 0.
    painter.drawText(QPoint(0, QFontMetrics(font()).ascent()), text());
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // An equal font stops before QLabel's handler too, which would update the label.
        if (font() == measuredFont_)
            return;
        measuredFont_ = font();
        fitToText();
    }
    QLabel::changeEvent(event);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    clicks_.press(event);
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (clicks_.release(event, rect()))
        emit Click();
}

void TLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->modifiers(), event->buttons(), at.x(), at.y());
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click makes no second click.
    event->accept();
}

} // namespace vcl
