// The Matrices page driven through the real window: determinants, messages, clearing.
#include "DataTable.h"
#include "Fields.h"
#include "WindowTestCase.h"

#include <QTest>

namespace {

// Pairs names and texts by position. The loop is bounded by names, so texts needs at least as many
// entries; a shorter list would be read past its end.
void fill(const AppFixture& app, const QStringList& names, const QStringList& texts) {
    for (qsizetype i = 0; i < names.size(); ++i)
        app.type(names[i], texts[i]);
}

// The int32 extremes, as the fields take them.
constexpr qint64 kMax = 2147483647, kMin = -2147483648LL;

QStringList texts(const QList<qint64>& values) {
    QStringList result;
    for (qint64 v : values)
        result << QString::number(v);
    return result;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Several checks expect
// the other block's result to be empty, so a row must not inherit a result from the one before.
class TestMatrices : public WindowTestCase {
    Q_OBJECT
private slots:

    void determinant3x3_data();
    void determinant3x3();
    void determinant2x2_data();
    void determinant2x2();
    void emptyFieldShowsOnlyTheMessage_data();
    void emptyFieldShowsOnlyTheMessage();
    void invalidFieldShowsTheErrorBoxAndKeepsEveryField_data();
    void invalidFieldShowsTheErrorBoxAndKeepsEveryField();
    void blocksAreIndependent();
    void clearEmptiesAllFifteenFields();
    void resultFieldsAreReadOnly();
};

void TestMatrices::determinant3x3_data() {
    // shown: with "," as separator
    const DataTable<QStringList, QString> row("elements", "shown");
    row("identity", texts({1, 0, 0, 0, 1, 0, 0, 0, 1}), "1");
    row("singular 1..9", texts({1, 2, 3, 4, 5, 6, 7, 8, 9}), "0");
    // Expanded along the first row: 2·(0·5 + 1·4) + 3·(2·5 + 1·1) + 1·(2·4 - 0·1) = 8 + 33 + 8 =
    // 49.
    row("mixed signs", texts({2, -3, 1, 2, 0, -1, 1, 4, 5}), "49");
    row("row swap gives -1", texts({0, 1, 0, 1, 0, 0, 0, 0, 1}), "-1");
    // This row and the next mark the border between the two notations: 99999·10^10 has 15 digits
    // and is written out, while 10^15 has 16 and turns to the exponent form.
    row("15 digits in full", texts({99999, 0, 0, 0, 100000, 0, 0, 0, 100000}), "999990000000000");
    row("1E15 in exponent form", texts({100000, 0, 0, 0, 100000, 0, 0, 0, 100000}), "1E15");
    row("largest cube", texts({kMax, 0, 0, 0, kMax, 0, 0, 0, kMax}), "9,90352030044798E27");
    row("smallest cube", texts({kMin, 0, 0, 0, kMin, 0, 0, 0, kMin}), "-9,90352031428304E27");
    row("equal rows of extremes", QStringList(9, QString::number(kMax)), "0");
    // Products of about 4.6E18 must cancel to exactly 0, which only holds if none of them is
    // rounded on the way.
    row("two equal rows, large products", texts({1, 1, kMax, 1, 1, kMax, -kMax, kMax, -kMax}), "0");
    // With M = 2147483647 the sum is -2M² + M(M + 1) + (M - 1)² = 1 - M, so everything but the
    // last ten digits cancels.
    row("exact where doubles would drop the last unit",
        texts({kMax, kMax, kMax - 1, 1, 1, 1, 1, kMax, -kMax}), "-2147483646");
    // The two products of the upper left minor are both near 1.88E18 and differ by only about
    // 2.96E8; that small difference is then multiplied by the last element. An error in either
    // product would show in the leading digits.
    row("exact leading 15 digits of a large result",
        texts({1652117613, 1847603153, 0, 1017546377, 1137946766, 0, 0, 0, 1185136128}),
        "3,5087481169232E17");
    row("hex and blanks accepted", {"$1", " 0", "0", "0", "x1", "0", "0", "0", "0X1"}, "1");
}

// Besides the result, this checks that the 2x2 result stays empty and that the operands keep their
// text as typed: " 0" must not turn into "0".
void TestMatrices::determinant3x3() {
    QFETCH(QStringList, elements);
    QFETCH(QString, shown);
    fill(*app, fields::kMatrix3x3, elements);
    app->click("BitBtn1");
    QCOMPARE(app->edit("Edit14")->text(), app->withSeparator(shown));
    QCOMPARE(app->edit("Edit15")->text(), QString());
    for (int i = 0; i < fields::kMatrix3x3.size(); ++i)
        QCOMPARE(app->edit(fields::kMatrix3x3[i])->text(), elements[i]);
}

void TestMatrices::determinant2x2_data() {
    const DataTable<QStringList, QString> row("elements", "shown");
    row("identity", texts({1, 0, 0, 1}), "1");
    row("1 2 3 4", texts({1, 2, 3, 4}), "-2");
    row("negatives", texts({-5, 3, 2, -4}), "14");
    // In floating point 0·(-5) - 3·0 is a negative zero, which must not appear as "-0".
    row("negative zero is written 0", texts({0, 3, 0, -5}), "0");
    // (2^31)² - (2^31 - 1)² = 2^32 - 1. The next row is M(M - 2) - (M - 1)² = -1 for M =
    // 2147483647.
    row("exact 2^32 - 1", texts({kMin, kMax, kMax, kMin}), "4294967295");
    row("exact -1 from near-equal products", texts({kMax, kMax - 1, kMax - 1, kMax - 2}), "-1");
    // The exact value is (2^31 - 1)(2^32 - 1) = 9223372030412324865, shown with 15 significant
    // digits.
    row("19 digits in exponent form", texts({kMax, kMin, kMax, kMax}), "9,22337203041232E18");
}

void TestMatrices::determinant2x2() {
    QFETCH(QStringList, elements);
    QFETCH(QString, shown);
    fill(*app, fields::kMatrix2x2, elements);
    app->click("BitBtn4");
    QCOMPARE(app->edit("Edit15")->text(), app->withSeparator(shown));
    QCOMPARE(app->edit("Edit14")->text(), QString());
}

// The first and last field of each block are tried, so a check that stops short at either end is
// noticed.
void TestMatrices::emptyFieldShowsOnlyTheMessage_data() {
    const DataTable<QString, QString, QString> row("button", "emptyField", "message");
    const QString m3 = "Esta faltando colocar algum valor! Na matriz 3x3.";
    const QString m2 = "Esta faltando colocar algum valor! Na matriz 2x2.";
    row("3x3 first field", "BitBtn1", "Edit1", m3);
    row("3x3 last field", "BitBtn1", "Edit9", m3);
    row("2x2 first field", "BitBtn4", "Edit10", m2);
    row("2x2 last field", "BitBtn4", "Edit13", m2);
}

void TestMatrices::emptyFieldShowsOnlyTheMessage() {
    QFETCH(QString, button);
    QFETCH(QString, emptyField);
    QFETCH(QString, message);
    const bool big = button == "BitBtn1";
    const QStringList& operands = big ? fields::kMatrix3x3 : fields::kMatrix2x2;
    // All twos give a determinant of 0, so there is a non-empty earlier result to compare with
    // after the failed press.
    const char* result = big ? "Edit14" : "Edit15";
    // An earlier result stays.
    fill(*app, operands, QStringList(operands.size(), "2"));
    app->click(button);
    const QString earlier = app->edit(result)->text();
    QVERIFY(!earlier.isEmpty());

    app->edit(emptyField)->clear();
    app->click(button);
    CaughtBox box;
    QVERIFY(app->boxes.takeOne("messageBox", message, &box));
    QCOMPARE(box.title, QString("Quorvel"));
    QVERIFY(!box.stopIcon);
    QCOMPARE(app->edit(result)->text(), earlier);
}

void TestMatrices::invalidFieldShowsTheErrorBoxAndKeepsEveryField_data() {
    const DataTable<QString, QString> row("field", "text");
    row("letter in a22", "Edit5", "a");
    // Blanks are not an empty text, so this row expects the conversion error and not the message
    // about a missing value.
    row("blanks only pass the empty test", "Edit1", "   ");
    row("just over the largest", "Edit9", "2147483648");
    row("just under the smallest", "Edit12", "-2147483649");
    row("decimal comma", "Edit13", "1,5");
}

void TestMatrices::invalidFieldShowsTheErrorBoxAndKeepsEveryField() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    const bool big = fields::kMatrix3x3.contains(field);
    // The local name hides the namespace only for plain use. Before "::" the compiler looks for
    // namespaces and types, so fields::kMatrix3x3 still resolves.
    const QStringList fields = big ? fields::kMatrix3x3 : fields::kMatrix2x2;
    const char* button = big ? "BitBtn1" : "BitBtn4";
    const char* result = big ? "Edit14" : "Edit15";
    fill(*app, fields, QStringList(fields.size(), "2"));
    app->click(button);
    const QString earlier = app->edit(result)->text();
    QCOMPARE(earlier, QString("0"));

    app->type(field, text);
    app->click(button);
    CaughtBox box;
    QVERIFY(app->boxes.takeOne("errorBox", "'" + text + "' is not a valid integer value.", &box));
    QCOMPARE(box.title, QString("Quorvel"));
    QVERIFY(box.stopIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(app->edit(result)->text(), earlier);
    QCOMPARE(app->edit(field)->text(), text);
}

void TestMatrices::blocksAreIndependent() {
    // An empty 2x2 block does not stop the 3x3 button, and the reverse.
    fill(*app, fields::kMatrix3x3, texts({2, -3, 1, 2, 0, -1, 1, 4, 5}));
    app->click("BitBtn1");
    QCOMPARE(app->edit("Edit14")->text(), QString("49"));
    QCOMPARE(app->edit("Edit15")->text(), QString());

    // The 3x3 block is now incomplete, yet the 2x2 button must calculate without a message and
    // leave the old 49 in place.
    app->edit("Edit5")->clear();
    fill(*app, fields::kMatrix2x2, texts({1, 2, 3, 4}));
    app->click("BitBtn4");
    QCOMPARE(app->edit("Edit15")->text(), QString("-2"));
    QCOMPARE(app->edit("Edit14")->text(), QString("49"));
}

void TestMatrices::clearEmptiesAllFifteenFields() {
    fill(*app, fields::kMatrix3x3, texts({1, 0, 0, 0, 1, 0, 0, 0, 1}));
    fill(*app, fields::kMatrix2x2, texts({1, 2, 3, 4}));
    // Both results are calculated first; otherwise Edit14 and Edit15 would be empty anyway and the
    // check after BitBtn2 would prove nothing about them.
    app->click("BitBtn1");
    app->click("BitBtn4");
    app->click("BitBtn2");
    for (const QString& name :
         fields::kMatrix3x3 + fields::kMatrix2x2 + QStringList{"Edit14", "Edit15"})
        QCOMPARE(app->edit(name)->text(), QString());
}

void TestMatrices::resultFieldsAreReadOnly() {
    // The page is brought up first, so that the keys go to a visible field and are refused because
    // it is read-only.
    app->showPageOf("Edit14");
    QTest::keyClicks(app->edit("Edit14"), "12");
    QCOMPARE(app->edit("Edit14")->text(), QString());
    QVERIFY(app->edit("Edit15")->isReadOnly());
}

QTEST_MAIN(TestMatrices)
#include "tst_matrices.moc"
