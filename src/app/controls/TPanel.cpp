/*
 * Paints a panel's background and edges, and reports mouse moves in client coordinates. Painting,
 * hit testing and the reported positions all rest on clientRect(). The first button pressed
 * records in pressedOnSurface_ whether it went down on the bare surface; moves with a button held
 * follow that record, while moves without one test the pointer afresh.
 */
#include "TPanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace vcl {

namespace {

// The classic 3-D colours of the window system.
const QColor kHighlight(255, 255, 255); // clBtnHighlight
const QColor kShadow(128, 128, 128);    // clBtnShadow
const QColor kDarkShadow(64, 64, 64);   // cl3DDkShadow
const QColor kLight(212, 208, 200);     // cl3DLight

// One-pixel frame: top and left in `topLeft`, bottom and right in `bottomRight`.
void drawEdge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    // The topLeft lines stop one pixel short, leaving the top-right and bottom-left corners to
    // bottomRight: in a 10 x 10 frame the top line covers x 0 to 8.
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

} // namespace

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    // Qt then erases nothing beforehand, so paintEvent must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::setSingleBorder(bool on) {
    if (singleBorder_ == on)
        return;
    singleBorder_ = on;
    update();
}

QRect TPanel::clientRect() const {
    const int b = borderWidth();
    return rect().adjusted(b, b, -b, -b);
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (singleBorder_) {
        const QRect outer = rect();
        drawEdge(painter, outer, kShadow, kHighlight);
        drawEdge(painter, outer.adjusted(1, 1, -1, -1), kDarkShadow, kLight);
    }
    drawEdge(painter, clientRect(), kHighlight, kShadow);
}

bool TPanel::onBareSurface(const QPoint& at) const {
    return clientRect().contains(at) && childAt(at) == nullptr;
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // True only for the first button down; a second one pressed during a drag keeps the first
    // one's record.
    if (event->buttons() == event->button())
        pressedOnSurface_ = onBareSurface(event->position().toPoint());
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // buttons() no longer includes the released button, so the record lasts until the last one is
    // up.
    if (event->buttons() == Qt::NoButton)
        pressedOnSurface_ = false;
}

void TPanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint at = event->position().toPoint();
    const bool mine = event->buttons() == Qt::NoButton ? onBareSurface(at) : pressedOnSurface_;
    if (!mine)
        return;
    // With a border of 2, (10, 7) becomes (8, 5); a drag past the top or left edge gives negative
    // values.
    const QPoint client = at - clientRect().topLeft();
    emit MouseMove(event->modifiers(), event->buttons(), client.x(), client.y());
}

} // namespace vcl
