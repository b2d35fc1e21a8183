/*
 * Opens and closes the window around each test or around the whole suite, and fails the test when
 * something is left behind. Both scopes close through the same function, which destroys the
 * fixture before it looks for surviving top-level widgets.
 */
#include "WindowTestCase.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

QStringList LeftOverTopLevels() {
    // Widgets given to deleteLater() still exist until this event is delivered and would otherwise
    // be listed as left over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        left << QString::fromLatin1(widget->metaObject()->className()) + " " + widget->objectName();
    return left;
}

void WindowTestCase::initTestCase() {
    if (scope_ == Window::PerSuite)
        app = std::make_unique<AppFixture>(pages_);
}

void WindowTestCase::cleanupTestCase() {
    if (scope_ == Window::PerSuite)
        closeWindow();
}

void WindowTestCase::init() {
    if (scope_ == Window::PerTest)
        app = std::make_unique<AppFixture>(pages_);
}

void WindowTestCase::cleanup() {
    if (app && !app->boxes.boxes().isEmpty()) {
        // QFAIL returns from the function, so the list is emptied and a per-test window destroyed
        // before it. Otherwise a window kept for the suite would carry the box into the next
        // test's check.
        app->boxes.takeBoxes();
        if (scope_ == Window::PerTest)
            app.reset();
        QFAIL("a box appeared that the test did not expect");
    }
    if (scope_ == Window::PerTest)
        closeWindow();
}

void WindowTestCase::closeWindow() {
    app.reset();
    const QStringList left = LeftOverTopLevels();
    QVERIFY2(left.isEmpty(), qPrintable("top-level windows left over: " + left.join(", ")));
}

bool Activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

int RunEventLoop() {
    QTimer guard;
    guard.setSingleShot(true);
    // The guard is a local object, so a loop that ends in time takes the pending timeout with it.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    return QApplication::exec();
}
