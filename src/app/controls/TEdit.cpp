#include "TEdit.h"

#include <QImage>
#include <QLineEdit>

namespace vcl {

void SetText(QLineEdit* field, const QString& text) {
    // A line edit keeps its scroll offset until it next paints, and from an offset beyond the
    // new text's width it would scroll to the text's end: paint it empty once, off screen.
    if (!field->text().isEmpty() && field->text() != text) {
        field->setText(QString());
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        field->render(&scratch);
    }
    field->setText(text); // ends the undo history, also for the empty text
    field->setCursorPosition(0);
}

} // namespace vcl
