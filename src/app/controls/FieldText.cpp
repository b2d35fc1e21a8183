#include "FieldText.h"

#include "numbers/numbers.h"

#include <QImage>
#include <QLineEdit>

#include <QFocusEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace vcl {

bool AnyEmpty(std::span<QLineEdit* const> fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [](const QLineEdit* field) { return field->text().isEmpty(); });
}

std::int32_t StrToInt(const QString& fieldText) {
    return quorvel::StrToInt(fieldText.toStdString());
}

QString FloatToStr(double value, std::string_view decimalSeparator) {
    return QString::fromStdString(quorvel::FloatToStr(value, decimalSeparator));
}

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

namespace {

// Folds a field's undo history into one step: from `from` to the text now.
void foldHistory(QLineEdit* field, const QString& from) {
    const QString now = field->text();
    const int cursor = field->cursorPosition();
    const QSignalBlocker quiet(field);
    field->setText(from); // ends the history
    if (from != now) {
        field->selectAll();
        field->insert(now); // one step back to `from`
    }
    field->setCursorPosition(cursor);
}

class UndoBound : public QObject {
public:
    explicit UndoBound(QLineEdit* field) : QObject(field), field_(field), before_(field->text()) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, &UndoBound::edited);
        // A text set by the program ends the history itself.
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!field_->isUndoAvailable())
                restart();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            restart();
        } else if (event->type() == QEvent::FocusOut && edits_ > 0 &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            foldHistory(field_, start_);
            restart();
        }
        return false;
    }

private:
    void restart() {
        start_ = before_ = field_->text();
        edits_ = 0;
    }
    void edited(const QString& now) {
        if (++edits_ > kUndoEdits) {
            foldHistory(field_, before_);
            start_ = before_;
            edits_ = 1;
        }
        before_ = now;
    }

    QLineEdit* field_;
    QString start_;  // the text when the field took the focus
    QString before_; // the text before the edit that comes next
    int edits_ = 0;
};

} // namespace

void BoundUndoHistories(QWidget* page) {
    for (QLineEdit* field : page->findChildren<QLineEdit*>())
        new UndoBound(field);
}

} // namespace vcl
