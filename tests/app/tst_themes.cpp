// Every text a student types or reads stays legible under the desktop's theme: the contrast of
// what each field, result field and the memo draw, their text against their own field, is at
// least 4.5 : 1, and the text keeps its stored colour; so is every tab's label against what
// lies under it. Under Qt's own light look the fields
// keep the stored pair exactly (clRed on white is 4.00 : 1, and that look is the stored one).
//
// Run by tests/app/themes.sh, which sets the theme up as its users have it and names it in
// QUORVEL_THEME; QUORVEL_THEME_DARK=1 says that its fields are dark, which is checked first, so
// that a theme that did not load cannot pass for one that did.
#include "WindowTestCase.h"
#include "controls/StoredForm.h"
#include "controls/TMemo.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

struct Drawn {
    QColor text;
    QColor field;
};

// The text drawn in `control` and the field under it: the pixels that differ from the control
// drawn without its text, the field being the commonest colour there without the text and the
// text the pixel that stands out most from it (an antialiased edge stands out less).
Drawn drawnColours(QWidget* control, const std::function<void(bool)>& showText) {
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        focus->clearFocus(); // no caret in the picture
    showText(true);
    const QImage with = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    showText(false);
    const QImage without = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    showText(true);
    QHash<QRgb, int> under;
    QList<QPoint> text;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++under[without.pixel(x, y)];
                text << QPoint(x, y);
            }
        }
    }
    Drawn drawn;
    int most = 0;
    for (auto it = under.cbegin(); it != under.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            drawn.field = QColor(it.key());
        }
    }
    double best = 0;
    for (const QPoint& at : text) {
        const QColor pixel(with.pixel(at));
        const double ratio = vcl::ContrastRatio(pixel, drawn.field);
        if (ratio > best) {
            best = ratio;
            drawn.text = pixel;
        }
    }
    return drawn;
}

} // namespace

class TestThemes : public WindowTestCase {
    Q_OBJECT
public:
    TestThemes() : WindowTestCase(Window::PerSuite) {}

private slots:
    void initTestCase();
    void theThemeIsInForce();
    void everyTextIsLegible_data();
    void everyTextIsLegible();
    void everyTabLabelIsLegible_data();
    void everyTabLabelIsLegible();

private:
    QString theme_ = qEnvironmentVariable("QUORVEL_THEME", QStringLiteral("light"));
};

void TestThemes::initTestCase() {
    WindowTestCase::initTestCase();
    // Entries, and results with a sign and several digits.
    const std::pair<const char*, const char*> typed[] = {
        {"Edit1", "-7"},  {"Edit2", "3"},   {"Edit3", "14"},  {"Edit4", "25"},  {"Edit5", "-1"},
        {"Edit6", "8"},   {"Edit7", "4"},   {"Edit8", "-47"}, {"Edit9", "5"},   {"Edit10", "-7"},
        {"Edit11", "24"}, {"Edit12", "35"}, {"Edit13", "-4"}, {"Edit16", "-4"}, {"Edit17", "7"},
        {"Edit18", "24"}, {"Edit20", "-7"}, {"Edit22", "24"}, {"Edit23", "47"}, {"Edit24", "-5"},
    };
    for (const auto& [field, text] : typed)
        app->type(QString::fromLatin1(field), QString::fromLatin1(text));
    for (const char* button : {"BitBtn1", "BitBtn4", "Button1", "Button2"})
        app->click(QString::fromLatin1(button));
}

void TestThemes::theThemeIsInForce() {
    const QColor field = QApplication::palette().color(QPalette::Base);
    qInfo("%s: style %s, the theme's field %s, its text %s", qPrintable(theme_),
          qPrintable(QApplication::style()->name()), qPrintable(field.name()),
          qPrintable(QApplication::palette().color(QPalette::Text).name()));
    if (qEnvironmentVariableIntValue("QUORVEL_THEME_DARK") == 1)
        QVERIFY2(field.lightness() < 96, "the theme's fields are not dark: it did not load");
}

void TestThemes::everyTextIsLegible_data() {
    QTest::addColumn<QString>("name");
    for (const char* entry : {"Edit1", "Edit5", "Edit9", "Edit10", "Edit13"})
        QTest::newRow(entry) << entry;
    QTest::newRow("Edit14, the 3 x 3 determinant") << "Edit14";
    QTest::newRow("Edit15, the 2 x 2 determinant") << "Edit15";
    for (const char* entry : {"Edit16", "Edit17", "Edit18"})
        QTest::newRow(entry) << entry;
    QTest::newRow("Edit19, the discriminant") << "Edit19";
    QTest::newRow("Memo1, the worksheet") << "Memo1";
    for (const char* entry : {"Edit20", "Edit22", "Edit23", "Edit24"})
        QTest::newRow(entry) << entry;
    QTest::newRow("Edit21, the squared distance") << "Edit21";
    QTest::newRow("Edit25, the midpoint's x") << "Edit25";
    QTest::newRow("Edit26, the midpoint's y") << "Edit26";
}

void TestThemes::everyTextIsLegible() {
    QFETCH(QString, name);
    QWidget* control = app->showPageOf(name);
    const QColor stored = vcl::StoredColor(control->property("fontColor").toString());
    Drawn drawn;
    if (auto* memo = qobject_cast<vcl::TMemo*>(control)) {
        const QStringList lines = memo->lines();
        QVERIFY2(lines.size() > 1, "the worksheet was not written");
        drawn = drawnColours(memo, [memo, &lines](bool shown) {
            memo->clearLines();
            for (const QString& line : shown ? lines : QStringList())
                memo->addLine(line);
        });
    } else {
        auto* field = qobject_cast<QLineEdit*>(control);
        const QString text = field->text();
        QVERIFY2(!text.isEmpty(), "the field holds no text");
        drawn = drawnColours(
            field, [field, &text](bool shown) { field->setText(shown ? text : QString()); });
    }
    const double ratio = vcl::ContrastRatio(drawn.text, drawn.field);
    qInfo("%s %s: %s on %s, %.2f : 1", qPrintable(theme_), qPrintable(name),
          qPrintable(drawn.text.name()), qPrintable(drawn.field.name()), ratio);
    QCOMPARE(drawn.text, stored);
    if (theme_ == QLatin1String("light") && drawn.field == QColor(Qt::white))
        return; // the stored pair, as stored
    QVERIFY2(ratio >= vcl::kLegibleContrast, qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
}

void TestThemes::everyTabLabelIsLegible_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("Quorvel, the page shown") << 0;
    QTest::newRow("Matrizes, a page not shown") << 1;
    QTest::newRow("Geometria Analítica, the widest label") << 3;
    QTest::newRow("Author, the last tab") << 5;
}

// The label against the commonest colour of its tab, the ground it is drawn on, inside the
// tab's edges (which may stand out more than its label).
void TestThemes::everyTabLabelIsLegible() {
    QFETCH(int, index);
    auto* notebook = app->control<QTabWidget>(QStringLiteral("TabbedNotebook1"));
    notebook->setCurrentIndex(0);
    notebook->clearFocus(); // no focus frame in the picture
    // The row checks its labels in the turn after it paints.
    notebook->repaint();
    QCoreApplication::processEvents();
    QTabBar* row = notebook->tabBar();
    const QRect tab = row->tabRect(index).translated(row->pos());
    const QImage drawn = notebook->grab(tab).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();
    const QRect inside = QRect(QPoint(0, 0), tab.size()).adjusted(4, 4, -4, -3);
    QHash<QRgb, int> counts;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            ++counts[drawn.pixel(x, y)];
    }
    const QColor ground(std::max_element(counts.cbegin(), counts.cend()).key());
    double best = 1;
    QColor text;
    for (int y = qRound(inside.top() * ratio); y < qRound(inside.bottom() * ratio); ++y) {
        for (int x = qRound(inside.left() * ratio); x < qRound(inside.right() * ratio); ++x) {
            const double contrast = vcl::ContrastRatio(QColor(drawn.pixel(x, y)), ground);
            if (contrast > best) {
                best = contrast;
                text = QColor(drawn.pixel(x, y));
            }
        }
    }
    qInfo("%s tab %d: %s on %s, %.2f : 1", qPrintable(theme_), index, qPrintable(text.name()),
          qPrintable(ground.name()), best);
    QVERIFY2(best >= vcl::kLegibleContrast, qPrintable(QStringLiteral("%1 : 1").arg(best)));
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
