#include "Platform.h"

#include "OuterFrame.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>

#include <emscripten/val.h>

#include <cstdio>

using emscripten::val;

namespace platform {

namespace {

// The page (packaging/web/quorvel.html) listens for these on its document.
void tellPage(const char* event, const QString& detail = QString()) {
    val options = val::object();
    options.set("detail", val(detail.toStdString()));
    val::global("document")
        .call<void>("dispatchEvent", val::global("CustomEvent").new_(val(event), options));
}

} // namespace

// The page writes the face files into the program's file system before it starts.
QString FaceFile(const char* installedPath) {
    return QStringLiteral("/fonts/") + QFileInfo(QString::fromLatin1(installedPath)).fileName();
}

bool WriteToConsole(Console stream, const QString& text) {
    std::FILE* file = stream == Console::Out ? stdout : stderr;
    const bool written = std::fputs(text.toUtf8().constData(), file) >= 0;
    return std::fflush(file) == 0 && written && !std::ferror(file);
}

void ReportStartFailure(const QString& line) {
    std::fprintf(stderr, "quorvel: %s\n", qUtf8Printable(line));
    tellPage("quorvel-failed", line);
}

QString UserDecimalSymbol() {
    const val language = val::global("navigator")["language"];
    if (!language.isString())
        return QLocale::c().decimalPoint();
    return QLocale(QString::fromStdString(language.as<std::string>())).decimalPoint();
}

// The browser's language decides, as the display language does on Windows.
bool MessagesInPlainLocale() {
    return false;
}

void ForwardRegionalSettingsChanges() {}

// A page cannot wait inside a nested loop (without Asyncify): the box opens modal over its
// owner and the caller goes on; closing the box deletes it. The browser's Qt activates no
// window by itself, and keys go to the active one: the box while it is open, then its owner.
void RunBox(std::unique_ptr<QDialog> box) {
    QDialog* shown = box.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setWindowModality(Qt::ApplicationModal);
    if (QWidget* owner = shown->parentWidget())
        QObject::connect(shown, &QDialog::finished, owner, [owner] { owner->activateWindow(); });
    shown->show();
    shown->activateWindow();
}

// QApplication::exec() hands the loop to the browser and never returns; when the last
// window closes, the page says that the program has ended. Nothing quits: the loop exec()
// made lived in the stack frame it left, so quitting it would write through a stale pointer.
int RunMessageLoop() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->activateWindow();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [] { tellPage("quorvel-ended"); });
    return QApplication::exec();
}

Compositor WaylandCompositor(const QString&, std::chrono::milliseconds) {
    return Compositor::Answers;
}

} // namespace platform

namespace vcl {

// No frame around the window: the page's canvas takes the window's stored outer size, and
// the window fills it from the page's top-left corner.
void KeepOuterFrame(QWidget* window, const QRect& outer) {
    window->setWindowFlag(Qt::FramelessWindowHint);
    const val containers = val::module_property("qtContainerElements");
    if (containers.isArray() && containers["length"].as<int>() > 0) {
        const val canvas = containers[0];
        canvas["style"].set("width", val(std::to_string(outer.width()) + "px"));
        canvas["style"].set("height", val(std::to_string(outer.height()) + "px"));
        val::module_property("qtResizeContainerElement")(canvas);
    }
    window->setGeometry(QRect(QPoint(0, 0), outer.size()));
}

} // namespace vcl
