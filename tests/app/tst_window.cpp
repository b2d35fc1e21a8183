// The main window's furniture: caption, pages, the exit link's hover looks, closing.
#include "EventCounter.h"
#include "WindowTestCase.h"
#include "runtime/WindowSystemMessages.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Drives the main window with simulated pointer moves, clicks, keys and resizes, and reads the
// outcome back from its widgets. init() parks the pointer on the notebook, so the hover tests
// start from the bold link; they move through moveOver() and read the look from the link's font.
// The closing tests run the real event loop and act from a timer inside it. The last two check
// which log messages are let through and which window owns a message box.
class TestWindow : public WindowTestCase {
    Q_OBJECT
private slots:
    void init() {
        WindowTestCase::init();
        moveOver(app->control("TabbedNotebook1"), QPoint(300, 150)); // a place with no effect
    }

    void captionPagesAndStart();
    void onlyTheCurrentPageIsVisibleAndEnabled();
    void linkTurnsUnderlinedOverItself();
    void linkStaysUnderlinedOverOtherControls_data();
    void linkStaysUnderlinedOverOtherControls();
    void linkTurnsBoldOverTheBarePanel();
    void linkAlternatesInTheStripOnlyBoldCovers();
    void repeatedMovesOverTheLinkChangeNothing();
    void closing_data();
    void closing();
    void onlyPanel1FollowsTheWindowSize();
    void windowManagersClientMessagesAreQuiet();
    void boxBelongsToTheMainWindow_data();
    void boxBelongsToTheMainWindow();

private:
    QWidget* link() const { return app->control("Label2"); }
    bool bold() const { return link()->font().bold(); }
    bool underlined() const { return link()->font().underline(); }
    // The point is in the control's own coordinates and is mapped to the window, where the move is
    // made. Pending events are then run, so a caller may read the link's font and width straight
    // away.
    void moveOver(QWidget* control, QPoint at) {
        QTest::mouseMove(app->window(), control->mapTo(app->window(), at));
        QCoreApplication::processEvents();
    }
    void moveOverBarePanel() { moveOver(app->control("Panel2"), QPoint(300, 30)); }
};

void TestWindow::captionPagesAndStart() {
    QCOMPARE(app->window()->windowTitle(), QString("Quorvel"));
    const auto* notebook = app->control<QTabWidget>("TabbedNotebook1");
    QStringList captions;
    for (int page = 0; page < notebook->count(); ++page)
        captions << notebook->tabText(page);
    QCOMPARE(captions, (QStringList{"Quorvel", "Matrizes", "Equações", "Geometria Analítica",
                                    "Trigonométria", "Author"}));
    QCOMPARE(notebook->currentIndex(), 0);
    QVERIFY(bold());
    QVERIFY(!underlined());
    const Qt::WindowFlags flags = app->window()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The focus may be on the notebook itself or on something inside it; either way the keyboard
    // starts in the pages.
    QVERIFY(app->control("TabbedNotebook1")->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == app->control("TabbedNotebook1"));
}

// Checks every pair of current page and page. A QTabWidget hides the pages not shown but does not
// disable them, so the enabled state is a rule of this window and has to be checked apart from
// visibility.
void TestWindow::onlyTheCurrentPageIsVisibleAndEnabled() {
    auto* notebook = app->control<QTabWidget>("TabbedNotebook1");
    for (int current = 0; current < notebook->count(); ++current) {
        notebook->setCurrentIndex(current);
        for (int page = 0; page < notebook->count(); ++page) {
            QCOMPARE(notebook->widget(page)->isVisible(), page == current);
            QCOMPARE(notebook->widget(page)->isEnabled(), page == current);
        }
    }
}

void TestWindow::linkTurnsUnderlinedOverItself() {
    // Taken before the move, since the label shrinks to its text once the bold is gone.
    const int boldWidth = link()->width();
    moveOver(link(), QPoint(5, 5));
    QVERIFY(underlined());
    QVERIFY(!bold());
    QVERIFY(link()->width() < boldWidth);
}

void TestWindow::linkStaysUnderlinedOverOtherControls_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("header") << "Label3";
    QTest::newRow("exit icon") << "Image2";
    QTest::newRow("notebook") << "TabbedNotebook1";
    QTest::newRow("white margin") << "Panel1";
}

void TestWindow::linkStaysUnderlinedOverOtherControls() {
    QFETCH(QString, control);
    moveOver(link(), QPoint(5, 5));
    QVERIFY(underlined());
    // Panel1 can be met only where nothing covers it, so its point lies in the margin, 3 pixels
    // from the corner; the other controls take a point 10 pixels in.
    const QPoint at = control == "Panel1" ? QPoint(3, 3) : QPoint(10, 10);
    moveOver(app->control(control), at);
    QVERIFY(underlined());
    QVERIFY(!bold());
}

void TestWindow::linkTurnsBoldOverTheBarePanel() {
    const QSize stored = link()->size();
    moveOver(link(), QPoint(5, 5));
    moveOverBarePanel();
    QVERIFY(bold());
    QVERIFY(!underlined());
    QCOMPARE(link()->size(), stored);
}

// The link's width depends on its look, so a point near its right end is on the link when it is
// bold and on the panel when it is underlined. Each move there flips the look: the bold link is
// hit and shrinks, the next move hits the panel and the link widens again.
void TestWindow::linkAlternatesInTheStripOnlyBoldCovers() {
    const int boldWidth = link()->width();
    moveOver(link(), QPoint(5, 5));
    const int underlinedWidth = link()->width();
    // The underlined link must be at least 2 pixels narrower, or column boldWidth - 1 would not
    // lie clearly outside it and the looks would not alternate.
    QVERIFY(underlinedWidth < boldWidth - 1);
    moveOverBarePanel();
    const QPoint strip = link()->mapTo(app->window(), QPoint(boldWidth - 1, 5));
    QList<bool> looks;
    for (int move = 0; move < 4; ++move) {
        // The row goes 0, 1, 0, 1, so that each move is to a new position; a pointer that stays in
        // place need not give a move event.
        QTest::mouseMove(app->window(), strip + QPoint(0, move % 2));
        QCoreApplication::processEvents();
        looks << underlined();
    }
    QCOMPARE(looks, (QList<bool>{true, false, true, false}));
}

void TestWindow::repeatedMovesOverTheLinkChangeNothing() {
    // Counting starts while the link is still bold: the first move changes the font once, and the
    // two that follow must not set it again.
    EventCounter changes(link(), QEvent::FontChange);
    moveOver(link(), QPoint(5, 5));
    moveOver(link(), QPoint(6, 6));
    moveOver(link(), QPoint(7, 5));
    QCOMPARE(changes.count, 1);
}

// A row holds either the name of a control to click or one of the two words, "close" and "Alt+F4",
// that closing() treats apart.
void TestWindow::closing_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("exit link") << "Label2";
    QTest::newRow("exit icon") << "Image2";
    QTest::newRow("close button") << "close";
    QTest::newRow("Alt+F4, where the window manager passes it on") << "Alt+F4";
}

void TestWindow::closing() {
    QFETCH(QString, way);
    // Run the real loop: closing must end it, with exit code 0 and nothing asked.
    QTimer::singleShot(0, app->window(), [&] {
        if (way == "close")
            app->window()->close(); // what the close button and the system menu's Close send
        else if (way == "Alt+F4")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
        else
            QTest::mouseClick(app->control(way), Qt::LeftButton, {}, QPoint(5, 5));
    });
    QCOMPARE(RunEventLoop(), 0);
    QVERIFY(!app->window()->isVisible());
}

void TestWindow::onlyPanel1FollowsTheWindowSize() {
    QWidget* panel1 = app->control("Panel1");
    QWidget* panel2 = app->control("Panel2");
    const QRect panel2Before = panel2->geometry();
    app->window()->resize(900, 700);
    // The panel's resize may arrive later, so it is waited for; only then does the comparison of
    // Panel2 show that it stayed put, both when the window grows and when it shrinks.
    QTRY_COMPARE(panel1->size(), QSize(900, 700));
    QCOMPARE(panel2->geometry(), panel2Before);
    app->window()->resize(300, 200);
    QTRY_COMPARE(panel1->size(), QSize(300, 200));
    QCOMPARE(panel2->geometry(), panel2Before);
}

namespace {
// A message handler is a plain function that can capture nothing, so what it records is kept
// outside the class and cleared when the test starts.
QStringList reached;
void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
    reached << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
}
} // namespace

// A message is dropped only when both its category and its text match. The two client messages of
// qt.qpa.xcb vanish, while another text in that category and the same opening words in another
// category get through. record is installed before the quieting, to catch what that passes on.
void TestWindow::windowManagersClientMessagesAreQuiet() {
    reached.clear();
    const QtMessageHandler before = qInstallMessageHandler(record);
    vcl::QuietWindowManagerMessages();
    const QLoggingCategory xcb("qt.qpa.xcb");
    const QLoggingCategory own("quorvel");
    qCWarning(xcb) << "Unhandled client message: "
                   << "_E_COMP_FLUSH";
    qCWarning(xcb) << "Unhandled client message: "
                   << "_E_COMP_DUMP";
    qCWarning(xcb) << "QXcbConnection: XCB error: 3 (BadWindow)";
    qCWarning(own) << "Unhandled client message: is someone else's";
    // Put back before the comparison, so that a failure is reported through the usual handler and
    // not into the list.
    qInstallMessageHandler(before);
    QCOMPARE(reached, (QStringList{"qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)",
                                   "quorvel: Unhandled client message: is someone else's"}));
}

void TestWindow::boxBelongsToTheMainWindow_data() {
    QTest::addColumn<bool>("active");
    QTest::newRow("the window active") << true;
    QTest::newRow("no window active, as a Wayland compositor may leave it") << false;
}

void TestWindow::boxBelongsToTheMainWindow() {
    QFETCH(bool, active);
    QApplication::setActiveWindow(active ? app->window() : nullptr);
    // Makes sure the wanted state was reached; otherwise the second row would only repeat the
    // first.
    QCOMPARE(QApplication::activeWindow() != nullptr, active);
    app->click("BitBtn1"); // the 3 x 3 grid is empty
    CaughtBox box;
    QVERIFY(app->boxes.takeOne("messageBox", "Esta faltando colocar algum valor! Na matriz 3x3.",
                               &box));
    QCOMPARE(box.owner, QString("form1"));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
