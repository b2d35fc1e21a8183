#include "WindowTestCase.h"

#include <QTest>

void WindowTestCase::cleanup() {
    const bool noStrayBox = app->boxes.boxes().isEmpty();
    app.reset();
    QVERIFY2(noStrayBox, "a box appeared that the test did not expect");
}
