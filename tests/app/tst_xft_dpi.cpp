// The window at the screen density the desktop sets in Xft.dpi (tests/app/xft-dpi.sh sets it on
// a private Xvfb and names it in QUORVEL_XFT_DPI): the form is in pixels, so at 75, 96 and 192
// (where Qt draws at 2 device pixels per pixel) the tab row is the one of 96 dpi, every font
// is a pixel height, and the notebook is drawn pixel for pixel as at 96 dpi.
#include "WindowTestCase.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class TestXftDpi : public WindowTestCase {
    Q_OBJECT
public:
    TestXftDpi() : WindowTestCase(Window::PerSuite) {}

private slots:
    void initTestCase() {
        // QTEST_MAIN assumes 96 dpi, which would hide the density under test.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        WindowTestCase::initTestCase();
    }
    void theDensityReachedQt();
    void tabRowAsAt96Dpi();
    void everyFontIsAPixelHeight();
    void notebookDrawnAsAt96Dpi();
};

void TestXftDpi::theDensityReachedQt() {
    const QScreen* screen = app->window()->screen();
    const int dpi = qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio());
    qInfo("Xft.dpi %s: logical %g dpi, %g device pixels per pixel",
          qPrintable(qEnvironmentVariable("QUORVEL_XFT_DPI")), screen->logicalDotsPerInch(),
          screen->devicePixelRatio());
    QCOMPARE(dpi, qEnvironmentVariableIntValue("QUORVEL_XFT_DPI"));
}

void TestXftDpi::tabRowAsAt96Dpi() {
    const QTabBar* tabs = app->control<QTabWidget>("TabbedNotebook1")->tabBar();
    QList<QRect> rects;
    for (int i = 0; i < tabs->count(); ++i)
        rects << tabs->tabRect(i);
    QCOMPARE(tabs->font().pixelSize(), 11);
    // As at 96 dpi: the row from x = 2 in the notebook to 498 (605 on the screen).
    QCOMPARE(rects, (QList<QRect>{{0, 0, 66, 23},
                                  {66, 0, 69, 23},
                                  {135, 0, 75, 23},
                                  {210, 0, 128, 23},
                                  {338, 0, 97, 23},
                                  {435, 0, 61, 23}}));
    QCOMPARE(tabs->geometry(), QRect(2, 0, 496, 23));
}

void TestXftDpi::everyFontIsAPixelHeight() {
    QList<QWidget*> widgets{app->window()};
    widgets += app->window()->findChildren<QWidget*>();
    for (const QWidget* widget : widgets)
        QVERIFY2(widget->font().pixelSize() > 0,
                 qPrintable(widget->objectName() + QLatin1Char(' ') +
                            widget->metaObject()->className()));
}

void TestXftDpi::notebookDrawnAsAt96Dpi() {
    if (app->window()->devicePixelRatioF() != 1)
        QSKIP("drawn at 2 device pixels per pixel: tst_screen_density looks at those");
    auto* notebook = app->control<QTabWidget>("TabbedNotebook1");
    notebook->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const QImage drawn = notebook->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The opening page as tst_look holds it, offscreen at 96 dpi.
    const QRect place(notebook->mapTo(app->window(), QPoint(0, 0)), notebook->size());
    const QImage stored = QImage(QStringLiteral(QUORVEL_LOOK_DIR "/page1.png"))
                              .convertToFormat(QImage::Format_RGB32)
                              .copy(place);
    QCOMPARE(drawn.size(), stored.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != stored.pixel(x, y);
    }
    QCOMPARE(differing, 0);
}

QTEST_MAIN(TestXftDpi)
#include "tst_xft_dpi.moc"
