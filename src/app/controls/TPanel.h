// A panel: filled with its palette's Window colour, with a raised bevel 1 pixel wide at the
// edge of its client area. With singleBorder a sunken 3-D edge 2 pixels wide lies outside
// the bevel; the client area is then the panel less that edge, and vcl::LoadStoredForm
// places the children relative to it. Never takes the keyboard focus.
//   a 633 x 409 panel with singleBorder -> client area (2, 2) 629 x 405
#pragma once

#include <QFrame>

namespace vcl {

class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool singleBorder READ singleBorder WRITE setSingleBorder)
public:
    explicit TPanel(QWidget* parent = nullptr);

    bool singleBorder() const { return singleBorder_; }
    void setSingleBorder(bool on);

    // Width of the sunken edge: 2 with singleBorder, else 0.
    int borderWidth() const { return singleBorder_ ? 2 : 0; }
    // The client area in the panel's own coordinates.
    QRect clientRect() const;

signals:
    // Moves over the bare client area (no child under the pointer), and every move while a
    // button pressed there is held. x, y in client coordinates.
    void MouseMove(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool onBareSurface(const QPoint& at) const;

    bool singleBorder_ = false;
    bool pressedOnSurface_ = false;
};

} // namespace vcl
