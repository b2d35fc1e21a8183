/*
 * Puts a Qt message handler in front of the installed one; it returns early on one kind of warning
 * and calls the older handler for the rest.
 */
#include "WindowSystemMessages.h"

#include <QMessageLogContext>
#include <QString>

#include <cstring>

namespace vcl {

namespace {

QtMessageHandler passOn = nullptr;

void dropUnhandledClientMessages(QtMsgType type, const QMessageLogContext& context,
                                 const QString& text) {
    if (type == QtWarningMsg && context.category &&
        std::strcmp(context.category, "qt.qpa.xcb") == 0 &&
        text.startsWith(QLatin1String("Unhandled client message")))
        return;
    if (passOn)
        passOn(type, context, text);
}

} // namespace

void QuietWindowManagerMessages() {
    const QtMessageHandler previous = qInstallMessageHandler(dropUnhandledClientMessages);
    // On a second call the previous handler is this one; storing it would make passOn recurse
    // without end.
    if (previous != dropUnhandledClientMessages)
        passOn = previous;
}

} // namespace vcl
