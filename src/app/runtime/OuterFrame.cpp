#include "OuterFrame.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#if QUORVEL_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace vcl {

namespace {

#if QUORVEL_HAS_XCB
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
#endif

class OuterFrameKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    OuterFrameKeeper(QWidget* window, const QRect& outer)
        : QObject(window), window_(window), outer_(outer) {
        window->installEventFilter(this);
    }
    ~OuterFrameKeeper() override {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                watchFrameExtents();
            else if (QWindow* handle = window_->windowHandle())
                handle->installEventFilter(this); // the toolkit's own frame
        } else if (event->type() == QEvent::Expose && watched == window_->windowHandle()) {
            // Drawn by the toolkit, the frame is known once the window is; the first
            // exposure comes before the first frame is drawn.
            watched->removeEventFilter(this);
            keep();
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#if QUORVEL_HAS_XCB
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != window_->winId() || change->atom != extentsAtom_ ||
            change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        // The window manager sets the extents when asked and again when it frames the
        // window, before it maps it; later changes (maximised, undecorated) are its own.
        const QWindow* handle = window_->windowHandle();
        if (kept_ && handle && handle->isExposed()) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
            return false;
        }
        // Qt reads the new margins after this filter; take them once it has.
        QMetaObject::invokeMethod(this, &OuterFrameKeeper::keepExtents, Qt::QueuedConnection);
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false;
    }

private:
    void watchFrameExtents() {
#if QUORVEL_HAS_XCB
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return;
        extentsAtom_ = internAtom(connection, "_NET_FRAME_EXTENTS");
        if (extentsAtom_ == XCB_ATOM_NONE)
            return;
        QCoreApplication::instance()->installNativeEventFilter(this);
        requestFrameExtents(connection);
#endif
    }

#if QUORVEL_HAS_XCB
    // Asks the window manager to set _NET_FRAME_EXTENTS before the window maps, so that
    // the client area is fitted before the frame is first drawn.
    void requestFrameExtents(xcb_connection_t* connection) {
        const xcb_atom_t requestType = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (requestType == XCB_ATOM_NONE || !screen)
            return;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = xcb_window_t(window_->winId());
        request.type = requestType;
        xcb_send_event(connection, false, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection);
    }
#endif

    // New extents from the window manager. Once the window is on the screen, a move or resize
    // that is not ours is the user's, and stands: extents that come late (5 s after mapping)
    // change nothing.
    void keepExtents() {
        const QWindow* handle = window_->windowHandle();
        if (handle && handle->isExposed() && !near(window_->geometry(), fitted_)) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
            return;
        }
        keep();
    }

    void keep() {
        QWindow* handle = window_->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (frame.isNull() || !realFrame(frame))
            return;
        // The widget is resized at once, before it is next painted; the QWindow compares
        // with the geometry the window system reported, which the window manager may have
        // changed while it framed the window.
        fitted_ = outer_ - frame;
        window_->setGeometry(fitted_);
        handle->setGeometry(fitted_);
        kept_ = true;
    }

    // Whether a frame of these extents can be drawn: none negative, none wider than a quarter
    // of the screen. A broken window manager's (-100; 100,000; 2^31) would put the client at
    // negative places or shrink it to nothing; the stored client geometry is kept instead.
    bool realFrame(const QMargins& frame) const {
        const QScreen* screen = window_->screen();
        const QSize size = screen ? screen->geometry().size() : QSize(640, 480);
        return frame.left() >= 0 && frame.right() >= 0 && frame.top() >= 0 && frame.bottom() >= 0 &&
               frame.left() <= size.width() / 4 && frame.right() <= size.width() / 4 &&
               frame.top() <= size.height() / 4 && frame.bottom() <= size.height() / 4;
    }

    // The same within a pixel: a scaled window's geometry is rounded.
    static bool near(const QRect& a, const QRect& b) {
        return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
               std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
    }

    QWidget* window_;
    QRect outer_;
    QRect fitted_ = outer_; // the client geometry last set here
    bool shown_ = false;
    bool kept_ = false;
#if QUORVEL_HAS_XCB
    xcb_atom_t extentsAtom_ = XCB_ATOM_NONE;
#endif
};

} // namespace

void KeepOuterFrame(QWidget* window, const QRect& outer) {
    new OuterFrameKeeper(window, outer);
}

} // namespace vcl
