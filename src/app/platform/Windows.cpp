#include "Platform.h"

#include "OuterFrame.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QMargins>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <cwchar>
#include <string>

namespace platform {

namespace {

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

QString withCrlf(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void showBox(const QString& text, UINT icon) {
    MessageBoxW(nullptr, wide(text).c_str(), L"Quorvel", MB_OK | icon | MB_SETFOREGROUND);
}

// The handle the text goes to: the one inherited (a pipe or a file, when redirected), else the
// console of the parent process, attached once; nullptr when there is neither.
HANDLE consoleHandle(Console stream) {
    const DWORD which = stream == Console::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN)
        return handle;
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return HANDLE(nullptr);
        const HANDLE opened = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return opened == INVALID_HANDLE_VALUE ? HANDLE(nullptr) : opened;
    }();
    return console;
}

class RegionalSettingsWatcher : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0) {
            // Each top-level window is told; reading the settings again is cheap.
            QCoreApplication::postEvent(QCoreApplication::instance(),
                                        new QEvent(QEvent::LocaleChange));
        }
        return false;
    }
};

} // namespace

QString FaceFile(const char* installedPath) {
    return QCoreApplication::applicationDirPath() + QLatin1String("/fonts/") +
           QFileInfo(QString::fromLatin1(installedPath)).fileName();
}

bool WriteToConsole(Console stream, const QString& text) {
    const QString lines = withCrlf(text);
    HANDLE handle = consoleHandle(stream);
    if (!handle) {
        showBox(text, stream == Console::Out ? MB_ICONINFORMATION : MB_ICONERROR);
        return true;
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring characters = wide(lines);
        return WriteConsoleW(handle, characters.data(), DWORD(characters.size()), &written,
                             nullptr) &&
               written == DWORD(characters.size());
    }
    const QByteArray bytes = lines.toLocal8Bit();
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
           written == DWORD(bytes.size());
}

void ReportStartFailure(const QString& line) {
    showBox(QStringLiteral("quorvel: ") + line, MB_ICONERROR);
}

QString UserDecimalSymbol() {
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) <= 1)
        return QStringLiteral(".");
    return QString::fromWCharArray(symbol);
}

bool MessagesInPlainLocale() {
    return false;
}

void ForwardRegionalSettingsChanges() {
    static RegionalSettingsWatcher watcher;
    QCoreApplication::instance()->installNativeEventFilter(&watcher);
}

void RunBox(std::unique_ptr<QDialog> box) {
    box->exec();
}

int RunMessageLoop() {
    return QApplication::exec();
}

Compositor WaylandCompositor(const QString&, std::chrono::milliseconds) {
    return Compositor::Answers;
}

} // namespace platform

namespace vcl {

namespace {

// Windows reports the frame itself: its margins are known as soon as the window exists,
// before it is first shown, so the client area is fitted once, on the first show.
class OuterFrameKeeper : public QObject {
public:
    OuterFrameKeeper(QWidget* window, const QRect& outer)
        : QObject(window), window_(window), outer_(outer) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            if (QWindow* handle = window_->windowHandle()) {
                const QMargins frame = handle->frameMargins();
                if (!frame.isNull()) {
                    window_->setGeometry(outer_ - frame);
                    handle->setGeometry(outer_ - frame);
                }
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QRect outer_;
};

} // namespace

void KeepOuterFrame(QWidget* window, const QRect& outer) {
    new OuterFrameKeeper(window, outer);
}

} // namespace vcl
