// Base of every window test case: the real window, and at the end of each test a failure
// when a box appeared that the test did not take from the catcher, or when a top-level window
// (a box, a menu, a second form) is left over once the window is closed, as Qt's own message
// box tests check QApplication::topLevelWidgets().
// By default each test function gets a fresh window; a suite that needs one window for all
// its tests (say, on a server it starts once) passes Window::PerSuite; one that checks how the
// pages come to be built passes AppFixture::Pages::BuiltWhenNeeded.
#pragma once

#include "AppFixture.h"

#include <QObject>
#include <QStringList>

class QWidget;

#include <memory>

// The top-level widgets that exist, by class and name; after a test, none should:
//   QVERIFY2(LeftOverTopLevels().isEmpty(), qPrintable(LeftOverTopLevels().join(", ")));
QStringList LeftOverTopLevels();

// The event loop run as the program runs it, to its end: its exit code, or 99 when nothing
// ended it within 5 s, so that a test never hangs:
//   QCOMPARE(RunEventLoop(), 0); // after a close was queued
int RunEventLoop();

// Makes `window` the active window and waits, 5 s at most, until the platform says it is:
//   QVERIFY(Activate(app->window()));
[[nodiscard]] bool Activate(QWidget* window);

class WindowTestCase : public QObject {
    Q_OBJECT
protected:
    enum class Window { PerTest, PerSuite };
    explicit WindowTestCase(Window scope = Window::PerTest,
                            AppFixture::Pages pages = AppFixture::Pages::BuiltUpFront)
        : scope_(scope), pages_(pages) {}

protected slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<AppFixture> app;

private:
    void closeWindow();

    Window scope_;
    AppFixture::Pages pages_;
};
