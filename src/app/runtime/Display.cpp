#include "Display.h"

#include "OneLine.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogger>
#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

constexpr std::chrono::milliseconds kWaylandAnswer{3000};
constexpr std::pair<double, double> kScaleFactors{0.1, 9};

QString platformOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "-platform" || option == "--platform")
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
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

[[noreturn]] void fail(const QString& line) {
    platform::ReportStartFailure(OneLine(line));
    std::_Exit(1);
}

// QT_SCALE_FACTOR is left for Qt when the window can be shown at it: from 0.1, where the
// window's 11-pixel text is a pixel high, to 9, where its 459 rows fill the 4320 of an 8K
// screen. Qt takes any other value as it stands (0 or NaN: a 1 x 1 window never mapped; 100:
// 3 GB of pictures and buffers), so it is dropped with a line.
void ignoreUnusableScaleFactor() {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    const QString text = qEnvironmentVariable("QT_SCALE_FACTOR");
    bool number = false;
    const double factor = text.toDouble(&number);
    if (text.isEmpty() ||
        (number && factor >= kScaleFactors.first && factor <= kScaleFactors.second))
        return;
    std::fprintf(stderr,
                 "quorvel: QT_SCALE_FACTOR=%s ignored: the scale is a number from %g to %g\n",
                 qUtf8Printable(OneLine(text)), kScaleFactors.first, kScaleFactors.second);
    qunsetenv("QT_SCALE_FACTOR");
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
    fail(line);
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
    Start state;
    start = &state;
    const QString chosen = platformOption(argc, argv);
    state.chosenPlatforms = chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (state.chosenPlatforms.isEmpty() && !chosen.isEmpty())
        fail(QStringLiteral("QT_QPA_PLATFORM=\"%1\" names no Qt platform").arg(chosen));
    state.xDisplay = qEnvironmentVariable("DISPLAY");
    state.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (state.waylandDisplay.isEmpty() && qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland")
        state.waylandDisplay = QStringLiteral("wayland-0");
    ignoreUnusableScaleFactor();

    // Qt tries Wayland first wherever one is named; when it does not answer, the X display
    // is what the user has, and Qt's failed attempt would only add noise. A compositor that
    // accepts and does not answer would hold Qt for ever.
    const bool waylandFirst = state.chosenPlatforms.isEmpty()
                                  ? !state.waylandDisplay.isEmpty()
                                  : state.chosenPlatforms.first().startsWith(u"wayland");
    // Without WAYLAND_DISPLAY, Qt's Wayland platform opens wayland-0.
    const QString socket =
        state.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : state.waylandDisplay;
    using platform::Compositor;
    const Compositor compositor =
        waylandFirst ? platform::WaylandCompositor(socket, kWaylandAnswer) : Compositor::Answers;
    if (compositor != Compositor::Answers && state.chosenPlatforms.isEmpty() &&
        !state.xDisplay.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        state.chosenPlatforms = QStringList{QStringLiteral("xcb")};
        state.skippedWayland = state.waylandDisplay;
    } else if (compositor == Compositor::Silent) {
        fail(QStringLiteral("cannot open Wayland display %1: it does not answer").arg(socket));
    }

    state.previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(state.previous);
    // A platform without a screen (linuxfb without a frame buffer) starts, then aborts at the
    // first window.
    if (!QGuiApplication::primaryScreen()) {
        const QString why = state.held.isEmpty() ? QStringLiteral("no screen")
                                                 : state.held.first().text.section(u'\n', 0, 0);
        fail(failureLine() + QStringLiteral(": ") + why);
    }
    passOnHeldMessages();
    start = nullptr;
    return application;
}

} // namespace vcl
