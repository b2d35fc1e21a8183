/*
 * Decodes a JPEG or icon file on first paint, draws it, and turns a press and release into Click.
 * The file name's ending picks the decoder, and a failure in either comes back as a null image,
 * which paintEvent skips.
 */
#include "TImage.h"

#include "jpeg_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QtEndian>

#include <cstdint>
#include <span>

namespace {

QImage decodeJpeg(const QByteArray& bytes) {
    QImage image;
    // Called by the decoder to get its output buffer. The stride is passed back because QImage
    // pads rows to four bytes: 343 RGB pixels fill 1029 bytes of a 1032-byte row.
    const auto allocate = [&image](int width, int height,
                                   std::size_t& bytesPerLine) -> std::uint8_t* {
        image = QImage(width, height, QImage::Format_RGB888);
        if (image.isNull())
            return nullptr;
        bytesPerLine = static_cast<std::size_t>(image.bytesPerLine());
        return image.bits();
    };
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    // The image may already be allocated when decoding fails, so a null one is returned in its
    // place.
    if (!quorvel::DecodeJpeg(data, allocate))
        return {};
    return image;
}

// Index of the 32 x 32 image of 8 bits a pixel in an icon file, or -1.
int iconImageIndex(const QByteArray& bytes) {
    constexpr qsizetype kHeader = 6, kEntry = 16, kInfoHeader = 40;
    if (bytes.size() < kHeader)
        return -1;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int count = qFromLittleEndian<quint16>(data + 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kHeader + i * kEntry;
        // The count comes from the file and may promise more entries than the bytes hold.
        if (entry + kEntry > bytes.size())
            return -1;
        // Sizes are stored in one byte, where 0 stands for 256.
        const int width = data[entry] ? data[entry] : 256;
        const int height = data[entry + 1] ? data[entry + 1] : 256;
        const quint32 offset = qFromLittleEndian<quint32>(data + entry + 12);
        // An entry that does not fit is skipped, not fatal: a later one may still match.
        if (width != 32 || height != 32 || qsizetype(offset) + kInfoHeader > bytes.size())
            continue;
        // The depth is read from the image's own header, not from its directory entry; the check
        // above keeps this read inside the data.
        const int bitCount = qFromLittleEndian<quint16>(data + offset + 14);
        if (bitCount == 8)
            return i;
    }
    return -1;
}

QImage decodeIcon(const QByteArray& bytes) {
    const int index = iconImageIndex(bytes);
    if (index < 0)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "ico");
    if (!reader.jumpToImage(index))
        return {};
    return reader.read();
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

void TImage::setPicture(const QString& path) {
    // Setting the same path again keeps the decoded picture and does not read the file anew.
    if (path == picture_)
        return;
    picture_ = path;
    image_ = QImage();
    // Back to zero, so that the next paint decodes the new picture.
    decodeCount_ = 0;
    update();
}

QImage TImage::DecodePicture(const QByteArray& bytes, const QString& name) {
    if (name.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive))
        return decodeIcon(bytes);
    return decodeJpeg(bytes);
}

void TImage::paintEvent(QPaintEvent*) {
    if (decodeCount_ == 0 && !picture_.isEmpty()) {
        // Counted before the file is opened, so a failing picture is not tried again at every
        // repaint.
        ++decodeCount_;
        QFile file(picture_);
        if (file.open(QIODevice::ReadOnly))
            image_ = DecodePicture(file.readAll(), picture_);
    }
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    clicks_.press(event);
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (clicks_.release(event, rect()))
        emit Click();
}

// Qt sends this in place of the second press. The base class would forward it to mousePressEvent,
// and so to clicks_; accepting it here prevents that.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
