// The pictures at the screen's device pixel ratio (run with QT_SCALE_FACTOR 1, 1.5 and 2):
// the variant each control draws, what is decoded and when, and the crops of the cover page
// and the trigonometry page, which must show the same part of each drawing at every ratio.
#include "DataTable.h"
#include "Pictures.h"
#include "WindowTestCase.h"
#include "controls/ProgramIcon.h"
#include "controls/TImage.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QColor kBlue(0, 0, 255);

// As the control decodes it.
QImage Decoded(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return vcl::TImage::DecodePicture(file.readAll(), path);
}

// `layout` (layout pixels) of an image drawn at `ratio`, in its device pixels.
QRect DeviceRect(const QRect& layout, qreal ratio) {
    return QRect(QPoint(qRound(layout.left() * ratio), qRound(layout.top() * ratio)),
                 QPoint(qRound((layout.right() + 1) * ratio) - 1,
                        qRound((layout.bottom() + 1) * ratio) - 1));
}

// One visible piece of a page: picture columns and rows `source` (layout pixels) at page
// position `at`; an empty picture means the page's blue.
struct Piece {
    QString picture;
    QRect source;
    QPoint at;
};

} // namespace

Q_DECLARE_METATYPE(Piece)

class TestHighDensity : public WindowTestCase {
    Q_OBJECT

private slots:

    void variantsBesideEachPicture_data();
    void variantsBesideEachPicture();
    void eachPictureDrawsTheVariantForTheRatio_data();
    void eachPictureDrawsTheVariantForTheRatio();
    void onlyShownPagesDecodeTheirVariant();
    void damagedVariantFallsBackToThePicture();
    void exitIconCoversItsSquareAtEveryRatio();
    void windowIconHasAnImageDrawnForTheRatio();
    void cropsInLayoutPixels_data();
    void cropsInLayoutPixels();

private:
    qreal ratio() const { return app->window()->devicePixelRatioF(); }
};

void TestHighDensity::variantsBesideEachPicture_data() {
    const DataTable<QString, QList<qreal>, QStringList> row("path", "ratios", "paths");
    const QString card = QStringLiteral(":/pictures/area_formulas.jpg");
    row("a card: its @2x JPEG", card, {1, 2}, {card, ":/pictures/area_formulas@2x.jpg"});
    row("the exit icon: PNGs of 48 and 64 beside the .ico", ":/icons/exit.ico", {1, 1.5, 2},
        {":/icons/exit.ico", ":/icons/exit@1.5x.png", ":/icons/exit@2x.png"});
    const QString missing = QStringLiteral("/nonexistent/picture.jpg");
    row("no variant: the picture alone", missing, {1}, {missing});
    row("a dot in a folder name only", "/some.folder/picture", {1}, {"/some.folder/picture"});
}

void TestHighDensity::variantsBesideEachPicture() {
    QFETCH(QString, path);
    QFETCH(QList<qreal>, ratios);
    QFETCH(QStringList, paths);
    QList<qreal> seenRatios;
    QStringList seenPaths;
    for (const vcl::TImage::Variant& v : vcl::TImage::Variants(path)) {
        seenRatios << v.ratio;
        seenPaths << v.path;
    }
    QCOMPARE(seenRatios, ratios);
    QCOMPARE(seenPaths, paths);
}

void TestHighDensity::eachPictureDrawsTheVariantForTheRatio_data() {
    const DataTable<QString, QSize> row("name", "natural");
    row("exit icon", "Image2", QSize(32, 32));
    row("cover", "Image1", QSize(343, 246));
    row("discriminant card", "Image3", QSize(175, 171));
    row("geometry card", "Image4", QSize(330, 158));
    row("area card", "Image5", QSize(205, 301));
    row("graphs card", "Image6", QSize(425, 281));
}

// At 1 the 1x file as decoded; at 2 the @2x drawing 1:1; at 1.5 the next larger drawing (the
// 48 px exit icon, the @2x cards) reduced smoothly to the screen's pixels.
void TestHighDensity::eachPictureDrawsTheVariantForTheRatio() {
    QFETCH(QString, name);
    QFETCH(QSize, natural);
    auto* picture = qobject_cast<vcl::TImage*>(app->showPageOf(name));
    picture->repaint();
    QCOMPARE(picture->decodeCount(), 1);
    const QImage& drawn = picture->image();
    QCOMPARE(drawn.devicePixelRatio(), ratio());
    QCOMPARE(drawn.size(), (QSizeF(natural) * ratio()).toSize());

    QList<vcl::TImage::Variant> variants = vcl::TImage::Variants(picture->picture());
    const auto exact = std::find_if(variants.begin(), variants.end(),
                                    [&](const auto& v) { return qFuzzyCompare(v.ratio, ratio()); });
    if (exact != variants.end()) {
        QCOMPARE(Pixels(drawn), Pixels(Decoded(exact->path)));
    } else {
        const auto larger = std::find_if(variants.begin(), variants.end(),
                                         [&](const auto& v) { return v.ratio > ratio(); });
        QVERIFY(larger != variants.end());
        const QImage reduced =
            Decoded(larger->path)
                .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(Pixels(drawn), Pixels(reduced));
    }
}

// The start shows page 1 and the exit icon only: nothing else is decoded, at any ratio, and
// each picture decodes one variant, on its page's first show.
void TestHighDensity::onlyShownPagesDecodeTheirVariant() {
    QCoreApplication::processEvents();
    QCOMPARE(app->control<vcl::TImage>("Image1")->decodeCount(), 1);
    QCOMPARE(app->control<vcl::TImage>("Image2")->decodeCount(), 1);
    for (const char* hidden : {"Image3", "Image4", "Image5", "Image6"})
        QCOMPARE(app->control<vcl::TImage>(hidden)->decodeCount(), 0);
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Image3", "Image4", "Image5", "Image6", "Image1"}) {
            auto* picture = qobject_cast<vcl::TImage*>(app->showPageOf(name));
            picture->repaint();
            QCOMPARE(picture->decodeCount(), 1);
        }
    }
}

// A @2x file that does not decode costs the picture nothing: above ratio 1 the 1x picture is
// drawn, resampled to the screen's pixels, after one failed attempt.
void TestHighDensity::damagedVariantFallsBackToThePicture() {
    QTemporaryDir dir;
    QFile::copy(":/pictures/discriminant_formulas.jpg", dir.filePath("card.jpg"));
    QFile damaged(dir.filePath("card@2x.jpg"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(3000, '\x5a'));
    damaged.close();

    QWidget behind;
    behind.resize(200, 200);
    vcl::TImage picture(&behind);
    picture.setGeometry(0, 0, 200, 200);
    picture.setPicture(dir.filePath("card.jpg"));
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));
    picture.repaint();
    QCOMPARE(picture.decodeCount(), ratio() == 1 ? 1 : 2);
    QVERIFY(picture.isDecoded());
    const QImage single = Decoded(dir.filePath("card.jpg"));
    QCOMPARE(Pixels(picture.image()),
             Pixels(single.scaled((QSizeF(single.size()) * ratio()).toSize(), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation)));
}

// 32 x 32 layout pixels of its 33 x 33 at every ratio; the last column and row show Panel2.
void TestHighDensity::exitIconCoversItsSquareAtEveryRatio() {
    QCoreApplication::processEvents();
    auto* icon = app->control<vcl::TImage>("Image2");
    const QImage shot = icon->grab().toImage();
    QCOMPARE(shot.size(), (QSizeF(33, 33) * ratio()).toSize());
    const QRect face = DeviceRect(QRect(0, 0, 32, 32), ratio());
    QCOMPARE(shot.pixelColor(face.right() + 1, face.center().y()), kBlue);
    QCOMPARE(shot.pixelColor(face.center().x(), face.bottom() + 1), kBlue);
    QCOMPARE(shot.pixelColor(face.bottomRight()), icon->image().pixelColor(face.bottomRight()));
    QCOMPARE(shot.pixelColor(0, 0), icon->image().pixelColor(0, 0));
}

// The window icon at 32 layout pixels: the .ico's 32 x 32 at 1, the 48 and 64 drawings at
// 1.5 and 2, not an enlargement.
void TestHighDensity::windowIconHasAnImageDrawnForTheRatio() {
    const QIcon icon = vcl::ProgramIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    const QImage shown = Pixels(icon.pixmap(QSize(32, 32), ratio()).toImage());
    QCOMPARE(shown.size(), (QSizeF(32, 32) * ratio()).toSize());
    const QString drawn = ratio() == 1     ? QString()
                          : ratio() == 1.5 ? QStringLiteral(":/icons/quorvel@1.5x.png")
                                           : QStringLiteral(":/icons/quorvel@2x.png");
    if (!drawn.isEmpty())
        QCOMPARE(shown, Pixels(QImage(drawn)));
}

void TestHighDensity::cropsInLayoutPixels_data() {
    const DataTable<QString, Piece> row("page", "piece");
    const QString cover = ":/pictures/cover.jpg";
    const QString graphs = ":/pictures/graphs_quadrants.jpg";
    const QString area = ":/pictures/area_formulas.jpg";
    row("cover: the whole picture", "Image1", {cover, {0, 0, 343, 246}, {112, 16}});
    row("cover: 50 px of blue right of it", "Image1", {{}, {0, 0, 50, 249}, {455, 16}});
    row("cover: 3 px of blue below it", "Image1", {{}, {0, 0, 343, 3}, {112, 262}});
    row("graphs card: columns 8 to 416, all rows", "Image6", {graphs, {8, 0, 409, 281}, {0, 8}});
    row("area card: columns 1 to 200, rows 0 to 292", "Image5", {area, {1, 0, 200, 293}, {409, 0}});
    row("area card: column 0 above the graphs card", "Image5", {area, {0, 0, 1, 8}, {408, 0}});
    row("area card: column 0 below the graphs card", "Image5", {area, {0, 289, 1, 4}, {408, 289}});
    row("trigonometry: blue above the graphs card", "Image6", {{}, {0, 0, 408, 8}, {0, 0}});
    row("trigonometry: blue below the graphs card", "Image6", {{}, {0, 0, 408, 4}, {0, 289}});
}

// The page shows the same part of each drawing in layout pixels at every ratio. At 1 and 2 the
// page's device pixels are those of the picture drawn for that ratio, exactly; at every ratio
// the page reduced to layout pixels matches the 1x picture within what drawing at another
// size changes (anti-aliased edges, hinting).
void TestHighDensity::cropsInLayoutPixels() {
    QFETCH(QString, page);
    QFETCH(Piece, piece);
    QWidget* sheet = app->showPageOf(page)->parentWidget();
    const QImage shot = Pixels(sheet->grab().toImage());
    QCOMPARE(shot.size(), (QSizeF(609, 293) * ratio()).toSize());
    const QRect onPage = DeviceRect(QRect(piece.at, piece.source.size()), ratio());
    const QImage seen = shot.copy(onPage);

    if (piece.picture.isEmpty()) {
        QImage blue(seen.size(), QImage::Format_RGB32);
        blue.fill(kBlue);
        QCOMPARE(seen, blue);
        return;
    }
    const bool integral = ratio() == std::floor(ratio());
    if (integral) {
        QString path = piece.picture;
        if (ratio() == 2)
            path.replace(QLatin1String(".jpg"), QLatin1String("@2x.jpg"));
        const QImage drawing = Pixels(Decoded(path));
        QCOMPARE(seen, drawing.copy(DeviceRect(piece.source, ratio())));
    }
    const QImage picture = Pixels(Decoded(piece.picture));
    const QImage reduced =
        seen.scaled(piece.source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Difference d = Compare(reduced, picture.copy(piece.source));
    QVERIFY2(d.mean < 5.0, qPrintable(QString("mean difference %1").arg(d.mean)));
    // And it is this part of the drawing: each crop one pixel off matches clearly worse,
    // unless the drawing there is the same colour both ways.
    for (const QPoint off : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        const QRect shifted = piece.source.translated(off);
        if (!picture.rect().contains(shifted))
            continue;
        const Difference other = Compare(reduced, picture.copy(shifted));
        QVERIFY2(other.mean < 1.0 || d.mean < 0.6 * other.mean,
                 qPrintable(QString("mean difference %1, one pixel off (%2, %3) %4")
                                .arg(d.mean)
                                .arg(off.x())
                                .arg(off.y())
                                .arg(other.mean)));
    }
}

QTEST_MAIN(TestHighDensity)
#include "tst_high_density.moc"
