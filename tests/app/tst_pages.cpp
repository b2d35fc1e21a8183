// Pages 2-6 are built when first needed: the first frame is drawn with only the cover's
// controls; then idle turns build the pages a keystroke away from the current one; the pointer
// over a tab builds its page, still hidden; the first show of a page builds it if nothing did.
// A page built so is the page built up front: its controls by their stored names, shown and
// enabled, in the stored tab order across pages, with the same accessible tree and pixels.
#include "DataTable.h"
#include "StoredTabOrder.h"
#include "Unit1.h"
#include "WindowTestCase.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The stored tab order across the pages.
const QStringList kStoredTabOrder = stored::TabOrderAcrossPages();

// Role, name and description of an accessible object and of everything under it, one line each.
QStringList accessibleTree(QAccessibleInterface* node, const QString& indent = {}) {
    QStringList lines{indent + QString::number(node->role()) + QLatin1Char(' ') +
                      node->text(QAccessible::Name) + QLatin1String(" | ") +
                      node->text(QAccessible::Description)};
    for (int i = 0; i < node->childCount(); ++i)
        lines += accessibleTree(node->child(i), indent + QLatin1String("  "));
    return lines;
}

// The names of the stored tab stops in the order of the window's focus chain.
QStringList focusChainOrder(QWidget* window) {
    QStringList order;
    QWidget* widget = window;
    do {
        if (kStoredTabOrder.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != window);
    return order;
}

QImage pictureOf(QWidget* window, QWidget* page) {
    if (!Activate(window))
        qWarning("window not active");
    QCoreApplication::processEvents();
    return page->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPages : public WindowTestCase {
    Q_OBJECT
public:
    TestPages() : WindowTestCase(Window::PerTest, AppFixture::Pages::BuiltWhenNeeded) {}

private slots:
    void firstFrameIsDrawnWithOnlyTheCoverBuilt();
    void keyReachesABuiltPage_data();
    void keyReachesABuiltPage();
    void firstShowBuildsThePage_data();
    void firstShowBuildsThePage();
    void pointerOverATabBuildsItsPageHidden();
    void tabOrderAcrossPagesIsTheStoredOne_data();
    void tabOrderAcrossPagesIsTheStoredOne();
    void pageBuiltOnShowIsThePageBuiltUpFront_data();
    void pageBuiltOnShowIsThePageBuiltUpFront();
    void screenShowsEveryPageAsAFreshPaint_data();
    void screenShowsEveryPageAsAFreshPaint();

private:
    QTabWidget* notebook() const { return app->control<QTabWidget>("TabbedNotebook1"); }
};

// Records which pages were built when the cover picture, part of the first frame, first
// painted itself.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(Tform1* form) : form_(form) {
        form->findChild<QWidget*>(QStringLiteral("Image1"))->installEventFilter(this);
    }
    QList<bool> builtAtFirstPaint;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && builtAtFirstPaint.isEmpty()) {
            const auto* notebook = form_->findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
            for (int page = 0; page < notebook->count(); ++page)
                builtAtFirstPaint << form_->isPageBuilt(page);
        }
        return false;
    }

private:
    Tform1* form_;
};

void TestPages::firstFrameIsDrawnWithOnlyTheCoverBuilt() {
    Tform1 form;
    FirstPaintWatch watch(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!watch.builtAtFirstPaint.isEmpty());
    auto* formNotebook = form.findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
    const int count = formNotebook->count();
    QList<bool> onlyTheCover(count, false);
    onlyTheCover[0] = true;
    QCOMPARE(watch.builtAtFirstPaint, onlyTheCover);

    // Then the pages a keystroke away, the first and the last, one per idle turn; the others
    // stay unbuilt: hidden, without controls, and empty to a screen reader.
    QTRY_VERIFY(form.isPageBuilt(1) && form.isPageBuilt(count - 1));
    for (int page = 2; page < count - 1; ++page) {
        QVERIFY2(!form.isPageBuilt(page), qPrintable(QString::number(page)));
        QVERIFY(formNotebook->widget(page)->children().isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(formNotebook->widget(page))->childCount(),
                 0);
    }
    const QStringList matricesStops = kStoredTabOrder.mid(0, kStoredTabOrder.indexOf("Edit16"));
    QCOMPARE(focusChainOrder(&form), matricesStops);
}

void TestPages::keyReachesABuiltPage_data() {
    // round: back to the cover; else up to the last page
    const DataTable<Qt::Key, Qt::KeyboardModifiers, bool> row("key", "modifiers", "round");
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    row("Ctrl+Tab round the notebook", Qt::Key_Tab, Qt::ControlModifier, true);
    row("Ctrl+Shift+Tab round the other way", Qt::Key_Backtab, ctrlShift, true);
    row("the arrow keys on the tab row", Qt::Key_Right, Qt::NoModifier, false);
}

// Before each press the page it reaches is built, so its first show builds nothing.
void TestPages::keyReachesABuiltPage() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, round);
    QVERIFY(Activate(app->window()));
    notebook()->tabBar()->setFocus();
    const int count = notebook()->count();
    const int presses = round ? count : count - 1;
    for (int press = 0; press < presses; ++press) {
        const int current = notebook()->currentIndex();
        const int next =
            key == Qt::Key_Backtab ? (current + count - 1) % count : (current + 1) % count;
        QVERIFY2(app->form()->isPageBuilt(next), qPrintable(QString::number(next)));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCOMPARE(notebook()->currentIndex(), next);
        // The user's next press comes in a later turn of the event loop.
        QTRY_VERIFY(app->form()->isPageBuilt((next + 1) % count) &&
                    app->form()->isPageBuilt((next + count - 1) % count));
    }
}

void TestPages::firstShowBuildsThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    // The pages not next to the cover, as a screen reader's tab selection reaches them.
    QTest::newRow("Equações: the worksheet") << 2 << "Memo1";
    QTest::newRow("Geometria: a picture in a framed panel") << 3 << "Image4";
    QTest::newRow("Trigonométria: pictures only") << 4 << "Image6";
}

void TestPages::firstShowBuildsThePage() {
    QFETCH(int, page);
    QFETCH(QString, control);
    QVERIFY(!app->window()->findChild<QWidget*>(control));

    notebook()->setCurrentIndex(page);
    QVERIFY(app->form()->isPageBuilt(page));
    auto* built = app->window()->findChild<QWidget*>(control);
    QVERIFY(built);
    QVERIFY(notebook()->widget(page)->isAncestorOf(built));
    QVERIFY(built->isVisible());
    QVERIFY(built->isEnabled());
    for (int other = 2; other < notebook()->count() - 1; ++other) { // not next to the cover
        if (other != page)
            QVERIFY(!app->form()->isPageBuilt(other));
    }
}

void TestPages::pointerOverATabBuildsItsPageHidden() {
    QTabBar* tabs = notebook()->tabBar();
    QTest::mouseMove(tabs, tabs->tabRect(3).center());
    QTRY_VERIFY(app->form()->isPageBuilt(3));
    QVERIFY(!app->form()->isPageBuilt(2));
    QVERIFY(!app->edit("Edit20")->isVisible());
    QVERIFY(!app->edit("Edit20")->isEnabled());

    notebook()->setCurrentIndex(3);
    QVERIFY(app->edit("Edit20")->isVisible());
    QVERIFY(app->edit("Edit20")->isEnabled());
}

void TestPages::tabOrderAcrossPagesIsTheStoredOne_data() {
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("in page order") << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("the last calculator page first") << QList<int>{3, 1, 5, 2, 4};
    QTest::newRow("Equações before Matrizes") << QList<int>{2, 1, 3};
}

void TestPages::tabOrderAcrossPagesIsTheStoredOne() {
    QFETCH(QList<int>, shown);
    QStringList expected;
    for (int page : shown) {
        notebook()->setCurrentIndex(page);
        expected = kStoredTabOrder;
        expected.removeIf(
            [this](const QString& name) { return !app->window()->findChild<QWidget*>(name); });
        QCOMPARE(focusChainOrder(app->window()), expected);
    }
    QCOMPARE(expected, kStoredTabOrder);

    // The keyboard on the page shown last: from the tab row through its fields and buttons.
    QApplication::setActiveWindow(app->window());
    QVERIFY(QTest::qWaitForWindowActive(app->window()));
    notebook()->setCurrentIndex(2);
    notebook()->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int step = 0; step < 8; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == notebook()->tabBar())
            break;
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
             (QStringList{"Edit16", "Edit17", "Edit18", "Edit19", "Memo1", "Button1", "Button5"}));
}

void TestPages::pageBuiltOnShowIsThePageBuiltUpFront_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Matrizes") << 1;
    QTest::newRow("Equações") << 2;
    QTest::newRow("Geometria Analítica") << 3;
    QTest::newRow("Trigonométria") << 4;
    QTest::newRow("Author") << 5;
}

void TestPages::pageBuiltOnShowIsThePageBuiltUpFront() {
    QFETCH(int, page);
    Tform1 upFront;
    upFront.ensureAllPages();
    upFront.show();
    QVERIFY(QTest::qWaitForWindowExposed(&upFront));
    auto* upFrontNotebook = upFront.findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
    upFrontNotebook->setCurrentIndex(page);
    const QImage expected = pictureOf(&upFront, upFrontNotebook->widget(page));
    const QStringList expectedTree =
        accessibleTree(QAccessible::queryAccessibleInterface(upFrontNotebook->widget(page)));

    notebook()->setCurrentIndex(page);
    QWidget* shown = notebook()->widget(page);
    QCOMPARE(accessibleTree(QAccessible::queryAccessibleInterface(shown)), expectedTree);
    QVERIFY(pictureOf(app->window(), shown) == expected);
}

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

namespace {

// How many times a key is pressed in a row, from the number of pages in the notebook.
using Times = int (*)(int pages);
constexpr Times once = [](int) { return 1; };
constexpr Times toTheLastPage = [](int pages) { return pages - 1; }; // from the cover
constexpr Times roundAndOneOn = [](int pages) { return pages + 1; };
constexpr Times halfwayRound = [](int pages) { return pages / 2; };

struct Leg {
    KeyPress press;
    Times times = once;
};

} // namespace

Q_DECLARE_METATYPE(Leg)

void TestPages::screenShowsEveryPageAsAFreshPaint_data() {
    const DataTable<QList<Leg>> row("legs");
    const KeyPress right{Qt::Key_Right, Qt::NoModifier};
    const KeyPress left{Qt::Key_Left, Qt::NoModifier};
    const KeyPress next{Qt::Key_Tab, Qt::ControlModifier};
    const KeyPress previous{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier};
    row("arrows to the last page and back", {{right, toTheLastPage}, {left, toTheLastPage}});
    row("Ctrl+Tab round the notebook, past the last page", {{next, roundAndOneOn}});
    // The first press reaches the last page, the others go on from it, halfway round.
    row("Ctrl+Shift+Tab from the cover to the last page", {{previous, halfwayRound}});
    row("back and forth between two pages", {{right}, {left}, {right}, {left}, {right}});
}

// After each switch, what the window shows on screen is what painting it afresh gives:
// a switch repaints everything that changed, the tab row, the frame and the page.
void TestPages::screenShowsEveryPageAsAFreshPaint() {
    QFETCH(QList<Leg>, legs);
    QList<KeyPress> presses;
    for (const Leg& leg : legs)
        presses += QList<KeyPress>(leg.times(notebook()->count()), leg.press);
    QWidget* window = app->window();
    QVERIFY(Activate(window));
    notebook()->tabBar()->setFocus();
    for (const KeyPress& press : presses) {
        const int before = notebook()->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
        QVERIFY(notebook()->currentIndex() != before);
        QCoreApplication::processEvents();
        const QImage onScreen = window->screen()->grabWindow(window->winId()).toImage();
        const QImage painted = window->grab().toImage();
        QVERIFY2(onScreen.convertToFormat(QImage::Format_RGB32) ==
                     painted.convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("page %1").arg(notebook()->currentIndex() + 1)));
    }
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
