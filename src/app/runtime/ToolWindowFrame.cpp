/*
 * Replaces a window's system frame with one the program paints and operates. DrawToolWindowFrame
 * makes the window frameless, widens its layout margins to leave room, then adds a Caption child
 * widget and a Border event filter. Border paints the edges, turns presses on them into system
 * resizes and refits Caption when the window is resized; Caption paints the title, starts system
 * moves and holds the close button. Both are children of the window and are deleted with it.
 */
#include "ToolWindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace vcl {

namespace {

constexpr int kCaptionTop = kToolFrameBorder + kToolCaptionHeight; // 23
constexpr int kCornerReach = 12; // a press this near a corner resizes both ways

// The application's palette with every role its own: the frame is the desktop's, not the
// stored form's blue.
QPalette desktopPalette() {
    QPalette palette = QGuiApplication::palette();
    // Setting every resolve bit marks all roles as explicitly chosen, so a widget given this
    // palette inherits none from its parent window.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

// The caption: the title bar as the style draws it, with the close button alone.
class Caption : public QWidget {
public:
    explicit Caption(QWidget* window) : QWidget(window), window_(window) {
        setObjectName("caption");
        setPalette(desktopPalette());
        close_ = new QToolButton(this);
        close_->setObjectName("closeButton");
        close_->setAccessibleName(QStringLiteral("Fechar"));
        close_->setToolTip(QStringLiteral("Fechar"));
        close_->setAutoRaise(false);
        close_->setFocusPolicy(Qt::NoFocus);
        close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
        QObject::connect(close_, &QToolButton::clicked, window, &QWidget::close);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // For a caption 19 high and 650 wide the button is 15 square at (633, 2), which leaves 2
        // pixels above, below and to its right, and its icon is 11 square.
        const int side = height() - 4;
        close_->setGeometry(width() - side - 2, 2, side, side);
        close_->setIconSize(QSize(side - 4, side - 4));
    }

    void paintEvent(QPaintEvent*) override {
        QStyleOptionTitleBar option;
        option.initFrom(this);
        option.text = window_->windowTitle();
        option.titleBarFlags = Qt::Tool | Qt::WindowTitleHint;
        // Only the label is asked of the style; the close button is a real child widget, which
        // takes the clicks itself.
        option.subControls = QStyle::SC_TitleBarLabel;
        option.titleBarState = window_->isActiveWindow() ? Qt::WindowActive : Qt::WindowNoState;
        if (window_->isActiveWindow())
            option.state |= QStyle::State_Active;
        QFont bold = font();
        bold.setBold(true);
        QPainter painter(this);
        painter.setFont(bold);
        // Taken after the bold font is set, since initFrom filled in the metrics of the widget's
        // regular font.
        option.fontMetrics = painter.fontMetrics();
        style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && window_->windowHandle())
            window_->windowHandle()->startSystemMove();
    }

    bool event(QEvent* event) override {
        // paintEvent reads the active state only when it runs, so a change of activation has to
        // ask for a repaint.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            update();
        return QWidget::event(event);
    }

private:
    QWidget* window_;
    QToolButton* close_;
};

// The border: drawn and pressed on the window itself, around its layout's margins.
class Border : public QObject {
public:
    Border(QWidget* window, QWidget* caption, bool sizing)
        : QObject(window), window_(window), caption_(caption), sizing_(sizing) {
        // Without tracking, Qt sends moves only while a button is held, and the cursor would not
        // change on hovering over the border.
        window->setMouseTracking(true);
        window->installEventFilter(this);
    }

protected:
    // Each path returns false, so the window still handles the event itself; its own painting
    // comes after, on top of the frame.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(window_);
            QStyleOptionFrame option;
            option.initFrom(window_);
            option.palette = desktopPalette();
            option.lineWidth = kToolFrameBorder;
            option.midLineWidth = 0;
            painter.fillRect(window_->rect(), option.palette.color(QPalette::Window));
            window_->style()->drawPrimitive(QStyle::PE_FrameWindow, &option, &painter, window_);
            return false;
        }
        case QEvent::MouseMove:
            if (sizing_)
                window_->setCursor(
                    cursorFor(edgesAt(static_cast<QMouseEvent*>(event)->position())));
            return false;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            const Qt::Edges edges = edgesAt(press->position());
            if (sizing_ && press->button() == Qt::LeftButton && edges && window_->windowHandle())
                window_->windowHandle()->startSystemResize(edges);
            return false;
        }
        case QEvent::Resize:
            caption_->setGeometry(kToolFrameBorder, kToolFrameBorder,
                                  window_->width() - 2 * kToolFrameBorder, kToolCaptionHeight);
            return false;
        default:
            return false;
        }
    }

private:
    // A point must lie outside the inner rectangle to count at all; the wider corner reach then
    // decides the edges. In a 658 x 459 window (2, 200) gives left, (2, 8) gives left and top, and
    // (8, 8) gives none.
    Qt::Edges edgesAt(QPointF at) const {
        const QRectF inner =
            QRectF(window_->rect())
                .adjusted(kToolFrameBorder, kToolFrameBorder, -kToolFrameBorder, -kToolFrameBorder);
        if (inner.contains(at))
            return {};
        const QRectF corners =
            QRectF(window_->rect())
                .adjusted(kCornerReach, kCornerReach, -kCornerReach, -kCornerReach);
        Qt::Edges edges;
        if (at.x() < corners.left())
            edges |= Qt::LeftEdge;
        if (at.x() > corners.right())
            edges |= Qt::RightEdge;
        if (at.y() < corners.top())
            edges |= Qt::TopEdge;
        if (at.y() > corners.bottom())
            edges |= Qt::BottomEdge;
        return edges;
    }

    static Qt::CursorShape cursorFor(Qt::Edges edges) {
        // Corners are tested first, by equality, because the tests below match any set containing
        // one of their edges: left with top would otherwise get the horizontal cursor.
        if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
            return Qt::SizeFDiagCursor;
        if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
            return Qt::SizeBDiagCursor;
        if (edges & (Qt::LeftEdge | Qt::RightEdge))
            return Qt::SizeHorCursor;
        if (edges & (Qt::TopEdge | Qt::BottomEdge))
            return Qt::SizeVerCursor;
        return Qt::ArrowCursor;
    }

    QWidget* window_;
    QWidget* caption_;
    bool sizing_;
};

} // namespace

// Call it once for a window, with its layout already set and before it is shown: setWindowFlags
// hides a visible window, and a second call would add the margins again.
void DrawToolWindowFrame(QWidget* window, FrameSizing sizing) {
    // Title and button hints would take the frameless hint away again.
    window->setWindowFlags(window->windowType() | Qt::FramelessWindowHint);
    if (QLayout* layout = window->layout())
        layout->setContentsMargins(
            layout->contentsMargins() +
            QMargins(kToolFrameBorder, kCaptionTop, kToolFrameBorder, kToolFrameBorder));
    auto* caption = new Caption(window);
    caption->setGeometry(kToolFrameBorder, kToolFrameBorder, window->width() - 2 * kToolFrameBorder,
                         kToolCaptionHeight);
    new Border(window, caption, sizing == FrameSizing::Resizable);
}

// An empty SWAYSOCK counts as unset. The platform name is known only once Qt's application object
// exists.
bool FrameLeftToProgram() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           qEnvironmentVariableIsEmpty("SWAYSOCK");
}

} // namespace vcl
