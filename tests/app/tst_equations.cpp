// The Equations page driven through the real window: the discriminant worksheet.
#include "DataTable.h"
#include "Fields.h"
#include "WindowTestCase.h"
#include "controls/TMemo.h"

#include <QTest>

namespace {

// The eight lines a solved worksheet leaves in the memo: three that depend on the operands, then
// fixed text and blanks. The closing empty string is a line of its own, so the memo's text ends in
// two line breaks, as memoTextEndsEveryLineWithABreak expects.
QStringList worksheet(const QString& line1, const QString& line2, const QString& line3) {
    return {line1,
            line2,
            line3,
            QString(),
            QStringLiteral("OBS: O valor de delta não pode ser negativo!"),
            QString(),
            QStringLiteral("Calcule agora o valor de x1 e x2 !"),
            QString()};
}

} // namespace

class TestEquations : public WindowTestCase {
    Q_OBJECT
private slots:

    void startsWithOneEmptyLineAndFixedZero();
    void worksheet_data();
    void worksheet();
    void memoTextEndsEveryLineWithABreak();
    void secondPressShowsTheLinesOnce();
    void emptyFieldKeepsEarlierWorksheet();
    void invalidFieldEmptiesTheMemo_data();
    void invalidFieldEmptiesTheMemo();
    void clearEmptiesFieldsAndMemo();

private:
    // Types the three operands and presses the button that solves. Tests that call it twice expect
    // the fields to hold the second operands alone, so typing has to replace what a field held.
    void solve(const QString& a, const QString& b, const QString& c) {
        app->type("Edit16", a);
        app->type("Edit17", b);
        app->type("Edit18", c);
        app->click("Button1");
    }
    vcl::TMemo* memo() const { return app->control<vcl::TMemo>("Memo1"); }
};

// One empty line is the state at the start; after a clear or a failed press the list has no line
// at all. The two compare as different, so the tests here keep them apart.
void TestEquations::startsWithOneEmptyLineAndFixedZero() {
    QCOMPARE(memo()->lines(), QStringList{QString()});
    QCOMPARE(app->edit("Edit19")->text(), QString("0"));
    QVERIFY(app->edit("Edit19")->isReadOnly());
    QVERIFY(memo()->isReadOnly());
}

void TestEquations::worksheet_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QStringList>("lines"); // with "," as separator
    // `deltas`: the first three lines of the worksheet, each after its "Delta = ".
    const auto row = [](const char* tag, const QString& a, const QString& b, const QString& c,
                        const QStringList& deltas) {
        const QString d = QStringLiteral("Delta = ");
        // The :: is needed: inside the class, a plain worksheet would find the test slot of that
        // name.
        const QStringList lines = ::worksheet(d + deltas[0], d + deltas[1], d + deltas[2]);
        QTest::newRow(tag) << a << b << c << lines;
    };
    row("worked example", "1", "-3", "2", {"-3 x -3 - 4 x 1 x 2", "9 - 8", "1"});
    row("negative delta keeps its sign", "1", "2", "5", {"2 x 2 - 4 x 1 x 5", "4 - 20", "-16"});
    row("negative product after minus", "2", "1", "-3", {"1 x 1 - 4 x 2 x -3", "1 - -24", "25"});
    // In floating point 4 x 0 x -7 is -0; the row wants the product shown without that sign.
    row("a = 0 with negative c has no -0", "0", "5", "-7", {"5 x 5 - 4 x 0 x -7", "25 - 0", "25"});
    // 1E16 - 4 is 9999999999999996, sixteen digits; rounded to fifteen, it is shown as 1E16 again.
    row("square of 10^8 in exponent form, b in full", "1", "100000000", "1",
        {"100000000 x 100000000 - 4 x 1 x 1", "1E16 - 4", "1E16"});
    // The square is 2^62 and the product -(2^64 - 2^33), so the delta, about 2.3E19, lies outside
    // a signed 64-bit integer: integer arithmetic would overflow here.
    row("extreme operands stay finite", "-2147483648", "-2147483648", "2147483647",
        {"-2147483648 x -2147483648 - 4 x -2147483648 x 2147483647",
         "4,61168601842739E18 - -1,84467440651196E19", "2,3058430083547E19"});
    row("all three smallest: product 2^64, negative delta", "-2147483648", "-2147483648",
        "-2147483648",
        {"-2147483648 x -2147483648 - 4 x -2147483648 x -2147483648",
         "4,61168601842739E18 - 1,84467440737096E19", "-1,38350580552822E19"});
}

void TestEquations::worksheet() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QStringList, lines);
    solve(a, b, c);
    // The rows are written with a comma, so the lines are put into the separator in use before the
    // comparison; the fixed lines hold no comma.
    for (QString& line : lines)
        line = app->withSeparator(line);
    QCOMPARE(memo()->lines(), lines);
    QCOMPARE(app->edit("Edit16")->text(), a);
    QCOMPARE(app->edit("Edit17")->text(), b);
    QCOMPARE(app->edit("Edit18")->text(), c);
}

void TestEquations::memoTextEndsEveryLineWithABreak() {
    solve("1", "-3", "2");
    QCOMPARE(memo()->toPlainText(),
             QString("Delta = -3 x -3 - 4 x 1 x 2\nDelta = 9 - 8\nDelta = 1\n\n"
                     "OBS: O valor de delta não pode ser negativo!\n\n"
                     "Calcule agora o valor de x1 e x2 !\n\n"));
}

void TestEquations::secondPressShowsTheLinesOnce() {
    solve("1", "-3", "2");
    app->click("Button1");
    // A press that appended would leave sixteen lines.
    QCOMPARE(memo()->lines().size(), 8);
    QCOMPARE(memo()->document()->blockCount(), 9); // eight lines and the place after the last
}

void TestEquations::emptyFieldKeepsEarlierWorksheet() {
    solve("1", "-3", "2");
    const QStringList earlier = memo()->lines();
    app->edit("Edit18")->clear();
    app->click("Button1");
    QVERIFY(app->boxes.takeOne("messageBox", QString("Esta faltando colocar algum valor!")));
    QCOMPARE(memo()->lines(), earlier);
}

void TestEquations::invalidFieldEmptiesTheMemo_data() {
    const DataTable<QString, QString, QString, QString> row("a", "b", "c", "message");
    row("letter in b", "1", "x", "2", "'x' is not a valid integer value.");
    // A blank is not an empty field: it gets the number error and empties the memo, while an
    // emptied field gets the reminder and leaves the memo alone.
    row("blank before nothing", " ", "1", "2", "' ' is not a valid integer value.");
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds.
    row("c out of range", "1", "1", "2147483648", "'2147483648' is not a valid integer value.");
}

void TestEquations::invalidFieldEmptiesTheMemo() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, message);
    // A good worksheet comes first, so that an empty memo afterwards proves the failed press
    // cleared it.
    solve("1", "-3", "2");
    solve(a, b, c);
    QVERIFY(app->boxes.takeOne("errorBox", message));
    QCOMPARE(memo()->lines(), QStringList());
    QCOMPARE(memo()->toPlainText(), QString());
    QCOMPARE(app->edit("Edit16")->text(), a);
    QCOMPARE(app->edit("Edit17")->text(), b);
    QCOMPARE(app->edit("Edit18")->text(), c);
}

void TestEquations::clearEmptiesFieldsAndMemo() {
    solve("1", "-3", "2");
    app->click("Button5");
    for (const QString& field : fields::kEquation)
        QCOMPARE(app->edit(field)->text(), QString());
    QCOMPARE(memo()->lines(), QStringList());
    QCOMPARE(memo()->toPlainText(), QString());
    // The fixed zero is no operand: the clear must leave it.
    QCOMPARE(app->edit("Edit19")->text(), QString("0"));
}

QTEST_MAIN(TestEquations)
#include "tst_equations.moc"
