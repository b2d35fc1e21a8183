// The window with the keyboard alone: each calculator page filled and computed with key
// presses from the tab row on, Space, Enter and keypad Enter on every button, Ctrl+Tab and
// Ctrl+Shift+Tab between pages, result texts selected and copied, and no button that Enter or
// Escape presses from a field.
#include "DataTable.h"
#include "Fields.h"
#include "WindowTestCase.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// One step of a keyboard session: Tab once, expect the focus on `focus`, then type `keys`,
// where " " is Space.
struct Step {
    // The objectName the focused widget must have after the Tab; it is compared before a key is
    // typed, so a changed tab order stops the session at the control where it went wrong.
    QString focus;
    // May be empty: the control is then only passed through. On a button a " " presses it, in a
    // field it would be typed as text.
    QString keys;
};
using Steps = QList<Step>;

// Pairs the two lists by position. `keys` may be shorter than `fields`: QStringList::value() gives
// an empty string past the end, so the remaining controls are tabbed through without typing. Keys
// beyond the last field are ignored.
Steps tabThrough(const QStringList& fields, const QStringList& keys = {}) {
    Steps steps;
    for (qsizetype i = 0; i < fields.size(); ++i)
        steps << Step{fields[i], keys.value(i)};
    return steps;
}

// Reads the two kinds of text control the result rows name. Another kind of widget, or null, falls
// through both casts and gives an empty string, so an expected "" alone does not prove that the
// control is a field.
QString textOf(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    return {};
}

} // namespace

// QFETCH reads a column by its registered type. The macro has to stand at global scope, after the
// alias and ahead of its first use as a column.
Q_DECLARE_METATYPE(Steps)

class TestKeyboard : public WindowTestCase {
    Q_OBJECT
private slots:
    // QTest runs this before every data row. It takes the place of the base class's function of
    // the same name, which therefore has to be called by hand. A check that fails here makes QTest
    // skip the row.
    void init() {
        WindowTestCase::init();
        // QApplication::focusWidget() is null while no window of the program has the keyboard
        // focus, and press() sends its keys to that widget.
        QVERIFY(Activate(app->window()));
        // The sessions count their Tabs from the tab row: with the focus elsewhere the first Tab
        // would not reach the first field of a page.
        QCOMPARE(QApplication::focusWidget(), notebook()->tabBar());
    }

    void computeEachPageWithKeysAlone_data();
    void computeEachPageWithKeysAlone();
    void spacePressesEveryButton_data();
    void spacePressesEveryButton();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void ctrlTabChangesPages_data();
    void ctrlTabChangesPages();
    void resultTextsCanBeSelectedAndCopied_data();
    void resultTextsCanBeSelectedAndCopied();
    void enterAndEscapePressNoButton_data();
    void enterAndEscapePressNoButton();
    void pressesWhileABoxIsOpenDoNothing_data();
    void pressesWhileABoxIsOpenDoNothing();
    void enterHeldOpensOneBoxThatStays();

private:
    QTabWidget* notebook() const { return app->control<QTabWidget>("TabbedNotebook1"); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    // Looks the focus up anew at each call, so after a Tab or a page change the next key goes to
    // the widget that holds the focus by then. keyClick sends press and release before it returns.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(focus(), key, modifiers);
    }
    // Shows the control's page first, because a widget on a hidden page cannot take the focus. A
    // failed comparison returns from this helper only: the calling test runs on, with the failure
    // recorded.
    void focusOn(const QString& name) const {
        app->showPageOf(name)->setFocus(Qt::TabFocusReason);
        QCOMPARE(focus(), app->control(name));
    }
};

void TestKeyboard::computeEachPageWithKeysAlone_data() {
    // results: "field=text"; a memo's text begins so
    const DataTable<int, Steps, QStringList> row("page", "steps", "results");

    // 2(0·5 + 1·4) + 3(2·5 + 1·1) + 1(2·4 - 0·1) = 8 + 33 + 8 = 49. The last of the fourteen keys
    // is the Space on BitBtn1; Edit15 has to stay empty, as the 2 × 2 button is not reached.
    row("Matrizes, 3 × 3", 1,
        tabThrough(fields::kMatrix3x3 + fields::kMatrix2x2 + QStringList{"BitBtn1"},
                   {"2", "-3", "1", "2", "0", "-1", "1", "4", "5", "", "", "", "", " "}),
        {"Edit14=49", "Edit15="});
    // (-5)(-4) - 3·2 = 20 - 6 = 14. BitBtn1 and BitBtn2 get empty keys, so the focus passes over
    // them without a press and Edit14 stays empty.
    row("Matrizes, 2 × 2 past the other buttons", 1,
        tabThrough(fields::kMatrix3x3 + fields::kMatrix2x2 +
                       QStringList{"BitBtn1", "BitBtn2", "BitBtn4"},
                   {"", "", "", "", "", "", "", "", "", "-5", "3", "2", "-4", "", "", " "}),
        {"Edit15=14", "Edit14="});
    // Two Spaces in a row of buttons: the first computes the identity matrix, the second clears.
    // Edit14 is therefore checked after it could hold a result, and Edit10 shows that the other
    // matrix is emptied too.
    row("Matrizes, Limpar Tudo", 1,
        tabThrough(fields::kMatrix3x3 + fields::kMatrix2x2 + QStringList{"BitBtn1", "BitBtn2"},
                   {"1", "0", "0", "0", "1", "0", "0", "0", "1", "7", "", "", "", " ", " "}),
        {"Edit1=", "Edit10=", "Edit14="});
    // Both the field holding 0 and the memo are stops in the tab order and get no keys. The
    // expected memo text is only its beginning: (-3)² - 4·1·2 = 9 - 8 = 1.
    row("Equações, Resolver past the 0 and the memo", 2,
        tabThrough({"Edit16", "Edit17", "Edit18", "Edit19", "Memo1", "Button1"},
                   {"1", "-3", "2", "", "", " "}),
        {"Memo1=Delta = -3 x -3 - 4 x 1 x 2\nDelta = 9 - 8\nDelta = 1\n", "Edit19=0"});
    // Clearing leaves the 0 in Edit19 while the inputs and the memo are emptied.
    row("Equações, Limpar tudo", 2,
        tabThrough({"Edit16", "Edit17", "Edit18", "Edit19", "Memo1", "Button1", "Button5"},
                   {"2", "1", "-3", "", "", " ", " "}),
        {"Memo1=", "Edit16=", "Edit19=0"});
    // (4 - 1)² + (6 - 2)² = 9 + 16 = 25, and the midpoint is (1 + 4)/2 = 2,5 and (2 + 6)/2 = 4.
    // Edit21 is a result but comes second in the tab order, hence the empty key between the first
    // two numbers.
    row("Geometria, distance after XA", 3,
        tabThrough(
            {"Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Button2"},
            {"1", "", "4", "2", "6", "", "", " "}),
        {"Edit21=25", "Edit25=2,5", "Edit26=4"});
    row("Geometria, Limpar tudo", 3,
        tabThrough({"Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Button2",
                    "Button3"},
                   {"-1", "", "0", "-3", "0", "", "", " ", " "}),
        {"Edit20=", "Edit21=", "Edit26="});
}

void TestKeyboard::computeEachPageWithKeysAlone() {
    QFETCH(int, page);
    QFETCH(Steps, steps);
    QFETCH(QStringList, results);

    // init() leaves the first page open, so as many Ctrl+Tab presses as the page's index lead to
    // it: page 3 takes three.
    for (int i = 0; i < page; ++i)
        press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(notebook()->currentIndex(), page);
    // Ctrl+Tab must leave the focus in the tab row, or the first step's Tab would start from
    // somewhere inside the page.
    QCOMPARE(focus(), notebook()->tabBar());

    for (const Step& step : steps) {
        press(Qt::Key_Tab);
        // Guards the next line, which dereferences the focus widget.
        QVERIFY(focus());
        QCOMPARE(focus()->objectName(), step.focus);
        // Sent to the widget just checked. Space on a button clicks it within this call, so the
        // next step already sees the calculation done.
        QTest::keyClicks(focus(), step.keys);
    }
    for (const QString& result : results) {
        const QString field = result.section('=', 0, 0);
        // Everything after the first '=' counts: the worksheet text "Delta = ..." has equals signs
        // of its own, which section('=', 1) keeps.
        const QString expected = app->withSeparator(result.section('=', 1));
        const QString shown = textOf(app->control(field));
        // A memo is compared by its beginning. An emptied memo needs the exact comparison below,
        // because the first 0 characters of any text equal "".
        if (qobject_cast<QPlainTextEdit*>(app->control(field)) && !expected.isEmpty())
            QCOMPARE(shown.left(expected.size()), expected);
        else
            QCOMPARE(shown, expected);
    }
}

void TestKeyboard::spacePressesEveryButton_data() {
    QTest::addColumn<QString>("button");
    for (const char* name :
         {"BitBtn1", "BitBtn2", "BitBtn4", "Button1", "Button5", "Button2", "Button3"})
        QTest::newRow(name) << name;
}

void TestKeyboard::spacePressesEveryButton() {
    QFETCH(QString, button);
    // Kept in a variable of its own, since constData() points into it and is used again below.
    const QByteArray name = button.toLatin1();
    auto* target = app->control<QPushButton>(name.constData());
    focusOn(name.constData());
    // Created after the focus is set and just before the key, so that it counts this key's clicks
    // alone.
    QSignalSpy clicked(target, &QPushButton::clicked);
    press(Qt::Key_Space);
    QCOMPARE(clicked.size(), 1);
    app->boxes.takeBoxes(); // a calculation with empty fields says so; that is its business
}

void TestKeyboard::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // An int, not the enum: QTest checks the type of each value streamed into a row against its
    // column, and the column is int.
    const int keypad = Qt::KeypadModifier;
    for (const char* name :
         {"BitBtn1", "BitBtn2", "BitBtn4", "Button1", "Button5", "Button2", "Button3"}) {
        // The main key sends Key_Return and the keypad Key_Enter with the keypad modifier. They
        // are different key codes, so every button gets a row for each.
        QTest::addRow("%s, Enter", name) << name << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s, keypad Enter", name) << name << int(Qt::Key_Enter) << keypad;
    }
}

void TestKeyboard::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const QByteArray name = button.toLatin1();
    auto* target = app->control<QPushButton>(name.constData());
    focusOn(name.constData());
    QSignalSpy clicked(target, &QPushButton::clicked);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.size(), 1);
    app->boxes.takeBoxes(); // a calculation with empty fields says so; that is its business

    // Held down: the repeats of the key press nothing more.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
    // sendEvent hands the event straight to the button. The spy counts from the start of the test,
    // so 1 here still means the first press and no other.
    QApplication::sendEvent(target, &repeat);
    QCOMPARE(clicked.size(), 1);
    // Enter works on the focused button although both properties are off. Either one would let a
    // dialog press the button for an Enter typed in another control.
    QVERIFY(!target->isDefault());
    QVERIFY(!target->autoDefault());
}

void TestKeyboard::ctrlTabChangesPages_data() {
    QTest::addColumn<QString>("from"); // "" for the tab row
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    // Fixes the column order and turns the key into the int its column expects.
    const auto row = [](const char* tag, const QString& from, int page, Qt::Key key, int modifiers,
                        int expected) {
        QTest::newRow(tag) << from << page << int(key) << modifiers << expected;
    };
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    row("from the tab row", "", 0, Qt::Key_Tab, ctrl, 1);
    row("from a matrix field", "Edit5", 1, Qt::Key_Tab, ctrl, 2);
    row("from the read-only memo", "Memo1", 2, Qt::Key_Tab, ctrl, 3);
    row("from a button", "Button2", 3, Qt::Key_Tab, ctrl, 4);
    // The pages have the indexes 0 to 5, so the step after 5 is 0; the last row goes the other
    // way, from 0 to 5.
    row("last page wraps to the first", "", 5, Qt::Key_Tab, ctrl, 0);
    row("back from a read-only result, as X sends it", "Edit14", 1, Qt::Key_Backtab, ctrlShift, 0);
    row("back from the memo", "Memo1", 2, Qt::Key_Backtab, ctrlShift, 1);
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier. The rows above
    // send the first form and this one the second; both have to go back a page.
    row("back from a field, Shift with Tab", "Edit24", 3, Qt::Key_Tab, ctrlShift, 2);
    row("back from the first page wraps to the last", "", 0, Qt::Key_Backtab, ctrlShift, 5);
}

void TestKeyboard::ctrlTabChangesPages() {
    QFETCH(QString, from);
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    // The page comes first: changing it afterwards could move the focus away from the control the
    // row starts in.
    notebook()->setCurrentIndex(page);
    if (from.isEmpty())
        notebook()->setFocus(Qt::TabFocusReason);
    else
        focusOn(from);

    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(notebook()->currentIndex(), expected);
    // The focus stays where the keyboard can go on: in the tab row or on the new page.
    QVERIFY(focus());
    // A control left behind on the old page would still be a focus widget to the check above, but
    // a hidden one.
    QVERIFY(focus()->isVisible());
    // isAncestorOf() is false for the widget itself, so the bare page does not count: the focus
    // has to be on something inside it.
    QVERIFY(focus() == notebook()->tabBar() || notebook()->currentWidget()->isAncestorOf(focus()));
}

void TestKeyboard::resultTextsCanBeSelectedAndCopied_data() {
    // typeFirst: "field=text" typed before, then the button
    // wholeLine: Home, Shift+End instead of Ctrl+A
    const DataTable<QString, QStringList, QString, bool, QString> row(
        "field", "typeFirst", "button", "wholeLine", "copied");
    // The matrix of determinant 49 again, this time typed by the fixture, as only selecting and
    // copying are in question here.
    const QStringList matrix3{"Edit1=2",  "Edit2=-3", "Edit3=1", "Edit4=2", "Edit5=0",
                              "Edit6=-1", "Edit7=1",  "Edit8=4", "Edit9=5"};
    const QStringList equation{"Edit16=1", "Edit17=-3", "Edit18=2"};
    row("read-only 3 × 3 result, Ctrl+A", "Edit14", matrix3, "BitBtn1", false, "49");
    row("read-only 3 × 3 result, Shift+End", "Edit14", matrix3, "BitBtn1", true, "49");
    // No typing and no button: the 0 is in the field from the start.
    row("the read-only 0", "Edit19", {}, "", false, "0");
    const QString firstLine = QStringLiteral("Delta = -3 x -3 - 4 x 1 x 2");
    row("read-only memo, everything", "Memo1", equation, "Button1", false,
        firstLine + "\nDelta = 9 - 8\nDelta = 1\n\nOBS: O valor de delta não "
                    "pode ser negativo!\n\nCalcule agora o valor de x1 e x2 !\n\n");
    row("read-only memo, first line", "Memo1", equation, "Button1", true, firstLine);
    const QStringList points{"Edit20=1", "Edit22=4", "Edit23=2", "Edit24=6"};
    row("editable midpoint", "Edit25", points, "Button2", false, "2,5");
}

void TestKeyboard::resultTextsCanBeSelectedAndCopied() {
    QFETCH(QString, field);
    QFETCH(QStringList, typeFirst);
    QFETCH(QString, button);
    QFETCH(bool, wholeLine);
    QFETCH(QString, copied);
    fields::typeAll(*app, typeFirst);
    if (!button.isEmpty())
        app->click(button);
    // A copy that does nothing leaves this text behind and fails the comparison; without it a text
    // left by an earlier row could pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    focusOn(field);
    // In a memo Home goes only to the start of the current line, so Ctrl+Home is needed to reach
    // the first one. Shift+End then selects to the end of that line, without its line break.
    if (wholeLine) {
        press(Qt::Key_Home,
              qobject_cast<QPlainTextEdit*>(focus()) ? Qt::ControlModifier : Qt::NoModifier);
        press(Qt::Key_End, Qt::ShiftModifier);
    } else {
        press(Qt::Key_A, Qt::ControlModifier);
    }
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), app->withSeparator(copied));
}

void TestKeyboard::enterAndEscapePressNoButton_data() {
    const DataTable<int, int> row("page", "fields");
    // The second number is how many text controls the page holds: Edit1 to Edit15 here, Edit16 to
    // Edit19 and the memo next, then Edit20 to Edit26. A field added to a page needs its row
    // changed.
    row("Matrizes", 1, 15);
    row("Equações, the memo included", 2, 5);
    row("Geometria Analítica", 3, 7);
}

void TestKeyboard::enterAndEscapePressNoButton() {
    QFETCH(int, page);
    QFETCH(int, fields);
    notebook()->setCurrentIndex(page);
    const QList<QPushButton*> buttons = notebook()->widget(page)->findChildren<QPushButton*>();
    // QSignalSpy cannot be copied, so the list holds pointers. spies[i] belongs to buttons[i],
    // which the check at the end relies on.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (QPushButton* button : buttons) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        spies << std::make_shared<QSignalSpy>(button, &QPushButton::clicked);
    }
    int pressedIn = 0;
    // The search goes through all levels and also returns inner parts such as a memo's viewport;
    // the casts skip what is not a text control.
    for (QWidget* control : notebook()->widget(page)->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QPlainTextEdit*>(control))
            continue;
        ++pressedIn;
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(focus(), control);
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        press(Qt::Key_Escape);
    }
    // Shows that the loop reached every field. With none found, the empty spies below would prove
    // nothing.
    QCOMPARE(pressedIn, fields);
    for (int i = 0; i < buttons.size(); ++i)
        QVERIFY2(spies[i]->isEmpty(), qPrintable(buttons[i]->objectName()));
    // Escape must not close the window either.
    QVERIFY(app->window()->isVisible());
}

void TestKeyboard::pressesWhileABoxIsOpenDoNothing_data() {
    // accessible: by its press action, else by click()
    const DataTable<QString, bool> row("pressed", "accessible");
    // What a screen reader does to buttons and links, whatever the box: 150 presses 0.1 s
    // apart stacked 110 boxes.
    row("the button that opened the box", "BitBtn1", false);
    row("another button of the page", "BitBtn4", false);
    // Label2 and Image2 are not push buttons, so they are pressed through their accessibility
    // action. A press that got through could end the program, which the last check of the test
    // would show.
    row("the exit link, by its press action", "Label2", true);
    row("the exit icon, by its press action", "Image2", true);
}

// A press on the window while a box is open does nothing, as a click does.
void TestKeyboard::pressesWhileABoxIsOpenDoNothing() {
    QFETCH(QString, pressed);
    QFETCH(bool, accessible);
    const QByteArray name = pressed.toLatin1();
    QWidget* target = app->control(name.constData());
    int stacked = 0;
    // Runs while the box that the click further down opens is on the screen. It writes to
    // `stacked` by reference and is registered ahead of that click.
    app->boxes.whileOpen([&](QDialog* box) {
        // A box opened over this one is counted and closed, so that a fault cannot hang the test.
        QTimer closer;
        // If a press did open a second box that runs its own event loop, click() or doAction()
        // would not return until it closed. Only a timer firing inside that loop can then close
        // it.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* over = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                over && over != box) {
                ++stacked;
                over->reject();
            }
        });
        closer.start(0);
        for (int i = 0; i < 20; ++i) {
            if (!accessible) {
                // click() needs no mouse or key event, so the block a modal box puts on the
                // window's input does not stop it. The cast holds because the rows without the
                // accessible flag name buttons.
                static_cast<QPushButton*>(target)->click();
            } else if (QAccessibleInterface* control =
                           QAccessible::queryAccessibleInterface(target);
                       control && control->actionInterface()) {
                // The first action offered is taken as the press. With no actions, value(0) is an
                // empty name.
                control->actionInterface()->doAction(
                    control->actionInterface()->actionNames().value(0));
            }
            // Gives the timer its turn and delivers what the press may have queued, so that a box
            // opened late is counted too.
            QCoreApplication::processEvents();
        }
    });
    app->click("BitBtn1"); // the fields are empty: a box says so
    // Just the box from the click itself; the twenty presses add none.
    QCOMPARE(app->boxes.takeBoxes().size(), 1);
    QCOMPARE(stacked, 0);
    QVERIFY(app->window()->isVisible());
}

// Return held on a button: one press, one box; the key's repeats do not close it.
void TestKeyboard::enterHeldOpensOneBoxThatStays() {
    focusOn("BitBtn1");
    // Stays false if no box opens, so the last check also fails when the callback did not run.
    bool stayed = false;
    app->boxes.whileOpen([&](QDialog* box) {
        // Repeats of a held key go to whatever has the focus, here the box's own button if it has
        // one. With no focus widget the box gets them itself.
        QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
        for (int i = 0; i < 10; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(focused, &repeat);
        }
        // Read inside the callback, before the box is closed for good.
        stayed = box->isVisible();
    });
    // The press opens the box from within this call, and the repeats above arrive while it is
    // open, as with a key that is still down.
    press(Qt::Key_Return);
    QCOMPARE(app->boxes.takeBoxes().size(), 1);
    QVERIFY(stayed);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
