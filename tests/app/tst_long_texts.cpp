// Texts as long as a field holds, 32767 characters (the toolkit's limit), pasted into the
// real fields and taken through each calculator's button.
#include "DataTable.h"
#include "Fields.h"
#include "WindowTestCase.h"
#include "controls/TMemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// 2^15 - 1, counted in UTF-16 units, and also the maxLength a QLineEdit starts with. The row texts
// are built from it, so their lengths follow it.
constexpr int kFieldLimit = 32767;

// One calculator: its button and its input fields in the order it reads them.
struct Calculator {
    // Copies of a Calculator share this pointer, which lets a test recognise the equation page by
    // comparing addresses instead of text.
    const char* button;
    QStringList inputs;
};

const Calculator kMatrix3x3{"BitBtn1", fields::kMatrix3x3};
const Calculator kMatrix2x2{"BitBtn4", fields::kMatrix2x2};
const Calculator kEquation{"Button1", fields::kEquation};
const Calculator kGeometry{"Button2", fields::kPoints};

} // namespace

Q_DECLARE_METATYPE(Calculator)
Q_DECLARE_METATYPE(BoxCatcher::CloseBy)

class TestLongTexts : public WindowTestCase {
    Q_OBJECT
private slots:

    void noFieldLowersTheLimit();
    void pastedTextStopsAtTheLimit_data();
    void pastedTextStopsAtTheLimit();
    void longInvalidTextKeepsTheMessageAndTheFields_data();
    void longInvalidTextKeepsTheMessageAndTheFields();
    void longValidTextConverts_data();
    void longValidTextConverts();
    void characterCutByTheLimitIsQuotedAsTheFieldHoldsIt();

private:
    // Goes through the clipboard and real key presses, since setText() would bypass what a user's
    // paste passes through. With `replace` Ctrl+A selects the old text and the paste overwrites
    // it; without it End moves the cursor and the paste appends. The page is shown first so that
    // the click can land on the field.
    void paste(const QString& field, const QString& text, bool replace = true) const {
        QLineEdit* target = app->edit(field);
        app->showPageOf(field);
        QGuiApplication::clipboard()->setText(text);
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::keyClick(target, replace ? Qt::Key_A : Qt::Key_End,
                        replace ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }
    // A snapshot as "name=text" lines, for comparing the whole window before and after a click.
    // The memo must stay last: a test replaces that entry through last().
    QStringList allTexts() const {
        QStringList texts;
        for (const QLineEdit* field : app->window()->findChildren<QLineEdit*>())
            texts << field->objectName() + "=" + field->text();
        texts << "Memo1=" + app->control<vcl::TMemo>("Memo1")->lines().join('\n');
        return texts;
    }
};

void TestLongTexts::noFieldLowersTheLimit() {
    const QList<QLineEdit*> fields = app->window()->findChildren<QLineEdit*>();
    // Keeps the loop below from passing on an empty or partial list.
    QCOMPARE(fields.size(), 26); // Edit1 to Edit26
    for (const QLineEdit* field : fields)
        QVERIFY2(field->maxLength() == kFieldLimit, qPrintable(field->objectName()));
}

void TestLongTexts::pastedTextStopsAtTheLimit_data() {
    const DataTable<QString, QString, QString, QString> row("field", "before", "pasted", "after");
    const QString full(kFieldLimit, QLatin1Char('7'));
    row("exactly the limit", "Edit5", "", full, full);
    // 40000 characters lose the last 7233.
    row("beyond the limit, cut", "Edit12", "", QString(40000, QLatin1Char('7')), full);
    // "-12" takes 3 of the 32767 places, so 32764 of the pasted zeros fit: the old text stays
    // whole and the pasted one is cut.
    row("appended to a text, cut", "Edit17", "-12", QString(kFieldLimit, QLatin1Char('0')),
        "-12" + QString(kFieldLimit - 3, QLatin1Char('0')));
    row("into a full field, nothing added", "Edit23", full, "5", full);
    row("into an editable result field", "Edit21", "", full, full);
}

void TestLongTexts::pastedTextStopsAtTheLimit() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    // An empty `before` means no first paste. Otherwise it goes in with replacement, and the text
    // under test is then appended at its end.
    if (!before.isEmpty())
        paste(field, before);
    paste(field, pasted, false);
    QCOMPARE(app->edit(field)->text(), after);
}

void TestLongTexts::longInvalidTextKeepsTheMessageAndTheFields_data() {
    QTest::addColumn<Calculator>("calculator");
    QTest::addColumn<int>("invalid"); // index into calculator.inputs
    QTest::addColumn<QString>("text");
    QTest::addColumn<BoxCatcher::CloseBy>("closeBy");
    // The repeated texts are built slightly too long and cut to the limit: "ab " 10923 times is
    // 32769 characters, "1\n" 16384 times is 32768. The cut ones end in "a" and in "1", not in a
    // separator. The unbroken row of nines consists of digits but is far beyond a 32-bit integer.
    const QList<std::pair<const char*, QString>> texts{
        {"one unbroken word", QString(kFieldLimit, QLatin1Char('9'))},
        {"many short words", QString("ab ").repeated(kFieldLimit / 3 + 1).left(kFieldLimit)},
        {"many lines", QString("1\n").repeated(kFieldLimit / 2 + 1).left(kFieldLimit)},
    };
    // The number is the position of the bad text among the inputs. None is the first, so at least
    // one valid input is read ahead of the bad one.
    const QList<std::tuple<const char*, Calculator, int>> pages{{"3x3", kMatrix3x3, 4},
                                                                {"2x2", kMatrix2x2, 2},
                                                                {"equation", kEquation, 1},
                                                                {"geometry", kGeometry, 2}};
    const BoxCatcher::CloseBy enter = BoxCatcher::CloseBy::Enter;
    const BoxCatcher::CloseBy escape = BoxCatcher::CloseBy::Escape;
    for (const auto& [page, calculator, invalid] : pages) {
        for (const auto& [kind, text] : texts) {
            QTest::addRow("%s, %s, Enter", page, kind) << calculator << invalid << text << enter;
            QTest::addRow("%s, %s, Escape", page, kind) << calculator << invalid << text << escape;
        }
    }
}

void TestLongTexts::longInvalidTextKeepsTheMessageAndTheFields() {
    QFETCH(Calculator, calculator);
    QFETCH(int, invalid);
    QFETCH(QString, text);
    QFETCH(BoxCatcher::CloseBy, closeBy);
    // A first calculation, so that there is a result to keep.
    for (const QString& field : calculator.inputs)
        app->type(field, "3");
    app->click(calculator.button);

    const QString field = calculator.inputs[invalid];
    paste(field, text);
    // Confirms that the paste was not shortened, as the message is later compared with this text
    // in full.
    QCOMPARE(app->edit(field)->text(), text);
    // Taken after the paste and ahead of the click, so it holds both the first result and the long
    // text.
    QStringList before = allTexts();
    if (calculator.button == kEquation.button)
        before.last() = "Memo1="; // the worksheet is emptied before the conversions

    // Has to be set before the click, which opens the box.
    app->boxes.setCloseBy(closeBy);
    app->click(calculator.button);
    CaughtBox box;
    QVERIFY(app->boxes.takeOne("errorBox", "'" + text + "' is not a valid integer value.", &box));
    QVERIFY(box.fitsOnScreen);
    // This entry marks a box that the chosen key left open.
    QVERIFY(!box.buttons.contains("<did not close>"));
    // Compared with ==, so a failure does not print texts of 32767 characters.
    QVERIFY(allTexts() == before);
}

void TestLongTexts::longValidTextConverts_data() {
    // determinant: of {{text, 0}, {0, 1}}
    const DataTable<QString, QString> row("text", "determinant");
    // With the other entries 0, 0 and 1 the determinant is text · 1 - 0 · 0, the converted number
    // itself. Each row adds up to the limit, here 32766 zeros and one digit.
    row("leading zeros", QString(kFieldLimit - 1, QLatin1Char('0')) + "7", "7");
    row("leading blanks", QString(kFieldLimit - 2, QLatin1Char(' ')) + "-5", "-5");
    // "$" starts a hexadecimal number: 1 + 32758 + 8 characters. FFFFFFFF fills all 32 bits and
    // reads as -1.
    row("hexadecimal with leading zeros",
        "$" + QString(kFieldLimit - 9, QLatin1Char('0')) + "FFFFFFFF", "-1");
    // The lowest 32-bit integer, 1 + 32756 + 10 characters. Its digits without the sign would be
    // one more than the highest.
    row("most negative, zero-padded",
        "-" + QString(kFieldLimit - 11, QLatin1Char('0')) + "2147483648", "-2147483648");
}

void TestLongTexts::longValidTextConverts() {
    QFETCH(QString, text);
    QFETCH(QString, determinant);
    // Checks the arithmetic of the rows, so that a changed padding cannot quietly shorten the
    // text.
    QCOMPARE(text.size(), kFieldLimit);
    paste("Edit10", text);
    app->type("Edit11", "0");
    app->type("Edit12", "0");
    app->type("Edit13", "1");
    app->click("BitBtn4");
    QCOMPARE(app->edit("Edit15")->text(), determinant);
    // The conversion only reads the field: zeros and blanks are still there.
    QVERIFY(app->edit("Edit10")->text() == text);
}

void TestLongTexts::characterCutByTheLimitIsQuotedAsTheFieldHoldsIt() {
    // The limit counts UTF-16 units, so it can keep the first half of a character outside
    // the Basic Multilingual Plane.
    paste("Edit24", QString(kFieldLimit - 1, QLatin1Char('a')) + QString::fromUtf8("😀"));
    const QString held = app->edit("Edit24")->text();
    // The emoji is two units long and only one place is left after 32766 letters, so its first
    // half is the last unit held.
    QCOMPARE(held.size(), kFieldLimit);
    QVERIFY(held.back().isHighSurrogate());
    // The other three inputs are valid, which leaves Edit24 as the one field to complain about.
    for (const char* name : {"Edit20", "Edit22", "Edit23"})
        app->type(name, "1");
    app->click("Button2");
    const QList<CaughtBox> boxes = app->boxes.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    // Applies to the next check alone, and Continue lets the test go on after it. Should the text
    // ever match, QTest reports an unexpected pass as a failure, and this line has to go.
    QEXPECT_FAIL("", "the message passes through UTF-8, which turns the lone half into '?'",
                 Continue);
    QVERIFY(boxes[0].text == "'" + held + "' is not a valid integer value.");
}

QTEST_MAIN(TestLongTexts)
#include "tst_long_texts.moc"
