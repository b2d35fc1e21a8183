// The window's look, pixel for pixel: each of the six pages, with a few fields typed and
// computed, against the picture of it in tests/app/look/. The results are whole numbers, so
// the pictures hold for either decimal separator. And the colour names the form stores.
//
// After a deliberate change of the look, QUORVEL_RECORD_LOOK=1 writes new pictures there.
#include "DataTable.h"
#include "WindowTestCase.h"
#include "controls/Fonts.h"
#include "controls/StoredForm.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both pointers refer to string literals; the text is read as UTF-8 when it is typed.
struct Typed {
    const char* field;
    const char* text;
};

// Brings the grabbed window and the loaded PNG to one format without alpha, so that equal colours
// give equal pixel values.
QImage comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The stored fonts under the window that their face files do not draw, one line each: the
// usual reason for a page that looks different is a font package missing on this machine.
QString faceFileProblems(const QWidget* window) {
    QStringList problems;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // The stored face with the weight the widget has now, because bold and regular come from
        // different face files.
        QFont stored(vcl::StoredFace(widget));
        stored.setBold(widget->font().bold());
        const QString problem = vcl::FaceFileProblem(stored);
        // An empty string means nothing to report. Widgets sharing a font give the same line,
        // which is kept once.
        if (!problem.isEmpty() && !problems.contains(problem))
            problems << problem;
    }
    return problems.join(QLatin1Char('\n'));
}

} // namespace

Q_DECLARE_METATYPE(Typed)

class TestLook : public WindowTestCase {
    Q_OBJECT

private slots:
    void pageLooksAsStored_data();
    void pageLooksAsStored();
    void everyStoredColourIsANamedColour();
    void storedColor_data();
    void storedColor();
    void legibleWith_data();
    void legibleWith();
    void contrastRatio();
    void fieldsFollowAThemeChangedWhileRunning();
};

void TestLook::pageLooksAsStored_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("1 opening page") << 0 << QList<Typed>{} << QStringList{};
    // The determinants are 49 and 1·4 - 2·3 = -2.
    QTest::newRow("2 matrices, both determinants: blue entries, red results")
        << 1 << QList<Typed>{{"Edit1", "2"}, {"Edit2", "-3"}, {"Edit3", "1"},  {"Edit4", "2"},
                             {"Edit5", "0"}, {"Edit6", "-1"}, {"Edit7", "1"},  {"Edit8", "4"},
                             {"Edit9", "5"}, {"Edit10", "1"}, {"Edit11", "2"}, {"Edit12", "3"},
                             {"Edit13", "4"}}
        << QStringList{"BitBtn1", "BitBtn4"};
    QTest::newRow("3 equations, worksheet in the memo")
        << 2 << QList<Typed>{{"Edit16", "1"}, {"Edit17", "-3"}, {"Edit18", "2"}}
        << QStringList{"Button1"};
    // Edit22 is 3 so that the midpoint comes out whole: (1 + 3)/2 = 2 and (2 + 6)/2 = 4. A 4 would
    // give 2,5 and tie the picture to one decimal separator.
    QTest::newRow("4 geometry, distance and midpoint")
        << 3 << QList<Typed>{{"Edit20", "1"}, {"Edit22", "3"}, {"Edit23", "2"}, {"Edit24", "6"}}
        << QStringList{"Button2"};
    QTest::newRow("5 reference cards") << 4 << QList<Typed>{} << QStringList{};
    QTest::newRow("6 credits") << 5 << QList<Typed>{} << QStringList{};
}

void TestLook::pageLooksAsStored() {
    QFETCH(int, page);
    QFETCH(QList<Typed>, typed);
    QFETCH(QStringList, buttons);

    app->control<QTabWidget>("TabbedNotebook1")->setCurrentIndex(page);
    for (const Typed& t : typed)
        app->type(t.field, QString::fromUtf8(t.text));
    for (const QString& button : buttons)
        app->click(button);
    // A blinking text cursor would make the picture depend on the moment it is taken.
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        focus->clearFocus();
    // Handles pending events, so that layout and repaints are finished when the window is grabbed.
    QCoreApplication::processEvents();

    const QImage shown = comparable(app->window()->grab().toImage());
    // The pictures count from 1, the pages from 0: page 0 is compared with page1.png.
    const QString file = QStringLiteral(QUORVEL_LOOK_DIR "/page%1.png").arg(page + 1);
    // It is enough that the variable exists, even empty. The row then returns without comparing,
    // so such a run passes whatever the window looks like.
    if (qEnvironmentVariableIsSet("QUORVEL_RECORD_LOOK")) {
        QVERIFY(QDir().mkpath(QStringLiteral(QUORVEL_LOOK_DIR)));
        QVERIFY(shown.save(file));
        qInfo("recorded %s", qPrintable(file));
        return;
    }

    const QImage stored = comparable(QImage(file));
    QVERIFY2(!stored.isNull(), qPrintable(file + QStringLiteral(" is missing")));
    // Has to come before the loops, which use the coordinates of one picture to read the other.
    QCOMPARE(shown.size(), stored.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The second half runs only for a differing pixel: it counts it and is true just for
            // the first one. As the loops go row by row, `first` is the topmost differing pixel,
            // and the leftmost of its row.
            if (shown.pixel(x, y) != stored.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    if (differing > 0) {
        // Kept for a look after the run, in a folder of this run's own.
        QTemporaryDir kept(QDir::temp().filePath(QStringLiteral("quorvel-look-XXXXXX")));
        // Without this the folder and the picture would be deleted when `kept` goes out of scope,
        // before anyone could look.
        kept.setAutoRemove(false);
        const QString saved = kept.filePath(QStringLiteral("page%1.png").arg(page + 1));
        shown.save(saved);
        QFAIL(qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3): shown %4, "
                                        "stored %5; the window as shown is in %6\n%7")
                             .arg(differing)
                             .arg(first.x())
                             .arg(first.y())
                             .arg(QColor(shown.pixel(first)).name(),
                                  QColor(stored.pixel(first)).name(), saved,
                                  faceFileProblems(app->window()))));
    }
}

void TestLook::everyStoredColourIsANamedColour() {
    int stored = 0;
    // findChildren() does not return the window itself, so it is added by hand.
    QList<QWidget*> widgets{app->window()};
    widgets += app->window()->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        for (const char* property : {"color", "fontColor"}) {
            // A widget without the property gives an invalid QVariant and is skipped; a property
            // that exists but is empty is checked, and fails.
            const QVariant name = widget->property(property);
            if (!name.isValid())
                continue;
            ++stored;
            QVERIFY2(vcl::StoredColor(name.toString()).isValid(),
                     qPrintable(widget->objectName() + QLatin1Char(' ') + name.toString()));
        }
    }
    // With the properties renamed, the loop would skip every widget and pass; this catches that.
    QVERIFY(stored > 0);
}

void TestLook::storedColor_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::newRow("clBlue, pages and fields") << "clBlue" << QColor(0, 0, 255);
    QTest::newRow("clWhite, titles and Panel1") << "clWhite" << QColor(255, 255, 255);
    QTest::newRow("clYellow, the exit link") << "clYellow" << QColor(255, 255, 0);
    QTest::newRow("clRed, the results") << "clRed" << QColor(255, 0, 0);
    QTest::newRow("clGray is not clSilver") << "clGray" << QColor(128, 128, 128);
    QTest::newRow("clSilver") << "clSilver" << QColor(192, 192, 192);
    QTest::newRow("clNavy, half of clBlue") << "clNavy" << QColor(0, 0, 128);
    QTest::newRow("clFuchsia") << "clFuchsia" << QColor(255, 0, 255);
    // An unknown name must give an invalid colour, not black: QColor() differs from QColor(0, 0,
    // 0).
    QTest::newRow("a Qt name is no stored name") << "blue" << QColor();
    QTest::newRow("names are case-sensitive") << "clblue" << QColor();
    QTest::newRow("system colours are no stored names") << "clWindowText" << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void TestLook::storedColor() {
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QCOMPARE(vcl::StoredColor(name), color);
}

void TestLook::legibleWith_data() {
    const DataTable<QColor, QColor, QColor, QColor> row("stored", "themed", "designed", "chosen");
    const QColor blue(0, 0, 255), red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
    const QColor paleField("#fcfcfc"), darkField("#2d2d2d");
    const QColor breezeDarkField("#1b1e20"), pale("#f0f0f0"); // pale: a dark theme's text
    row("the default look stands", blue, white, white, white);
    // White on red is 4.00 : 1, yet stays, because the themed colour equals the designed one.
    row("the stored pair, short of 4.5 : 1, stands", red, white, white, white);
    row("a light theme's field that reaches 4.5 : 1", blue, paleField, white, paleField);
    row("a light theme's field short of 4.5 : 1: the stored pair", red, paleField, white, white);
    // Blue on #2d2d2d is about 1.6 : 1, while the designed white reaches 8.59.
    row("blue on a dark field: the design's white", blue, darkField, white, white);
    // Red on #2d2d2d is about 3.4 : 1 and on white 4.00, both under 4.5; on black it is 5.25.
    row("red on a dark field: black, as white is short", red, darkField, white, black);
    row("red on Breeze Dark's field, 4.19 : 1: black", red, breezeDarkField, white, black);
    // The same 5.25 : 1, reached by the theme's own colour, so the designed white is not used.
    row("a high-contrast theme's black under red stands", red, black, white, black);
    // Here the field is the stored colour and the text is chosen: #f0f0f0 on white is about 1.1 :
    // 1, black 21.
    row("the reverse: stored white field, pale themed text: design's", white, pale, black, black);
}

void TestLook::legibleWith() {
    QFETCH(QColor, stored);
    QFETCH(QColor, themed);
    QFETCH(QColor, designed);
    QFETCH(QColor, chosen);
    QCOMPARE(vcl::LegibleWith(stored, themed, designed), chosen);
}

void TestLook::contrastRatio() {
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.1222 for
    // white and blue, 1.05 / 0.2626 for white and red. The tolerance matches the two decimals
    // given. One line passes the darker colour first and the other the lighter, so the order must
    // not matter.
    QVERIFY(qAbs(vcl::ContrastRatio(QColor(0, 0, 255), QColor(255, 255, 255)) - 8.59) < 0.005);
    QVERIFY(qAbs(vcl::ContrastRatio(QColor(255, 255, 255), QColor(255, 0, 0)) - 4.00) < 0.005);
    // The two ends of the scale: 1.05 / 0.05 for black and white, and 1 for a colour with itself.
    QCOMPARE(vcl::ContrastRatio(QColor(0, 0, 0), QColor(255, 255, 255)), 21.0);
    QCOMPARE(vcl::ContrastRatio(QColor(0, 0, 255), QColor(0, 0, 255)), 1.0);
}

void TestLook::fieldsFollowAThemeChangedWhileRunning() {
    // The palette belongs to the whole application, so it is kept here and put back at the end.
    const QPalette before = QApplication::palette();
    // Reads the control's palette at each call, which QTRY_COMPARE needs to see the change arrive.
    const auto field = [this](const char* name) {
        return app->control(QString::fromLatin1(name))->palette().color(QPalette::Base);
    };
    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor("#1b1e20"));
    dark.setColor(QPalette::Text, QColor("#fcfcfc"));
    QApplication::setPalette(dark);
    // Retried while events are processed, since the controls may follow the new palette only
    // later. Once Edit1 has changed, Edit20 is compared without waiting.
    QTRY_COMPARE(field("Edit1"), QColor(Qt::white)); // clBlue
    QCOMPARE(field("Edit20"), QColor(Qt::black));    // clRed
    // Built from the original palette, not from the dark one, so the pale text colour does not
    // carry over.
    QPalette light = before;
    light.setColor(QPalette::Base, QColor("#fcfcfc"));
    QApplication::setPalette(light);
    QTRY_COMPARE(field("Edit1"), QColor("#fcfcfc")); // the theme's again: 8.4 : 1
    QCOMPARE(field("Edit20"), QColor(Qt::white));    // the stored pair: #fcfcfc gives 3.9 : 1
    QApplication::setPalette(before);
    // After the restore the field has the theme's own colour again, so neither the black nor the
    // white chosen in between sticks.
    QTRY_COMPARE(field("Edit20"), before.color(QPalette::Base));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
