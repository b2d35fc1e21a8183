/*
 * Keeps lines_ and the document in step: addLine and clearLines change both, and the constructor's
 * text "\n" matches the one empty line lines_ starts with.
 */
#include "TMemo.h"

#include <QTextCursor>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), lines_{QString()} {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPlainText(QStringLiteral("\n"));
}

void TMemo::clearLines() {
    lines_.clear();
    clear();
}

void TMemo::addLine(const QString& line) {
    lines_.append(line);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + QLatin1Char('\n'));
}
