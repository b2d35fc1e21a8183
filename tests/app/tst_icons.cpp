// The window and program icons and the exit icon, decoded by the program itself: the real
// window on a private Xvfb (CTest runs it under scripts/private-servers.sh) at the scale in
// QT_SCALE_FACTOR, with the window icon handed to the X server, loads none of Qt's image
// plugins, and every icon image holds the pixels Qt's own readers make of the same files.
#include "WindowTestCase.h"
#include "controls/ProgramIcon.h"
#include "controls/TImage.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QTest>

namespace {

QImage Argb(const QImage& image) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    argb.setDevicePixelRatio(1);
    return argb;
}

} // namespace

class TestIcons : public WindowTestCase {
    Q_OBJECT
public:
    TestIcons() : WindowTestCase(Window::PerSuite, AppFixture::Pages::BuiltWhenNeeded) {}

private slots:
    // First: the tests after it read the same files with Qt's readers, which load the plugins.
    void noImagePluginOnceShown();
    void programIconAsQtReadsIt();
    void exitIconAsQtReadsIt_data();
    void exitIconAsQtReadsIt();
};

void TestIcons::noImagePluginOnceShown() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    auto* exitIcon = app->control<vcl::TImage>("Image2");
    auto* cover = app->control<vcl::TImage>("Image1");
    QVERIFY(QTest::qWaitFor([&] { return exitIcon->isDecoded() && cover->isDecoded(); }));
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/") && !plugins.contains(QString::fromLocal8Bit(line)))
            plugins << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    }
    plugins.removeDuplicates();
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1String(", "))));
}

// The same sizes, and at each size, at ratios 1, 1.5 and 2, the same pixels.
void TestIcons::programIconAsQtReadsIt() {
    QIcon byQt(QStringLiteral(":/icons/quorvel.ico"));
    byQt.addFile(QStringLiteral(":/icons/quorvel@1.5x.png"));
    byQt.addFile(QStringLiteral(":/icons/quorvel@2x.png"));
    const QIcon icon = vcl::ProgramIcon();
    QCOMPARE(icon.availableSizes(), byQt.availableSizes());
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const QSize& size : byQt.availableSizes()) {
            const QImage expected = Argb(byQt.pixmap(size, ratio).toImage());
            QVERIFY(!expected.isNull());
            QCOMPARE(Argb(icon.pixmap(size, ratio).toImage()), expected);
        }
    }
    QCOMPARE(app->window()->windowIcon().availableSizes(), icon.availableSizes());
}

void TestIcons::exitIconAsQtReadsIt_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    QTest::newRow("ratio 1: the 32 x 32 image of 256 colours") << ":/icons/exit.ico" << 0;
    QTest::newRow("ratio 1.5") << ":/icons/exit@1.5x.png" << 0;
    QTest::newRow("ratio 2") << ":/icons/exit@2x.png" << 0;
}

void TestIcons::exitIconAsQtReadsIt() {
    QFETCH(QString, path);
    QFETCH(int, index);
    QImageReader reader(path);
    QVERIFY(reader.jumpToImage(index) || index == 0);
    const QImage expected = reader.read();
    QVERIFY2(!expected.isNull(), qPrintable(reader.errorString()));
    const QImage decoded = vcl::TImage::DecodePicture(vcl::TImage::ReadPicture(path), path);
    QCOMPARE(Argb(decoded), Argb(expected));
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
