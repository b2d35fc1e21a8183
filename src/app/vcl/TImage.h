// A picture control. setPicture() only remembers the resource path; the picture is decoded
// the first time the control is painted and kept, so later paints only draw it. It is drawn
// at its natural size from the top-left corner, clipped to the control; where it does not
// reach, what lies behind shows. A picture that cannot be decoded draws nothing.
//   ".jpg": JPEG, through quorvel::DecodeJpeg, to 24-bit RGB
//   ".ico": the 32 x 32 image of 256 colours
// Takes every mouse event over it; none reaches its parent.
#pragma once

#include "ClickTracker.h"

#include <QImage>
#include <QString>
#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TImage(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& path);

    // Decoding attempts so far: 0 before the first paint, then 1 whatever happens.
    int decodeCount() const { return decodeCount_; }
    // True once the picture was decoded into something to draw.
    bool isDecoded() const { return !image_.isNull(); }
    // The decoded picture; null before the first paint or when it could not be decoded.
    const QImage& image() const { return image_; }

    // Decodes `bytes` as the program's pictures are decoded; a null image when damaged.
    //   DecodePicture(jpegBytes, "cover.jpg").size() == QSize(343, 246)
    static QImage DecodePicture(const QByteArray& bytes, const QString& name);

signals:
    // Left button pressed and released over the control.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString picture_;
    QImage image_;
    int decodeCount_ = 0;
    vcl::ClickTracker clicks_;
};
