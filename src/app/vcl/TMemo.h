// A read-only memo that keeps its content as a list of lines. Its text, as a user copies
// it, ends every line with a line break:
//   lines {"a", ""} -> text "a\n\n";   lines {""} -> text "\n";   lines {} -> text "".
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    const QStringList& lines() const { return lines_; }
    void clearLines();
    void addLine(const QString& line);

private:
    QStringList lines_;
};
