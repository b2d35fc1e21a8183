// A read-only memo whose content is a list of lines, appended one at a time. Its text, as a
// user copies it, ends every line with a line break:
//   lines {"a", ""} -> text "a\n\n";   lines {""} -> text "\n";   lines {} -> text "".
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace vcl {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QStringList lines() const;
    void clearLines();
    void addLine(const QString& line);
};

} // namespace vcl
