// The real main window for a test, set up by the main block's own start-up (StartApplication).
#pragma once

#include "BoxCatcher.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <memory>

class Tform1;
namespace vcl {
class TApplication;
}

class AppFixture {
public:
    // The window builds pages 2-6 when they are first needed; most tests read every page's
    // controls by name and take them built before the window is shown.
    enum class Pages { BuiltUpFront, BuiltWhenNeeded };
    explicit AppFixture(Pages pages = Pages::BuiltUpFront);
    ~AppFixture();

    QWidget* window() const;
    Tform1* form() const { return form_.get(); }
    template <typename T = QWidget> T* control(const QString& name) const {
        T* found = window()->findChild<T*>(name);
        if (!found)
            qFatal("no control named %s", qPrintable(name));
        return found;
    }
    QLineEdit* edit(const QString& name) const { return control<QLineEdit>(name); }

    // Shows the notebook page that holds `name` and returns the control.
    QWidget* showPageOf(const QString& name) const;
    void type(const QString& field, const QString& text) const;
    void click(const QString& button) const;
    // The user's separator in place of every "," of a text written with ",".
    QString withSeparator(QString text) const;

    BoxCatcher boxes;

private:
    std::unique_ptr<vcl::TApplication> application_;
    std::unique_ptr<Tform1> form_;
};
