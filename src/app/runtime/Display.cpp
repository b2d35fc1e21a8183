#include "Display.h"

#include "platform/Platform.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMessageLogger>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace vcl {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What the start tries, and what Qt said meanwhile.
struct Start {
    QStringList chosenPlatforms; // from QT_QPA_PLATFORM or -platform; empty: Qt's own choice
    QString waylandDisplay;      // the socket a Wayland client would open; empty: none
    QString xDisplay;            // DISPLAY; empty: none
    QString skippedWayland;      // a Wayland display that did not answer, X11 tried instead
    QList<HeldMessage> held;
    QtMessageHandler previous = nullptr;
};

Start* start = nullptr;

QString platformOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "-platform" || option == "--platform")
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

bool waylandAnswers(const QString& name) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true; // an inherited connection: nothing to try
    QByteArray path = QFile::encodeName(name);
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
#else
    Q_UNUSED(name);
    return true;
#endif
}

// The plugins Qt looked for and did not find.
QStringList missingPlugins() {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    QStringList names;
    for (const HeldMessage& message : start->held) {
        const QRegularExpressionMatch match = notFound.match(message.text);
        if (match.hasMatch())
            names << match.captured(1);
    }
    return names;
}

QString failureLine() {
    const QStringList missing = missingPlugins();
    const auto described = [&](const QString& display, const char* plugin) {
        return missing.contains(QLatin1String(plugin))
                   ? QStringLiteral("%1 (Qt's platform plugin \"%2\" is not installed)")
                         .arg(display, QLatin1String(plugin))
                   : display;
    };
    const auto waylandPart = [&] {
        if (start->waylandDisplay.isEmpty())
            return QStringLiteral("a Wayland display (WAYLAND_DISPLAY is unset)");
        return described(QStringLiteral("Wayland display ") + start->waylandDisplay, "wayland");
    };
    const auto xPart = [&] {
        if (start->xDisplay.isEmpty())
            return QStringLiteral("an X display (DISPLAY is unset)");
        return described(QStringLiteral("display ") + start->xDisplay, "xcb");
    };

    QStringList tried;
    if (!start->skippedWayland.isEmpty())
        tried << QStringLiteral("Wayland display ") + start->skippedWayland;
    if (start->chosenPlatforms.isEmpty()) {
        if (start->waylandDisplay.isEmpty() && start->xDisplay.isEmpty())
            return QStringLiteral(
                "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)");
        if (!start->waylandDisplay.isEmpty())
            tried << waylandPart();
        if (!start->xDisplay.isEmpty())
            tried << xPart();
    } else {
        for (const QString& platform : start->chosenPlatforms) {
            const QString plugin = platform.section(QLatin1Char(':'), 0, 0);
            if (plugin.startsWith(QLatin1String("wayland")))
                tried << waylandPart();
            else if (plugin == QLatin1String("xcb"))
                tried << xPart();
            else if (missing.contains(plugin))
                tried << QStringLiteral("the window: no Qt platform plugin \"%1\" is installed")
                             .arg(plugin);
            else
                tried << QStringLiteral("the Qt platform \"%1\"").arg(platform);
        }
    }
    return QStringLiteral("cannot open ") + tried.join(QStringLiteral(" nor "));
}

void passOnHeldMessages() {
    for (const HeldMessage& message : start->held) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.category.constData());
        switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", qUtf8Printable(message.text));
            break;
        case QtInfoMsg:
            logger.info("%s", qUtf8Printable(message.text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qUtf8Printable(message.text));
            break;
        default:
            logger.critical("%s", qUtf8Printable(message.text));
            break;
        }
    }
}

// Every fatal error while the application object is made is a platform that did not start.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        start->held.push_back({type, QByteArray(context.category), text});
        return;
    }
    QString line = failureLine();
    if (!text.contains(QLatin1String("no Qt platform plugin could be initialized")))
        line += QStringLiteral(": ") + text.section(QLatin1Char('\n'), 0, 0);
    platform::ReportStartFailure(line);
    std::_Exit(1);
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
    Start state;
    start = &state;
    const QString chosen = platformOption(argc, argv);
    state.chosenPlatforms = chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    state.xDisplay = qEnvironmentVariable("DISPLAY");
    state.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (state.waylandDisplay.isEmpty() && qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland")
        state.waylandDisplay = QStringLiteral("wayland-0");

    // Qt tries Wayland first wherever one is named; when it does not answer, the X display
    // is what the user has, and Qt's failed attempt would only add noise.
    if (state.chosenPlatforms.isEmpty() && !state.waylandDisplay.isEmpty() &&
        !state.xDisplay.isEmpty() && !waylandAnswers(state.waylandDisplay)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        state.chosenPlatforms = QStringList{QStringLiteral("xcb")};
        state.skippedWayland = state.waylandDisplay;
    }

    state.previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(state.previous);
    passOnHeldMessages();
    start = nullptr;
    return application;
}

} // namespace vcl
