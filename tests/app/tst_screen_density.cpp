// The pictures as they reach a real X server at the scale in QT_SCALE_FACTOR: the real window
// on a private Xvfb (CTest runs it under scripts/private-servers.sh), read back from the
// server. At every scale the screen shows what each picture control drew; at 2 the pictures
// are the drawings made for 2x, not 1x pictures enlarged.
// QUORVEL_SCREENSHOTS=DIR keeps a shot of the window on each picture page.
#include "Pictures.h"
#include "WindowTestCase.h"
#include "controls/TImage.h"

#include <QDir>
#include <QFile>
#include <QRegion>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace {

// Steep steps (more than 48 levels of grey) between neighbouring pixels inside the 2 x 2
// blocks of `image`, against those between blocks. A picture enlarged from 1x has every pixel
// doubled, so no step inside a block: 0. The drawings made at 2x score 0.5 to 0.75.
double Blockiness(const QImage& image) {
    long inside = 0;
    long between = 0;
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            const int here = qGray(image.pixel(x, y));
            const bool right = std::abs(here - qGray(image.pixel(x + 1, y))) > 48;
            const bool down = std::abs(here - qGray(image.pixel(x, y + 1))) > 48;
            (x % 2 == 0 ? inside : between) += right;
            (y % 2 == 0 ? inside : between) += down;
        }
    }
    return between ? double(inside) / double(between) : 0;
}

} // namespace

class TestScreenDensity : public WindowTestCase {
    Q_OBJECT
public:
    TestScreenDensity() : WindowTestCase(Window::PerSuite) {}

private slots:
    void initTestCase();
    void screenShowsWhatEachPictureDrew_data();
    void screenShowsWhatEachPictureDrew();
    void tabRowRepaintedAlone();

private:
    // The window as the X server holds it, in device pixels.
    QImage windowOnScreen() const {
        QScreen* screen = app->window()->screen();
        return Pixels(screen->grabWindow(app->window()->winId()).toImage());
    }
};

void TestScreenDensity::initTestCase() {
    WindowTestCase::initTestCase();
    QVERIFY(QTest::qWaitForWindowExposed(app->window()));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const qreal wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    QCOMPARE(app->window()->devicePixelRatioF(), wanted);
}

void TestScreenDensity::screenShowsWhatEachPictureDrew_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("exit icon") << "Image2";
    QTest::newRow("cover") << "Image1";
    QTest::newRow("discriminant card") << "Image3";
    QTest::newRow("geometry card") << "Image4";
    QTest::newRow("area card") << "Image5";
    QTest::newRow("graphs card") << "Image6";
}

void TestScreenDensity::screenShowsWhatEachPictureDrew() {
    QFETCH(QString, name);
    QWidget* window = app->window();
    auto* picture = qobject_cast<vcl::TImage*>(app->showPageOf(name));
    QTRY_VERIFY(picture->isDecoded());
    window->repaint(); // painted and flushed to the server, which then holds the new page
    QTest::qWait(50);
    const qreal ratio = window->devicePixelRatioF();
    const QImage screen = windowOnScreen();
    QCOMPARE(screen.size(), (QSizeF(window->size()) * ratio).toSize());

    const QString shots = qEnvironmentVariable("QUORVEL_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        const auto* notebook = app->control<QTabWidget>("TabbedNotebook1");
        screen.save(QString("%1/screen_%2x_page%3.png")
                        .arg(shots)
                        .arg(ratio)
                        .arg(notebook->currentIndex() + 1));
    }

    // The parts of the picture that show: inside its control and the control's parent, not
    // under a later sibling.
    QWidget* parent = picture->parentWidget();
    const QRect natural(picture->pos(), picture->image().deviceIndependentSize().toSize());
    QRegion shown = QRegion(picture->geometry()).intersected(parent->rect()).intersected(natural);
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(picture) + 1; i < siblings.size(); ++i) {
        if (auto* later = qobject_cast<QWidget*>(siblings[i]); later && later->isVisible())
            shown -= later->geometry();
    }
    const QPoint origin = picture->mapTo(window, QPoint(0, 0));
    QImage largest;
    QPoint largestAt;
    for (const QRect& part : shown.translated(-picture->pos())) {
        const QRect inPicture(QPoint(qRound(part.left() * ratio), qRound(part.top() * ratio)),
                              (QSizeF(part.size()) * ratio).toSize());
        const QImage seen = screen.copy(
            inPicture.translated(QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio))));
        const QImage drawn = Pixels(picture->image()).copy(inPicture);
        if (ratio == std::floor(ratio)) {
            QCOMPARE(seen, drawn);
        } else {
            // At fractional ratios a control may start between two device pixels.
            const QRect inner = seen.rect().adjusted(2, 2, -2, -2);
            long total = 0;
            for (int y = inner.top(); y <= inner.bottom(); ++y) {
                for (int x = inner.left(); x <= inner.right(); ++x)
                    total += std::abs(qGray(seen.pixel(x, y)) - qGray(drawn.pixel(x, y)));
            }
            const double mean = double(total) / std::max(1, inner.width() * inner.height());
            QVERIFY2(mean < 6, qPrintable(QString("mean grey difference %1").arg(mean)));
        }
        if (seen.width() * seen.height() > largest.width() * largest.height()) {
            largest = seen;
            largestAt = inPicture.topLeft();
        }
    }

    if (ratio == 2) {
        // Blocks of the picture's own pixels: start on an even column and row of the picture.
        const QImage aligned = largest.copy(largestAt.x() % 2, largestAt.y() % 2,
                                            largest.width() - 1, largest.height() - 1);
        const double score = Blockiness(aligned);
        QVERIFY2(score > 0.35, qPrintable(QString("blockiness %1").arg(score)));
        // The measure tells the two apart: the 1x picture doubled scores 0.
        QFile file(vcl::TImage::Variants(picture->picture()).front().path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage single = vcl::TImage::DecodePicture(file.readAll(), file.fileName());
        QCOMPARE(Blockiness(Pixels(single).scaled(single.size() * 2)), 0.0);
    }
}

// The notebook renders its tab row (the row paints nothing by itself): when the row alone is
// repainted, as on a tab's hover, the screen still shows it, the same as before.
void TestScreenDensity::tabRowRepaintedAlone() {
    QWidget* window = app->window();
    auto* notebook = app->control<QTabWidget>("TabbedNotebook1");
    notebook->setCurrentIndex(2);
    window->repaint();
    QTest::qWait(50);
    const qreal ratio = window->devicePixelRatioF();
    QTabBar* row = notebook->tabBar();
    const QRect onScreen(row->mapTo(window, QPoint(0, 0)) * ratio,
                         (QSizeF(row->size()) * ratio).toSize());
    const QImage before = windowOnScreen().copy(onScreen);
    const QRgb blue = qRgb(0, 0, 255); // Panel2, under the notebook
    qsizetype drawn = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x)
            drawn += before.pixel(x, y) != blue;
    }
    QVERIFY2(drawn > before.width() * before.height() / 2, "the tab row is on screen");
    row->repaint();
    QTest::qWait(50);
    QCOMPARE(windowOnScreen().copy(onScreen), before);
    if (ratio == std::floor(ratio)) {
        // Rendered elsewhere (the notebook grabbed on its own), the row stands in its place.
        const QImage grabbed = Pixels(notebook->grab().toImage());
        QCOMPARE(grabbed.copy(QRect(row->pos() * ratio, onScreen.size())), before);
    }
}

QTEST_MAIN(TestScreenDensity)

#include "tst_screen_density.moc"
