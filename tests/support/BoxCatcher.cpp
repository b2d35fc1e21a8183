/*
 * Polls for the active modal dialog on a timer, which keeps firing inside the dialog's own event
 * loop while the test's call is still blocked in it. Each dialog found is passed to the one-shot
 * hook, copied into a plain record and closed, so the blocked call can return. The records gather
 * in a list that the test empties afterwards. No record points back to its dialog, so it stays
 * usable once the dialog is gone.
 */
#include "BoxCatcher.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <utility>

BoxCatcher::BoxCatcher(CloseBy closeBy) : closeBy_(closeBy) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &BoxCatcher::poll);
    timer_.start();
}

QList<CaughtBox> BoxCatcher::takeBoxes() {
    // The swap leaves the catcher's list empty, so a box is handed out once and does not count as
    // unexpected at the end of the test.
    QList<CaughtBox> taken;
    taken.swap(boxes_);
    return taken;
}

bool BoxCatcher::takeOne(const QString& kind, const QString& text, CaughtBox* box) {
    // The boxes are taken before any check, so they are gone from the catcher even when a check
    // fails.
    const QList<CaughtBox> taken = takeBoxes();
    // The count comes first because the checks below read the first element, which an empty list
    // does not have.
    if (!QTest::qCompare(taken.size(), qsizetype(1), "number of boxes", "1", __FILE__, __LINE__))
        return false;
    if (!QTest::qCompare(taken[0].kind, kind, "kind of box", "kind", __FILE__, __LINE__) ||
        !QTest::qCompare(taken[0].text, text, "text of the box", "text", __FILE__, __LINE__))
        return false;
    if (box)
        *box = taken[0];
    return true;
}

CaughtBox BoxCatcher::read(QDialog* box) {
    CaughtBox caught;
    caught.kind = box->objectName();
    caught.title = box->windowTitle();
    caught.owner = box->parentWidget() ? box->parentWidget()->window()->objectName() : QString();
    // The text as typed: a box may draw it otherwise (isolated, heavy clusters cut short) and
    // then keeps the message itself in its text widget's "message".
    if (const auto* text = box->findChild<QWidget*>("messageText");
        text && text->property("message").isValid())
        caught.text = text->property("message").toString();
    else if (const auto* label = box->findChild<QLabel*>("messageText"))
        caught.text = label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    else if (const auto* view = box->findChild<QPlainTextEdit*>("messageText"))
        caught.text =
            view->accessibleName().isEmpty() ? view->toPlainText() : view->accessibleName();
    // The icon counts as present when a label of that name exists; whether it is visible is not
    // looked at.
    caught.stopIcon = box->findChild<QLabel*>("stopIcon") != nullptr;
    for (const QPushButton* button : box->findChildren<QPushButton*>())
        caught.buttons << button->text();
    // The frame geometry includes the title bar and borders, so a box whose frame alone runs over
    // the edge of the available area does not fit.
    if (const QScreen* screen = box->screen())
        caught.fitsOnScreen = screen->availableGeometry().contains(box->frameGeometry());
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box)) {
        caught.accessibleRole = accessible->role();
        caught.accessibleName = accessible->text(QAccessible::Name);
        caught.accessibleDescription = accessible->text(QAccessible::Description);
    }
    // The box's own focus widget: the one that has the focus whenever the box is active.
    if (QWidget* focus = box->focusWidget())
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focus))
            caught.focusName = accessible->text(QAccessible::Name);
    return caught;
}

void BoxCatcher::poll() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // The hook is emptied before it is called, so it runs for one box, and a hook that it sets
    // itself is kept for the next one.
    if (whileOpen_)
        std::exchange(whileOpen_, nullptr)(box);
    // Reading comes after the hook, so the record shows what the hook changed, and before the
    // closing, while the box is still visible and has its focus.
    boxes_.append(read(box));
    switch (closeBy_) {
    case CloseBy::OkButton:
        if (auto* ok = box->findChild<QPushButton*>("okButton"))
            QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case CloseBy::Enter:
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        break;
    case CloseBy::Escape:
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        break;
    case CloseBy::CloseBox:
        box->close();
        break;
    }
    // A box that ignored its way of closing must not hang the test.
    if (box->isVisible()) {
        // This extra entry makes a check of the button list fail, and it also marks a box that has
        // no "okButton" to click.
        boxes_.last().buttons << QStringLiteral("<did not close>");
        box->reject();
    }
}
