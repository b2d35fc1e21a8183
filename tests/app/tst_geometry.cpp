// The analytic-geometry page driven through the real window: squared distance, midpoint.
#include "DataTable.h"
#include "Fields.h"
#include "WindowTestCase.h"

#include <QTest>

namespace {
const QStringList kResults{"Edit21", "Edit25", "Edit26"};
// Tests compare against this list by position: index 4 is Edit24, and the three of kResults sit at
// 3, 5 and 6, so a reorder must be carried into the expected lists.
const QStringList kAllSeven{"Edit20", "Edit22", "Edit23", "Edit21", "Edit24", "Edit25", "Edit26"};
} // namespace

class TestGeometry : public WindowTestCase {
    Q_OBJECT
private slots:

    void distanceAndMidpoint_data();
    void distanceAndMidpoint();
    void swappingThePointsGivesTheSameResults();
    void emptyFieldKeepsEarlierResults();
    void invalidFieldKeepsAllSevenFields();
    void textTypedIntoAResultIsReplaced();
    void clearEmptiesAllSevenFields();

private:
    // Types the four texts in XA, XB, YA, YB order and presses Button2. The list needs an entry
    // for each name in fields::kPoints, since the loop indexes both together.
    void calculate(const QStringList& xaXbYaYb) {
        for (int i = 0; i < fields::kPoints.size(); ++i)
            app->type(fields::kPoints[i], xaXbYaYb[i]);
        app->click("Button2");
    }
    QStringList results() const {
        QStringList texts;
        for (const QString& name : kResults)
            texts << app->edit(name)->text();
        return texts;
    }
    QStringList texts(const QStringList& names) const {
        QStringList all;
        for (const QString& name : names)
            all << app->edit(name)->text();
        return all;
    }
};

void TestGeometry::distanceAndMidpoint_data() {
    // points: XA, XB, YA, YB
    // shown: squared distance, midpoint X, Y (with ",")
    const DataTable<QStringList, QStringList> row("points", "shown");
    // 3² + 4² = 25; the midpoint is (1 + 4) / 2 = 2,5 and (2 + 6) / 2 = 4.
    row("half midpoint", {"1", "4", "2", "6"}, {"25", "2,5", "4"});
    row("origin twice", {"0", "0", "0", "0"}, {"0", "0", "0"});
    row("symmetric points", {"-2", "2", "5", "-5"}, {"116", "0", "0"});
    row("negative halves", {"-1", "0", "-3", "0"}, {"10", "-0,5", "-1,5"});
    row("same point twice", {"7", "7", "-3", "-3"}, {"0", "7", "-3"});
    // The span is 4294967295, too wide for 32 bits, and its square is past the signed 64-bit
    // range; the text keeps 15 significant digits. The midpoint is -1 / 2.
    row("widest X span in exponent form", {"-2147483648", "2147483647", "0", "0"},
        {"1,84467440651196E19", "-0,5", "0"});
    // Twice the square above, so the sum no longer fits even an unsigned 64-bit integer.
    row("both spans widest", {"-2147483648", "2147483647", "2147483647", "-2147483648"},
        {"3,68934881302392E19", "-0,5", "-0,5"});
}

void TestGeometry::distanceAndMidpoint() {
    QFETCH(QStringList, points);
    QFETCH(QStringList, shown);
    calculate(points);
    for (QString& text : shown)
        text = app->withSeparator(text);
    QCOMPARE(results(), shown);
    // Calculating must leave the typed coordinates as they were.
    QCOMPARE(texts(fields::kPoints), points);
}

void TestGeometry::swappingThePointsGivesTheSameResults() {
    calculate({"-1", "5", "3", "-8"});
    const QStringList forward = results();
    // A and B trade places within each pair: (-1, 3) and (5, -8) become (5, -8) and (-1, 3).
    calculate({"5", "-1", "-8", "3"});
    QCOMPARE(results(), forward);
}

void TestGeometry::emptyFieldKeepsEarlierResults() {
    calculate({"1", "4", "2", "6"});
    const QStringList earlier = texts(kAllSeven);
    app->edit("Edit24")->clear();
    app->click("Button2");
    QVERIFY(app->boxes.takeOne("messageBox", QString("Esta faltando colocar algum valor! ")));
    QStringList expected = earlier;
    expected[4] = QString(); // Edit24 is the one emptied
    QCOMPARE(texts(kAllSeven), expected);
}

void TestGeometry::invalidFieldKeepsAllSevenFields() {
    calculate({"1", "4", "2", "6"});
    // Recalculating 1, 4, 2, 6 would give the same results again, so a hand-typed text is what
    // reveals any write to this field.
    app->type("Edit21", "typed by hand");
    app->type("Edit23", "y");
    // Taken after both edits, so the bad "y" must survive too.
    const QStringList before = texts(kAllSeven);
    app->click("Button2");
    QVERIFY(app->boxes.takeOne("errorBox", QString("'y' is not a valid integer value.")));
    QCOMPARE(texts(kAllSeven), before);
}

void TestGeometry::textTypedIntoAResultIsReplaced() {
    QVERIFY(!app->edit("Edit21")->isReadOnly());
    app->type("Edit21", "99");
    app->type("Edit25", "abc");
    calculate({"1", "4", "2", "6"});
    QCOMPARE(results(), (QStringList{"25", app->withSeparator("2,5"), "4"}));
}

void TestGeometry::clearEmptiesAllSevenFields() {
    // Fills the fields first; on a blank page the check would pass even if Button3 did nothing.
    calculate({"1", "4", "2", "6"});
    app->click("Button3");
    QCOMPARE(texts(kAllSeven), QStringList(7, QString()));
}

QTEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
