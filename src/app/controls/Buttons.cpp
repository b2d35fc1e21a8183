/*
 * Makes Enter click the focused button through one event filter shared by the form's buttons and
 * owned by the form. Buttons added later are not covered.
 */
#include "Buttons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace vcl {

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, so that one is ignored; Ctrl+Enter and the like
        // pass on.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        // Repeats are swallowed too, so they reach neither the button nor its parents.
        return true;
    }
};

} // namespace

void PressFocusedButtonsOnEnter(QWidget* form) {
    auto* filter = new EnterPresses(form);
    for (QPushButton* button : form->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

} // namespace vcl
