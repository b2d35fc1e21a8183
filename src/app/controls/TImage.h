// A picture control. setPicture() only remembers the resource path; the picture is decoded
// the first time the control is painted and kept, so later paints only draw it. It is drawn
// at its natural size from the top-left corner, clipped to the control; where it does not
// reach, what lies behind shows. A picture that cannot be decoded draws nothing.
//   ".jpg": JPEG, through quorvel::DecodeJpeg, to 24-bit colour in 32-bit screen pixels
//   ".ico": the 32 x 32 image of 256 colours, through quorvel::DecodeIco
//   ".png": through quorvel::DecodePng (the larger exit icons)
// None of them loads an image plugin of Qt's.
// On high-density screens it draws the variant made for the screen, found beside the picture
// with Qt's "@<ratio>x" names; the natural size stays the same in layout pixels:
//   ":/pictures/cover.jpg" at ratio 2   -> ":/pictures/cover@2x.jpg", 686 x 492, drawn 1:1
//   ":/pictures/cover.jpg" at ratio 1.5 -> cover@2x.jpg reduced smoothly to 515 x 369, Qt's
//                                          pixels, on the painting thread alone
//   ":/icons/exit.ico" at 1.5 and 2     -> ":/icons/exit@1.5x.png" (48), ":/icons/exit@2x.png" (64)
// The variant taken is the one for the smallest ratio at least the screen's (else the largest
// there is, and should it not decode, the others, largest first); a variant is decoded on the
// first paint that needs it, so the 2x pictures cost nothing on a screen of ratio 1.
// Takes every mouse event over it; none reaches its parent.
#pragma once

#include "ClickTracker.h"
#include "pictures/icon_decoder.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

namespace vcl {

class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TImage(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& path);

    // Decoding attempts so far: 0 before the first paint, then 1 whatever happens, and one
    // more for each other variant a later paint at another device pixel ratio needs.
    int decodeCount() const { return decodeCount_; }
    // True once the picture was decoded into something to draw.
    bool isDecoded() const { return !image_.isNull(); }
    // What the last paint drew, its devicePixelRatio() that of the screen: at ratio 1 the
    // decoded picture itself. Null before the first paint or when it could not be decoded.
    const QImage& image() const { return image_; }

    // The picture's variants on `path`: ratio 1 (the path itself) first, then
    // those of the "@<ratio>x" files that exist.
    //   Variants(":/pictures/cover.jpg") == {{1, ":/pictures/cover.jpg"},
    //                                        {2, ":/pictures/cover@2x.jpg"}}
    struct Variant {
        qreal ratio;
        QString path;
    };
    static QList<Variant> Variants(const QString& path);

    // Decodes `bytes` as the program's pictures are decoded; a null image when damaged.
    //   DecodePicture(jpegBytes, "cover.jpg").size() == QSize(343, 246)
    static QImage DecodePicture(const QByteArray& bytes, const QString& name);
    // An icon image as a QImage of QImage::Format_ARGB32, a copy of its pixels.
    static QImage ToImage(const quorvel::IconImage& image);
    // The bytes of a picture file; one compiled into the program is read where it lies,
    // without a copy, unless it is stored compressed.
    static QByteArray ReadPicture(const QString& path);

signals:
    // Left button pressed and released over the control.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Loaded {
        Variant variant;
        bool tried = false;
        QImage image; // as decoded, its devicePixelRatio() the variant's ratio
    };
    // The picture to draw at `ratio`, decoding the variant it comes from on first use.
    QImage pictureFor(qreal ratio);

    QString picture_;
    std::vector<Loaded> variants_; // found on the first paint
    QImage image_;
    qreal shownRatio_ = 0; // the device pixel ratio image_ was made for
    int decodeCount_ = 0;
    vcl::ClickTracker clicks_;
};

} // namespace vcl
