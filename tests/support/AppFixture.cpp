/*
 * Starts the application, opens the real main window and gives tests ways to use it by control
 * name. The constructor does not return until the window is exposed and the pages it builds in
 * idle turns exist, or the waits run out with a warning. Typing and clicking both look the control
 * up, bring its page to the front and then send input events to it.
 */
#include "AppFixture.h"

#include "Unit1.h"
#include "runtime/Startup.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

AppFixture::AppFixture(Pages pages) : application_(vcl::StartApplication()) {
    form_ = std::make_unique<Tform1>();
    if (pages == Pages::BuiltUpFront)
        form_->ensureAllPages();
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qWarning("main window not exposed");
    // Settled: after its first frame the window builds the cover's neighbours, the first page
    // and the last (Matrizes and Author), in idle turns.
    const int last = control<QTabWidget>(QStringLiteral("TabbedNotebook1"))->count() - 1;
    if (!QTest::qWaitFor(
            [this, last] { return form_->isPageBuilt(1) && form_->isPageBuilt(last); }))
        qWarning("the pages next to the cover were not built");
}

AppFixture::~AppFixture() {
    // The window goes first, while the application object it runs under still exists.
    form_.reset();
}

QWidget* AppFixture::window() const {
    return form_.get();
}

QWidget* AppFixture::showPageOf(const QString& name) const {
    QWidget* target = control(name);
    auto* notebook = control<QTabWidget>("TabbedNotebook1");
    // The control may sit at any depth in a page. One outside every page, such as the notebook
    // itself, matches none and leaves the current page as it is.
    for (int page = 0; page < notebook->count(); ++page) {
        if (notebook->widget(page)->isAncestorOf(target)) {
            notebook->setCurrentIndex(page);
            break;
        }
    }
    return target;
}

void AppFixture::type(const QString& field, const QString& text) const {
    QLineEdit* target = edit(field);
    showPageOf(field);
    target->clear();
    if (text.size() <= 40)
        QTest::keyClicks(target, text);
    else
        target->setText(text); // long texts: pasting is as good as typing
    // A field that limits or filters its input ends up with another text. The run is aborted here,
    // so that no test goes on with a value it did not ask for.
    if (target->text() != text)
        qFatal("typing into %s did not give the text", qPrintable(field));
}

void AppFixture::click(const QString& button) const {
    auto* target = control<QPushButton>(button);
    showPageOf(button);
    QTest::mouseClick(target, Qt::LeftButton);
}

QString AppFixture::withSeparator(QString text) const {
    return text.replace(QLatin1Char(','), QString::fromStdString(application_->decimalSeparator()));
}
