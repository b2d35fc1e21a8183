#include "TEdit.h"

#include <QImage>
#include <QLineEdit>

#include <algorithm>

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

bool AnyEmpty(std::span<QLineEdit* const> fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [](const QLineEdit* field) { return field->text().isEmpty(); });
}

} // namespace vcl
