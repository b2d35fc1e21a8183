// The two modal boxes, the one place that reports errors leaving a handler, quoted texts that
// cannot garble the message around them, and the decimal separator that follows the user's
// regional settings.
#include "BoxCatcher.h"
#include "DataTable.h"
#include "WindowTestCase.h"
#include "controls/FieldText.h"
#include "numbers/numbers.h"
#include "runtime/Application.h"
#include "runtime/Startup.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>

#include <windows.h>
#endif

namespace {

// Reports the conversion error for `field` and runs `look` on the error box while it is open,
// then closes the box.
void withErrorBoxFor(const QString& field, const std::function<void(QDialog*)>& look) {
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        look(box);
        looked = true;
        box->reject();
    });
    vcl::Dispatch([&] { vcl::StrToInt(field); });
    QVERIFY2(looked, "no error box");
}

// The error box as the program opens it: an error leaving an event handler, whose message ends
// in a full stop already (no full stop added).
void openErrorBox(const QString& text) {
    vcl::Dispatch([&] { throw std::runtime_error(text.toStdString()); });
}

// The columns of an image that hold ink, darker than half-way.
QList<int> inkColumns(const QImage& image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QList<int> columns;
    for (int x = 0; x < gray.width(); ++x) {
        for (int y = 0; y < gray.height(); ++y) {
            if (qGray(gray.pixel(x, y)) < 128) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// Two drawings of one text agree when each inked column of one has ink within a pixel in the
// other: glyphs laid out right to left may land a fraction of a pixel off.
bool sameWithinAPixel(const QList<int>& a, const QList<int>& b) {
    const auto covered = [](const QList<int>& from, const QList<int>& in) {
        return std::all_of(from.begin(), from.end(), [&](int x) {
            return in.contains(x) || in.contains(x - 1) || in.contains(x + 1);
        });
    };
    return !a.isEmpty() && covered(a, b) && covered(b, a);
}

// What the box's text widget copies after Select All, each through its own context menu.
QString copiedWhole(QWidget* text) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    if (auto* view = qobject_cast<QPlainTextEdit*>(text)) {
        view->selectAll();
        view->copy();
        return QGuiApplication::clipboard()->text();
    }
    const auto choose = [text](const QString& entry) {
        const QPoint inside(2, 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, inside, text->mapToGlobal(inside));
        QApplication::sendEvent(text, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        bool chosen = false;
        for (QAction* action : menu->actions()) {
            if (action->objectName() == entry && action->isEnabled()) {
                action->trigger();
                chosen = true;
            }
        }
        menu->close();
        return chosen;
    };
    if (!choose(QStringLiteral("select-all")))
        return QStringLiteral("<no Select All>");
    if (!choose(QStringLiteral("edit-copy")))
        return QStringLiteral("<no Copy>");
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT
private slots:
    void init() { application = vcl::StartApplication(); }
    void cleanup() {
        application.reset();
        const QStringList left = LeftOverTopLevels();
        QVERIFY2(left.isEmpty(), qPrintable("top-level windows left over: " + left.join(", ")));
    }

    void plainMessageShowsTextUnchanged_data();
    void plainMessageShowsTextUnchanged();
    void everyWayOfClosingEndsTheBox_data();
    void everyWayOfClosingEndsTheBox();
    void errorLeavingAHandlerEndsItAndTheLoopGoesOn();
    void errorBoxEndsInOneFullStop_data();
    void errorBoxEndsInOneFullStop();
    void veryLongErrorFitsOnTheScreen();
    void boxesAreAlertsToScreenReaders_data();
    void boxesAreAlertsToScreenReaders();
    void quotedTextIsDrawnApartFromTheMessage_data();
    void quotedTextIsDrawnApartFromTheMessage();
    void boxReadsAndCopiesTheMessageItself_data();
    void boxReadsAndCopiesTheMessageItself();
    void separatorFollowsLocaleChange();
    void boxIsSizedToItsText_data();
    void boxIsSizedToItsText();
    void boxOpensOnAnyScreen_data();
    void boxOpensOnAnyScreen();

private:
    std::unique_ptr<vcl::TApplication> application;
};

void TestBoxes::plainMessageShowsTextUnchanged_data() {
    const DataTable<QString> row("text");
    row("ends in a blank", "Esta faltando colocar algum valor! ");
    row("ends in a letter, nothing appended", "Sem ponto final");
    row("long enough to wrap", QString("palavra ").repeated(80).trimmed());
}

void TestBoxes::plainMessageShowsTextUnchanged() {
    QFETCH(QString, text);
    BoxCatcher catcher;
    vcl::ShowMessage(text);
    const QList<CaughtBox> boxes = catcher.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QString("Quorvel"));
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].buttons, QStringList{"OK"});
    QVERIFY(!boxes[0].stopIcon);
    QVERIFY(boxes[0].fitsOnScreen);
}

void TestBoxes::everyWayOfClosingEndsTheBox_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("errorBox");
    for (const bool error : {false, true}) {
        const char* kind = error ? "error box" : "message";
        QTest::addRow("%s, OK button", kind) << int(BoxCatcher::CloseBy::OkButton) << error;
        QTest::addRow("%s, Enter", kind) << int(BoxCatcher::CloseBy::Enter) << error;
        QTest::addRow("%s, Escape", kind) << int(BoxCatcher::CloseBy::Escape) << error;
        QTest::addRow("%s, close box", kind) << int(BoxCatcher::CloseBy::CloseBox) << error;
    }
}

void TestBoxes::everyWayOfClosingEndsTheBox() {
    QFETCH(int, way);
    QFETCH(bool, errorBox);
    BoxCatcher catcher(static_cast<BoxCatcher::CloseBy>(way));
    if (errorBox)
        openErrorBox("x.");
    else
        vcl::ShowMessage("x");
    const QList<CaughtBox> boxes = catcher.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(!boxes[0].buttons.contains("<did not close>"), "the box ignored its way of closing");
    QCOMPARE(boxes[0].stopIcon, errorBox);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestBoxes::errorLeavingAHandlerEndsItAndTheLoopGoesOn() {
    BoxCatcher catcher;
    QPushButton button("go");
    QStringList steps;
    struct Form : QObject {
        QStringList* steps;
        void Handler(vcl::TObject*) {
            *steps << "before";
            vcl::StrToInt("12a");
            *steps << "after";
        }
    } form;
    form.steps = &steps;
    vcl::ConnectNotify(&button, &QPushButton::clicked, &form, &Form::Handler);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(steps, QStringList{"before"});
    const QList<CaughtBox> boxes = catcher.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].kind, QString("errorBox"));
    QCOMPARE(boxes[0].text, QString("'12a' is not a valid integer value."));

    bool loopRan = false;
    QTimer::singleShot(0, [&] { loopRan = true; });
    QTRY_VERIFY(loopRan);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(steps, (QStringList{"before", "before"}));
    QCOMPARE(catcher.takeBoxes().size(), 1);
}

void TestBoxes::errorBoxEndsInOneFullStop_data() {
    const DataTable<QString, QString> row("field", "shown");
    row("letters", "abc", "'abc' is not a valid integer value.");
    row("decimal comma", "1,5", "'1,5' is not a valid integer value.");
    row("trailing blank", "5 ", "'5 ' is not a valid integer value.");
    row("two blanks", "  ", "'  ' is not a valid integer value.");
    row("field ends in a full stop", "1.", "'1.' is not a valid integer value.");
}

void TestBoxes::errorBoxEndsInOneFullStop() {
    QFETCH(QString, field);
    QFETCH(QString, shown);
    BoxCatcher catcher;
    vcl::Dispatch([&] { vcl::StrToInt(field); });
    const QList<CaughtBox> boxes = catcher.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, shown);
    QVERIFY(boxes[0].stopIcon);
    QCOMPARE(boxes[0].title, QString("Quorvel"));
}

void TestBoxes::veryLongErrorFitsOnTheScreen() {
    const QString field(32767, QLatin1Char('9'));
    for (const auto way : {BoxCatcher::CloseBy::Enter, BoxCatcher::CloseBy::Escape}) {
        BoxCatcher catcher(way);
        vcl::Dispatch([&] { vcl::StrToInt(field); });
        const QList<CaughtBox> boxes = catcher.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, "'" + field + "' is not a valid integer value.");
        QVERIFY(boxes[0].fitsOnScreen);
        QVERIFY(!boxes[0].buttons.contains("<did not close>"));
    }
}

void TestBoxes::quotedTextIsDrawnApartFromTheMessage_data() {
    // seen: the message as it should look, left to right
    const DataTable<QString, QString> row("field", "seen");
    const QString tail = "' is not a valid integer value.";
    row("right-to-left override", "\u202E123abc", "'cba321" + tail);
    row("override ended inside the field", "\u202E12\u202Cab", "'21ab" + tail);
    row("isolate left open", "\u2067cba", "'cba" + tail);
    row("no bidi control", "123abc", "'123abc" + tail);
    // Expected drawings of right-to-left letters: in visual order, forced left to right.
    row("right-to-left letters alone", "\u05D0'\u05D1",
        "\u200E\u202D'\u05D1'\u05D0" + tail + "\u202C");
    row("a right-to-left word alone", "\u05E9\u05DC\u05D5\u05DD",
        "\u200E\u202D'\u05DD\u05D5\u05DC\u05E9" + tail + "\u202C");
    row("override after a line break", "a\nb\u202Ecd", "'a\nbdc" + tail);
    row("override after CR LF", "a\r\nb\u202Ecd", "'a\nbdc" + tail);
}

// The box's text is painted as the message would look with the quoted part on its own.
void TestBoxes::quotedTextIsDrawnApartFromTheMessage() {
    QFETCH(QString, field);
    QFETCH(QString, seen);
    withErrorBoxFor(field, [&](QDialog* box) {
        auto* text = box->findChild<QLabel*>("messageText");
        QVERIFY(text);
        QLabel looksRight(seen, box);
        looksRight.setTextFormat(Qt::PlainText);
        looksRight.setFixedSize(text->size());
        const QList<int> drawn = inkColumns(text->grab().toImage());
        const QList<int> expected = inkColumns(looksRight.grab().toImage());
        QVERIFY2(sameWithinAPixel(drawn, expected), qPrintable(seen));
    });
}

void TestBoxes::boxReadsAndCopiesTheMessageItself_data() {
    // inAView: rather than a label
    // spoken: the field as a screen reader gets it
    const DataTable<QString, bool, QString> row("field", "inAView", "spoken");
    const QString acute(QChar(0x0301));
    row("right-to-left override", "\u202E123abc", false, "\u202E123abc");
    row("isolate left open", "\u2067cba", false, "\u2067cba");
    row("a letter under 32766 accents", "a" + acute.repeated(32766), false,
        "a" + acute.repeated(32766));
    row("accents alone", acute.repeated(32767), false, acute.repeated(32767));
    const QString heavy = "\u202E" + ("a" + acute.repeated(300) + "\n").repeated(100);
    row("heavy clusters, override, many lines", heavy, true, heavy);
    row("CR LF", "a\r\nb", false, "a\nb");
    row("CR LF, right-to-left", "\u05D0\r\n\u05D1", false, "\u05D0\n\u05D1");
    row("a NUL, which would end the text over AT-SPI", QString("a") + QChar(0) + "b", false, "ab");
    row("ESC, BEL and DEL", "a\x1b[31mb\x07\x7f", false, "a[31mb");
}

// A screen reader reads the message itself, and copying it gives the message itself, however
// the box draws it.
void TestBoxes::boxReadsAndCopiesTheMessageItself() {
    QFETCH(QString, field);
    QFETCH(bool, inAView);
    QFETCH(QString, spoken);
    const QString message = "'" + field + "' is not a valid integer value.";
    const QString read = "'" + spoken + "' is not a valid integer value.";
    withErrorBoxFor(field, [&](QDialog* box) {
        QWidget* text = box->findChild<QWidget*>("messageText");
        QVERIFY(text);
        QCOMPARE(qobject_cast<QPlainTextEdit*>(text) != nullptr, inAView);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(text);
        QVERIFY(reader);
        QVERIFY(reader->text(QAccessible::Name) == read);
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
        QVERIFY(alert && alert->text(QAccessible::Description) == read);
        const QString copied = copiedWhole(text);
        QVERIFY2(copied == message, qPrintable(copied.toUtf8().toHex()));
    });
}

#ifdef Q_OS_WIN
// On Windows the user changes the "Decimal symbol" of the regional settings while the program
// runs, and Windows tells every program with WM_SETTINGCHANGE "intl" (given here as the event
// dispatcher passes it on; the offscreen platform has no top-level window to receive it).
void TestBoxes::separatorFollowsLocaleChange() {
    wchar_t saved[8] = {};
    QVERIFY(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8) > 1);
    const auto changeTo = [](const wchar_t* symbol) {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
        static const wchar_t area[] = L"intl";
        MSG message{};
        message.message = WM_SETTINGCHANGE;
        message.lParam = reinterpret_cast<LPARAM>(area);
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &message,
                                                                &result);
        QCoreApplication::sendPostedEvents(qApp, QEvent::LocaleChange);
    };
    changeTo(L",");
    QCOMPARE(vcl::FloatToStr(0.5, vcl::Application->decimalSeparator()), QString("0,5"));
    changeTo(L".");
    QCOMPARE(vcl::FloatToStr(0.5, vcl::Application->decimalSeparator()), QString("0.5"));
    changeTo(saved);
}
#else
void TestBoxes::separatorFollowsLocaleChange() {
    const QByteArray saved = qgetenv("LC_ALL");
    QEvent change(QEvent::LocaleChange);
    qputenv("LC_ALL", "pt_BR.UTF-8");
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(vcl::FloatToStr(0.5, vcl::Application->decimalSeparator()), QString("0,5"));
    qputenv("LC_ALL", "C");
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(vcl::FloatToStr(0.5, vcl::Application->decimalSeparator()), QString("0.5"));
    qputenv("LC_ALL", saved);
    QCoreApplication::sendEvent(qApp, &change);
}
#endif

void TestBoxes::boxesAreAlertsToScreenReaders_data() {
    const DataTable<bool, QString> row("errorBox", "text");
    row("message", false, "Esta faltando colocar algum valor! ");
    row("error box", true, "'abc' is not a valid integer value.");
    row("error box whose text scrolls", true,
        QString("'%1' is not a valid integer value.").arg(QString(5000, 'x')));
}

void TestBoxes::boxesAreAlertsToScreenReaders() {
    QFETCH(bool, errorBox);
    QFETCH(QString, text);
    BoxCatcher catcher;
    if (errorBox)
        openErrorBox(text);
    else
        vcl::ShowMessage(text);
    const QList<CaughtBox> boxes = catcher.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].accessibleRole, int(QAccessible::AlertMessage));
    QCOMPARE(boxes[0].accessibleName, QString("Quorvel"));
    QCOMPARE(boxes[0].accessibleDescription, text);
    QCOMPARE(boxes[0].focusName, QString("OK"));
}

void TestBoxes::boxIsSizedToItsText_data() {
    // widest: the widest line of the message
    const DataTable<QString, QString> row("field", "widest");
    row("one line", "abc", "'abc' is not a valid integer value.");
    row("a line break", "a\nb", "b' is not a valid integer value.");
    row("CR LF, a long first line", QString("x").repeated(40) + "\r\n",
        "'" + QString("x").repeated(40));
}

// The box is as wide as its text, not as its widest allowed.
void TestBoxes::boxIsSizedToItsText() {
    QFETCH(QString, field);
    QFETCH(QString, widest);
    withErrorBoxFor(field, [&](QDialog* box) {
        auto* text = box->findChild<QLabel*>("messageText");
        QVERIFY2(text, box->findChild<QWidget*>("messageText")->metaObject()->className());
        const int width = text->fontMetrics().horizontalAdvance(widest);
        QVERIFY2(text->width() >= width && text->width() <= width + 4,
                 qPrintable(QString("%1 for a widest line of %2").arg(text->width()).arg(width)));
    });
}

void TestBoxes::boxOpensOnAnyScreen_data() {
    // area: the box fits in it and is centred in it
    const DataTable<QSize, QSize> row("screen", "area");
    row("an ordinary screen", QSize(1024, 768), QSize(1024, 768));
    row("1 x 1, as a broken work area", QSize(1, 1), QSize(640, 480));
    row("0 x 0", QSize(0, 0), QSize(640, 480));
    row("wider than any window system", QSize(100000, 100000), QSize(640, 480));
}

// A box on a screen whose size no real screen has opens at a sane width: the box runs in a
// process of its own, on an offscreen screen of that size.
void TestBoxes::boxOpensOnAnyScreen() {
    QFETCH(QSize, screen);
    QFETCH(QSize, area);
    QTemporaryFile config;
    QVERIFY(config.open());
    config.write(QStringLiteral(R"({"screens": [{"name": "odd", "x": 0, "y": 0, "width": %1,
                                    "height": %2, "logicalDpi": 96}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .toUtf8());
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // By its name in the child's working folder: Qt splits the platform's options at ':', and a
    // Windows path has one after its drive.
    const QFileInfo file(config.fileName());
    child.setWorkingDirectory(file.absolutePath());
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--one-box"});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    QVERIFY2(
        child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
        qPrintable(QString("exit %1, %2").arg(child.exitCode()).arg(child.readAllStandardError())));
    const QStringList numbers = out.split(' ');
    QCOMPARE(numbers.size(), 4);
    const QRect box(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    QVERIFY2(QRect(QPoint(0, 0), area).contains(box), qPrintable(out));
    QVERIFY2(box.width() >= 100 && box.height() >= 50, qPrintable(out));
    QVERIFY2(qAbs(box.center().x() - area.width() / 2) <= 1, qPrintable(out));
}

// `tst_boxes --one-box`: shows one error box, prints its geometry (x y width height), closes it.
int oneBox(int argc, char** argv) {
    QApplication qt(argc, argv);
    const auto application = vcl::StartApplication();
    QRect geometry;
    withErrorBoxFor("a\nb", [&](QDialog* box) { geometry = box->geometry(); });
    std::printf("%d %d %d %d\n", geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return geometry.isValid() ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--one-box") == 0)
        return oneBox(argc, argv);
    QApplication qt(argc, argv);
    TestBoxes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_boxes.moc"
