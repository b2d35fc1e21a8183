#include "TMemo.h"

#include <QTextCursor>

namespace vcl {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPlainText(QStringLiteral("\n"));
}

QStringList TMemo::lines() const {
    // Every line ends with a break, so the text after the last break is never a line.
    QStringList lines = toPlainText().split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

void TMemo::clearLines() {
    clear();
}

void TMemo::addLine(const QString& line) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + QLatin1Char('\n'));
}

} // namespace vcl
