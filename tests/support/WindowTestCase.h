// Base of the window test cases: a fresh real window for every test function, and a failure
// when a box appeared that the test did not take from the catcher.
#pragma once

#include "AppFixture.h"

#include <QObject>

#include <memory>

class WindowTestCase : public QObject {
    Q_OBJECT
protected slots:
    void init() { app = std::make_unique<AppFixture>(); }
    void cleanup();

protected:
    std::unique_ptr<AppFixture> app;
};
