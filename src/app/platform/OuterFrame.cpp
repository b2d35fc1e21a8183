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

#include <cmath>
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
    // A window manager that places the client below its caption before it reports the frame
    // (Enlightenment) moves it by the frame's left and top: that move is not the user's.
    void keepExtents() {
        const QWindow* handle = window_->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        const QRect framed = fitted_.translated(frame.left(), frame.top());
        if (handle && handle->isExposed() && !near(window_->geometry(), fitted_) &&
            !near(window_->geometry(), framed)) {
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
        placeInDevicePixels(handle);
        fitted_.setSize(window_->size()); // as placed in device pixels
        kept_ = true;
    }

    // At a scale other than 1 the frame's device pixels are rounded to the client's pixels
    // (xfwm4's 5, 5, 29, 5 at 2 are 2.5, 2.5, 14.5, 2.5), and the outer frame with them; the
    // client is then placed in device pixels, from the extents as the window manager gave
    // them, and sized so where its pixels allow (a whole number of them):
    //   scale 2, frame 5, 5, 29, 5 -> client 1306 x 884 at (175, 173): outer 1316 x 918 at
    //   (170, 144), where the client's pixels would give 1314 x 916 at (171, 145)
    void placeInDevicePixels(const QWindow* handle) {
#if QUORVEL_HAS_XCB
        const qreal scale = handle->devicePixelRatio();
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (scale == 1 || !connection || extentsAtom_ == XCB_ATOM_NONE)
            return;
        const auto window = xcb_window_t(window_->winId());
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                connection,
                xcb_get_property(connection, false, window, extentsAtom_, XCB_ATOM_CARDINAL, 0, 4),
                nullptr),
            &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
            return;
        const auto* extents =
            static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        const auto device = [scale](int pixels) { return qRound(pixels * scale); };
        const QRect outer(device(outer_.x()), device(outer_.y()), device(outer_.width()),
                          device(outer_.height()));
        const QRect client =
            outer.adjusted(int(extents[0]), int(extents[2]), -int(extents[1]), -int(extents[3]));
        const auto whole = [scale](int devicePixels) {
            return qFuzzyCompare(std::round(devicePixels / scale), devicePixels / scale);
        };
        std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
        std::uint32_t values[4] = {std::uint32_t(client.x()), std::uint32_t(client.y()), 0, 0};
        if (whole(client.width()) && whole(client.height())) {
            mask |= XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
            values[2] = std::uint32_t(client.width());
            values[3] = std::uint32_t(client.height());
            window_->resize(qRound(client.width() / scale), qRound(client.height() / scale));
        }
        xcb_configure_window(connection, window, mask, values);
        xcb_flush(connection);
#else
        Q_UNUSED(handle);
#endif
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
