// What writing a field's text does, on every calculator page: a result wider than its field is
// shown from its first character, caret at 0, and a text set by a calculation or a clear
// cannot be undone with Ctrl+Z.
#include "DataTable.h"
#include "Fields.h"
#include "WindowTestCase.h"
#include "controls/FieldText.h"
#include "controls/TMemo.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

// How a field of the same look, size and text paints when it shows the text from its start.
QImage paintedFromTheStart(QLineEdit* field) {
    // Built under the same parent as the field, so it inherits the same surroundings, and then
    // given the properties that change the drawing. As a stack object it leaves the parent again
    // when the function returns.
    QLineEdit reference(field->parentWidget());
    reference.setGeometry(field->geometry());
    reference.setFont(field->font());
    reference.setPalette(field->palette());
    reference.setFrame(field->hasFrame());
    reference.setAlignment(field->alignment());
    reference.setReadOnly(field->isReadOnly());
    reference.setText(field->text());
    // setText leaves the caret at the end, which scrolls a long text to its tail; moving it to 0
    // brings the first character into view.
    reference.setCursorPosition(0);
    return reference.grab().toImage();
}

} // namespace

class TestFieldTexts : public WindowTestCase {
    Q_OBJECT
private slots:
    void resultIsShownFromItsFirstCharacter_data();
    void resultIsShownFromItsFirstCharacter();
    void ctrlZBringsBackNoTextThatWasSet_data();
    void ctrlZBringsBackNoTextThatWasSet();
    void ctrlZTakesBackTheLastEditsAfterMany_data();
    void ctrlZTakesBackTheLastEditsAfterMany();
};

void TestFieldTexts::resultIsShownFromItsFirstCharacter_data() {
    // shown: with ","
    // wider: than the field
    const DataTable<QStringList, QString, QString, QString, bool> row("typed", "button", "field",
                                                                      "shown", "wider");

    // The determinant is (-2^31)^3 = -2^93, about -9.9E27. If the field showed the tail, the minus
    // sign and the leading digits would be out of sight.
    const QStringList diagonal3{"Edit1=-2147483648", "Edit2=0",           "Edit3=0",
                                "Edit4=0",           "Edit5=-2147483648", "Edit6=0",
                                "Edit7=0",           "Edit8=0",           "Edit9=-2147483648"};
    row("3 × 3, the sign of an exponent form", diagonal3, "BitBtn1", "Edit14",
        "-9,90352031428304E27", true);
    // The counter-case: 1 fits, so the field has nothing to scroll.
    const QStringList identity3{"Edit1=1", "Edit2=0", "Edit3=0", "Edit4=0", "Edit5=1",
                                "Edit6=0", "Edit7=0", "Edit8=0", "Edit9=1"};
    row("3 × 3, short result", identity3, "BitBtn1", "Edit14", "1", false);
    // 2^62 + 2^31 x (2^31 - 1) = 2^63 - 2^31, which is 9223372034707292160 in full and is shown
    // with fifteen digits.
    const QStringList extremes2{"Edit10=-2147483648", "Edit11=2147483647", "Edit12=-2147483648",
                                "Edit13=-2147483648"};
    row("2 × 2, exponent form", extremes2, "BitBtn4", "Edit15", "9,22337203470729E18", true);

    // XA, XB, YA and YB in that order: 985² + 3087² = 970225 + 9529569 = 10499794, and the
    // midpoints are -1015 / 2 = -507,5 and 5555 / 2 = 2777,5.
    const QStringList farPoints{"Edit20=-1000", "Edit22=-15", "Edit23=1234", "Edit24=4321"};
    row("squared distance of eight digits", farPoints, "Button2", "Edit21", "10499794", true);
    row("negative half midpoint X", farPoints, "Button2", "Edit25", "-507,5", true);
    row("half midpoint Y", farPoints, "Button2", "Edit26", "2777,5", true);
    const QStringList negativeX{"Edit20=-253", "Edit22=0", "Edit23=0", "Edit24=0"};
    row("midpoint with its sign first", negativeX, "Button2", "Edit25", "-126,5", true);
    // The long text typed first can leave the field scrolled to its tail; the result written over
    // it must still show from its start.
    const QStringList overTyped =
        QStringList{"Edit21=typed into the squared distance by hand"} + farPoints;
    row("over a text typed by hand", overTyped, "Button2", "Edit21", "10499794", true);
}

void TestFieldTexts::resultIsShownFromItsFirstCharacter() {
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(bool, wider);
    fields::typeAll(*app, typed);
    app->click(button);

    QLineEdit* result = app->edit(field);
    QCOMPARE(result->text(), app->withSeparator(shown));
    const int textWidth = result->fontMetrics().horizontalAdvance(result->text());
    // Checks the row itself: QLineEdit keeps 2 pixels free on each side of the text, hence the 4.
    // Should a font change make a wide result fit, the row would prove nothing about scrolling,
    // and this line fails first.
    QCOMPARE(textWidth > result->contentsRect().width() - 4, wider);
    QCOMPARE(result->grab().toImage(), paintedFromTheStart(result));
    QCOMPARE(result->cursorPosition(), 0);
}

void TestFieldTexts::ctrlZBringsBackNoTextThatWasSet_data() {
    // shown: "field=text" after the button and after Ctrl+Z
    const DataTable<QStringList, QString, QStringList> row("typed", "button", "shown");

    const QStringList matrix3{"Edit1=1", "Edit2=2", "Edit3=3", "Edit4=4", "Edit5=5",
                              "Edit6=6", "Edit7=7", "Edit8=8", "Edit9=10"};
    const QStringList matrix2{"Edit10=1", "Edit11=2", "Edit12=3", "Edit13=4"};
    QStringList matricesCleared;
    // Both matrices and both results: Edit1 to Edit13 are entries, Edit14 and Edit15 the
    // determinants. Nothing after the = means the field must be empty.
    for (int i = 1; i <= 15; ++i)
        matricesCleared << QString("Edit%1=").arg(i);
    const QStringList computed = matrix3 + matrix2 + QStringList{"click=BitBtn1", "click=BitBtn4"};
    row("Limpar Tudo, after both determinants", computed, "BitBtn2", matricesCleared);
    row("Limpar Tudo, fields typed only", matrix3 + matrix2, "BitBtn2", matricesCleared);
    const QStringList equation{"Edit16=1", "Edit17=-3", "Edit18=2", "click=Button1"};
    const QStringList equationCleared{"Edit16=", "Edit17=", "Edit18=", "Edit19=0", "Memo1="};
    row("Limpar tudo of the equation", equation, "Button5", equationCleared);
    const QStringList points{"Edit20=1", "Edit22=4", "Edit23=2", "Edit24=6"};
    const QStringList typedOver =
        points + QStringList{"click=Button2", "Edit21=99", "Edit25=typed", "Edit26=-1"};
    const QStringList pointsCleared{
        "Edit20=", "Edit22=", "Edit23=", "Edit21=", "Edit24=", "Edit25=", "Edit26="};
    row("Limpar tudo of the points, results typed over", typedOver, "Button3", pointsCleared);
    const QStringList resultsFirst = QStringList{"Edit21=99", "Edit25=typed"} + points;
    // From 1, 4, 2 and 6: 3² + 4² = 25, 5 / 2 = 2,5 and 8 / 2 = 4.
    const QStringList calculated{"Edit21=25", "Edit25=2,5", "Edit26=4"};
    row("Calcular over results typed by hand", resultsFirst, "Button2", calculated);
}

void TestFieldTexts::ctrlZBringsBackNoTextThatWasSet() {
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QStringList, shown);
    for (const QString& step : typed) {
        // A step is either click=button or field=text; the steps run in list order, so a text can
        // be typed over a result already calculated.
        if (step.startsWith("click="))
            app->click(step.section('=', 1));
        else
            fields::typeAll(*app, {step});
    }
    app->click(button);
    QApplication::setActiveWindow(app->window());

    for (const QString& pair : shown) {
        const QByteArray name = pair.section('=', 0, 0).toLatin1();
        const QString expected = app->withSeparator(pair.section('=', 1));
        // The page has to be showing before its field can take the focus.
        QWidget* field = app->showPageOf(name.constData());
        field->setFocus(Qt::TabFocusReason);
        // Each Ctrl+Z could step further back: none may bring anything back.
        for (int undo = 1; undo <= 3; ++undo) {
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            const auto* edit = qobject_cast<QLineEdit*>(field);
            // Memo1 is the one name in the rows that is no QLineEdit, which is what makes the
            // static cast hold; a row with another kind of control would break it.
            const QString text =
                edit ? edit->text() : static_cast<vcl::TMemo*>(field)->toPlainText();
            QVERIFY2(
                text == expected,
                qPrintable(
                    QString("%1 holds \"%2\" after Ctrl+Z %3 times").arg(name, text).arg(undo)));
        }
    }
}

void TestFieldTexts::ctrlZTakesBackTheLastEditsAfterMany_data() {
    // leave: the field, and come back, before Ctrl+Z
    // kept: the length of the text after one Ctrl+Z
    const DataTable<int, bool, int> row("edits", "leave", "kept");
    // Consecutive typing is undone as one step, so one Ctrl+Z is expected to empty the field; this
    // needs the fifty keys to be within the bound.
    row("a typing run, in the field", 50, false, 0);
    row("a typing run, left and come back to", 50, true, 0);
    // Seven keys past the bound: the first kUndoEdits characters can no longer be undone, and one
    // Ctrl+Z takes back the last seven.
    row("past the bound, in the field", vcl::kUndoEdits + 7, false, vcl::kUndoEdits);
    row("past the bound, left and come back to", vcl::kUndoEdits + 7, true, vcl::kUndoEdits);
}

// The undo history is bounded (long use would otherwise grow it for ever), and Ctrl+Z still
// takes back the latest typing, also once the field was left.
void TestFieldTexts::ctrlZTakesBackTheLastEditsAfterMany() {
    QFETCH(int, edits);
    QFETCH(bool, leave);
    QFETCH(int, kept);
    QLineEdit* field = app->edit("Edit1");
    app->showPageOf("Edit1");
    QApplication::setActiveWindow(app->window());
    field->setFocus();
    // Focus can arrive through the event loop, so the check is retried until it does.
    QTRY_VERIFY(field->hasFocus());
    QString typed;
    for (int i = 0; i < edits; ++i) {
        // The digits run from 0 to 9 and round again, so a character lost or doubled shows in the
        // comparison.
        typed += QChar(u'0' + i % 10);
        QTest::keyClick(field, char('0' + i % 10));
    }
    QCOMPARE(field->text(), typed);
    if (leave) {
        app->edit("Edit2")->setFocus();
        QTRY_VERIFY(app->edit("Edit2")->hasFocus());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->text(), typed);
    }
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), typed.left(kept));
    // Redo must restore the whole text, whatever part the undo took.
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(field->text(), typed);
}

QTEST_MAIN(TestFieldTexts)
#include "tst_field_texts.moc"
