// A click is the left button pressed and released over the same control:
//   press(left) then release(left) inside area -> true; released outside -> false.
#pragma once

#include <QMouseEvent>
#include <QRect>

namespace vcl {

class ClickTracker {
public:
    void press(const QMouseEvent* event) {
        if (event->button() == Qt::LeftButton)
            leftPressed_ = true;
    }
    // True when this release completes a click.
    bool release(const QMouseEvent* event, const QRect& area) {
        if (event->button() != Qt::LeftButton)
            return false;
        const bool click = leftPressed_ && area.contains(event->position().toPoint());
        leftPressed_ = false;
        return click;
    }

private:
    bool leftPressed_ = false;
};

} // namespace vcl
