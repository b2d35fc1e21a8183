#include "OuterFrame.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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
        QMetaObject::invokeMethod(this, &OuterFrameKeeper::keep, Qt::QueuedConnection);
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

    void keep() {
        QWindow* handle = window_->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (frame.isNull())
            return;
        // The widget is resized at once, before it is next painted; the QWindow compares
        // with the geometry the window system reported, which the window manager may have
        // changed while it framed the window.
        window_->setGeometry(outer_ - frame);
        handle->setGeometry(outer_ - frame);
        kept_ = true;
    }

    QWidget* window_;
    QRect outer_;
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
