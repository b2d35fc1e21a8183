/*
 * Answers the platform interface from what a Linux desktop offers: the environment, the C streams,
 * Qt's event loop and a Unix socket. The locale functions read the environment on each call and
 * keep nothing between calls. The Wayland check opens a socket of its own, sends one request and
 * reads events until the reply, a failure or the deadline, then closes the socket on each path
 * that opened it.
 */
#include "Platform.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

QString FaceFile(const char* installedPath) {
    return QString::fromLatin1(installedPath);
}

bool WriteToConsole(Console stream, const QString& text) {
    std::FILE* file = stream == Console::Out ? stdout : stderr;
    // The result is held so that the flush runs even after a failed write. Buffered text can be
    // accepted here and fail only at the flush, as on a full disk.
    const bool written = std::fputs(text.toLocal8Bit().constData(), file) >= 0;
    return std::fflush(file) == 0 && written && !std::ferror(file);
}

void ReportStartFailure(const QString& line) {
    std::fprintf(stderr, "quorvel: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

// Qt reads the environment only once, so it is read again here with Qt's own precedence.
QString UserDecimalSymbol() {
    // The first variable that is not empty decides, and an empty one counts as unset: LC_ALL empty
    // with LC_NUMERIC=pt_BR.UTF-8 gives a comma, whatever LANG says.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name).decimalPoint();
    }
    return QLocale::c().decimalPoint();
}

bool MessagesInPlainLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
                   name == QLatin1String("POSIX");
    }
    return true;
}

void ForwardRegionalSettingsChanges() {}

void RunBox(std::unique_ptr<QDialog> box) {
    box->exec();
}

int RunMessageLoop() {
    return QApplication::exec();
}

Compositor WaylandCompositor(const QString& name, std::chrono::milliseconds wait) {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return Compositor::Answers; // an inherited connection: nothing to try
    QByteArray path = QFile::encodeName(name);
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return Compositor::Absent;
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An equal length is refused too, which keeps a zero byte after the path in the zeroed
    // address.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return Compositor::Absent;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return Compositor::Absent;
    // A non-blocking Unix connect gives EAGAIN when the listener's queue is full. A listener does
    // exist then, so the result becomes Silent through the failed send, not Absent.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EAGAIN) {
        ::close(socket);
        return Compositor::Absent;
    }
    const auto answered = [&] {
        // wl_display (object 1) sync (opcode 0, 12 bytes) with a new wl_callback, object 2.
        const std::uint32_t sync[] = {1, 12u << 16, 2};
        if (::send(socket, sync, sizeof sync, MSG_NOSIGNAL) != ssize_t(sizeof sync))
            return false;
        // The answer is wl_callback 2's done (opcode 0), after any events for object 1.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        QByteArray received;
        for (;;) {
            while (received.size() >= 8) {
                std::uint32_t header[2];
                std::memcpy(header, received.constData(), sizeof header);
                const std::uint32_t size = header[1] >> 16;
                if (header[0] == 2 && (header[1] & 0xffff) == 0)
                    return true;
                // A size below the 8-byte header would never advance the buffer, so it ends the
                // check.
                if (size < 8 || header[0] != 1)
                    return false;
                // Leaves only the inner loop, to receive the rest: a 20-byte event with 12 bytes
                // here needs 8 more.
                if (received.size() < qsizetype(size))
                    break;
                received.remove(0, qsizetype(size));
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // The time left is worked out anew from the fixed deadline, so a stream of events
            // cannot prolong the wait.
            pollfd readable{socket, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, int(left.count())) <= 0)
                return false;
            char buffer[256];
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            received.append(buffer, got);
        }
    }();
    ::close(socket);
    return answered ? Compositor::Answers : Compositor::Silent;
}

} // namespace platform
