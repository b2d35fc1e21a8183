// Catches the modal boxes a test provokes: reads each one, then closes it the chosen way.
// A box is never waited on; the catcher polls while the box's own loop runs.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;

struct CaughtBox {
    QString kind; // "messageBox" or "errorBox"
    QString title;
    QString owner; // objectName of the window the box belongs to, "" for none
    QString text;
    bool stopIcon = false;
    QStringList buttons;
    bool fitsOnScreen = false;
    // What a screen reader is told: the box's role, name and description, and the name of
    // the control that has the focus in the box.
    int accessibleRole = 0; // a QAccessible::Role
    QString accessibleName;
    QString accessibleDescription;
    QString focusName;
};

class BoxCatcher : public QObject {
    Q_OBJECT
public:
    enum class CloseBy { OkButton, Enter, Escape, CloseBox };

    explicit BoxCatcher(CloseBy closeBy = CloseBy::OkButton);

    void setCloseBy(CloseBy closeBy) { closeBy_ = closeBy; }
    // Runs `look` on the next box once it is open and modal, before it is read and closed:
    //   app->boxes.whileOpen([](QDialog* box) { ... press something, check the box stays ... });
    void whileOpen(std::function<void(QDialog*)> look) { whileOpen_ = std::move(look); }
    QList<CaughtBox> takeBoxes();
    // Takes the boxes caught so far and checks that they are exactly one, of `kind`
    // ("messageBox" or "errorBox") and with `text`; records the mismatch as the test's failure:
    //   QVERIFY(app->boxes.takeOne("errorBox", "'y' is not a valid integer value."));
    // `box`, when given, receives the box for further checks.
    [[nodiscard]] bool takeOne(const QString& kind, const QString& text, CaughtBox* box = nullptr);
    const QList<CaughtBox>& boxes() const { return boxes_; }

private:
    void poll();
    static CaughtBox read(QDialog* box);

    QTimer timer_;
    CloseBy closeBy_;
    std::function<void(QDialog*)> whileOpen_;
    QList<CaughtBox> boxes_;
};
