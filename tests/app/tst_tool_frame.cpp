// The tool-window frame the program draws where the window system leaves the frame to it
// (Wayland): a caption with the title and the close button alone, a 4-pixel sizing border,
// and the stored client area 650 x 432 inside the stored outer size 658 x 459.
#include "WindowTestCase.h"
#include "runtime/ToolWindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// Puts the program's own frame around the main window and around a dialog box, then checks where
// its parts stand and how they behave. Each test begins in init(), which draws the frame, sets the
// outer geometry and waits until the window is exposed. The tests then find the frame's parts by
// object name and compare their places, counted from the window's top left corner. The box test
// frames a second window, one of fixed size.
class TestToolFrame : public WindowTestCase {
    Q_OBJECT

private slots:
    void init() {
        WindowTestCase::init();
        QWidget* window = app->window();
        // The frame comes before show(): it sets window flags, and Qt hides a visible window when
        // its flags are set.
        vcl::DrawToolWindowFrame(window);
        window->setGeometry(85, 72, 658, 459);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void clientAreaAsStoredInsideTheOuterSize();
    void captionHasTheCloseButtonAlone();
    void closeButtonEndsTheProgram();
    void onlyTheClientAreaFollowsTheSize();
    void boxFrameAddsToItsMarginsAndDoesNotSize();
};

void TestToolFrame::clientAreaAsStoredInsideTheOuterSize() {
    QWidget* window = app->window();
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window->size(), QSize(658, 459));
    // Width 658 less two borders of 4 is 650; height 459 less the borders and the 19-pixel caption
    // is 432, starting at y = 4 + 19 = 23.
    QCOMPARE(app->control("Panel1")->geometry(), QRect(4, 23, 650, 432));
    QCOMPARE(app->control("caption")->geometry(), QRect(4, 4, 650, 19));
    if (const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOTS"); !dir.isEmpty())
        window->grab().save(dir + QStringLiteral("/tool-frame.png"));
}

void TestToolFrame::captionHasTheCloseButtonAlone() {
    const QList<QAbstractButton*> buttons =
        app->control("caption")->findChildren<QAbstractButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.front()->objectName(), QString("closeButton"));
    QCOMPARE(buttons.front()->accessibleName(), QString("Fechar"));
    QVERIFY(buttons.front()->isVisible());
    // It stands at the caption's right end, whatever the window's width.
    app->window()->resize(900, 600);
    // The point mapped is the button's right edge: the caption ends at 900 - 4 = 896 and the
    // button 2 pixels before it, at 894.
    QTRY_COMPARE(buttons.front()->mapTo(app->window(), QPoint(buttons.front()->width(), 0)).x(),
                 900 - 4 - 2);
}

void TestToolFrame::closeButtonEndsTheProgram() {
    // The click waits in the queue until RunEventLoop() runs, so that it has a running loop to
    // end.
    QTimer::singleShot(0, app->window(), [this] {
        QTest::mouseClick(app->control<QAbstractButton>("closeButton"), Qt::LeftButton);
    });
    QCOMPARE(RunEventLoop(), 0);
    QVERIFY(!app->window()->isVisible());
}

void TestToolFrame::onlyTheClientAreaFollowsTheSize() {
    app->window()->resize(900, 700);
    // 900 - 8 = 892 and 700 - 27 = 673: the panel takes the whole growth in height, the caption
    // grows in width alone.
    QTRY_COMPARE(app->control("Panel1")->geometry(), QRect(4, 23, 892, 673));
    QCOMPARE(app->control("caption")->geometry(), QRect(4, 4, 892, 19));
}

void TestToolFrame::boxFrameAddsToItsMarginsAndDoesNotSize() {
    QDialog box(app->window());
    box.setWindowTitle("Quorvel");
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QPushButton("OK", &box));
    vcl::DrawToolWindowFrame(&box, vcl::FrameSizing::FixedSize);
    QCOMPARE(box.windowType(), Qt::Dialog);
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    // The border adds 4 on each side and the caption 19 more at the top: 16 + 4 + 19 = 39 there,
    // 12 + 4 = 16 at the bottom.
    QCOMPARE(layout->contentsMargins(), QMargins(20, 39, 20, 16));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.findChild<QWidget*>("caption")->geometry(), QRect(4, 4, box.width() - 8, 19));
    // Over the border the pointer offers no sizing.
    QTest::mouseMove(&box, QPoint(1, box.height() / 2));
    QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
    if (const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOTS"); !dir.isEmpty())
        box.grab().save(dir + QStringLiteral("/box-frame.png"));
    box.close();
}

QTEST_MAIN(TestToolFrame)
#include "tst_tool_frame.moc"
