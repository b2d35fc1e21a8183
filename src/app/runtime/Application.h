// The application object: title, decimal separator, Qt's own texts in the user's language,
// and the one place where an error that leaves an event handler is caught and reported in the
// application's error box.
#pragma once

#include "Dialogs.h"

#include <QObject>
#include <QString>
#include <QTranslator>

#include <exception>
#include <string>

namespace vcl {

using TObject = QObject;

// Modifier keys and mouse buttons held during a mouse event.
struct TShiftState {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
};

class TApplication : public QObject {
    Q_OBJECT
public:
    // Loads Qt's translation (qtbase_<language>.qm from Qt's translations path) for the user's
    // language of messages, so that the toolkit's texts, such as the context menus of fields,
    // follow it: "&Desfazer" under LC_ALL=pt_BR.UTF-8, "&Undo" under C or without a file.
    TApplication();
    ~TApplication() override;

    // Shown as the caption of both boxes; read when a box opens.
    QString title() const { return title_; }
    void setTitle(const QString& title);

    // The user's decimal separator, "." when the locale's symbol is not one character.
    // Read by readRegionalSettings(), at start-up and again on every QEvent::LocaleChange.
    const std::string& decimalSeparator() const { return decimalSeparator_; }
    void readRegionalSettings();

    // Shows the error box for an error that left an event handler; the program goes on.
    void handleException(const std::exception& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadToolkitTexts();

    QTranslator toolkitTexts_;
    QString title_;
    std::string decimalSeparator_ = ".";
};

// The program's one application object (made by StartApplication, Startup.h).
extern TApplication* Application;

// The message box of Dialogs.h with the application's title as caption (none without the
// object); the error box opens for an error that leaves a handler (Dispatch):
//   ShowMessage("Esta faltando colocar algum valor!") -> a box "Quorvel" with that text
void ShowMessage(const QString& text);

// Runs an event handler; an error escaping it ends the handler and goes to the error box.
template <typename Handler> void Dispatch(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        Application->handleException(error);
    }
}

// Wires a TNotifyEvent-style handler: handler(Sender) runs through Dispatch on `signal`. While
// a box is open the signal does nothing, as a click does: a screen reader's press action, or
// a button's click(), would otherwise run the handler and stack a box on the box.
template <typename Sender, typename Signal, typename Form>
void ConnectNotify(Sender* sender, Signal signal, Form* form, void (Form::*handler)(TObject*)) {
    QObject::connect(sender, signal, form, [sender, form, handler] {
        if (!AnyBoxIsOpen())
            Dispatch([&] { (form->*handler)(sender); });
    });
}

// Wires a TMouseMoveEvent-style handler to a MouseMove(keys, buttons, x, y) signal.
template <typename Sender, typename Signal, typename Form>
void ConnectMouseMove(Sender* sender, Signal signal, Form* form,
                      void (Form::*handler)(TObject*, TShiftState, int, int)) {
    QObject::connect(
        sender, signal, form,
        [sender, form, handler](Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, int x,
                                int y) {
            Dispatch([&] { (form->*handler)(sender, TShiftState{keys, buttons}, x, y); });
        });
}

} // namespace vcl
