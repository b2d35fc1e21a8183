/*
 * Shows a picture from a resource or file, choosing among variants drawn for different screen
 * ratios, and turns mouse presses and releases into a Click signal. Setting a picture only stores
 * its path and clears the caches; the first paint looks up the variants, decodes the best one and,
 * if its ratio differs from the screen's, resamples it. Later paints reuse that image until the
 * ratio or the path changes. The static functions read, decode and convert pictures without
 * touching a widget's state.
 */
#include "TImage.h"

#include "pictures/icon_decoder.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/smooth_reduce.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

namespace vcl {

namespace {

// The span borrows the array's memory, so the array must outlive each use of it.
std::span<const std::uint8_t> ByteSpan(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Decoded to the screen's own 32-bit pixels, so that painting copies rows.
QImage decodeJpeg(const QByteArray& bytes) {
    QImage image;
    // Hands the decoder the QImage's own memory once the size is known, so the pixels need no
    // second copy; bytesPerLine reports Qt's row stride.
    const auto allocate = [&image](int width, int height,
                                   std::size_t& bytesPerLine) -> std::uint8_t* {
        image = QImage(width, height, QImage::Format_RGB32);
        if (image.isNull())
            return nullptr;
        bytesPerLine = static_cast<std::size_t>(image.bytesPerLine());
        return image.bits();
    };
    // A failed decode returns a null image even if the buffer was already allocated, so a partly
    // filled picture is not shown.
    if (!quorvel::DecodeJpeg(ByteSpan(bytes), allocate, quorvel::PixelLayout::Xrgb32))
        return {};
    return image;
}

// The 32 x 32 image of 8 bits a pixel of an icon file.
QImage decodeIcon(const QByteArray& bytes) {
    for (const quorvel::IconImage& image : quorvel::DecodeIco(ByteSpan(bytes))) {
        if (image.width == 32 && image.height == 32 && image.bitCount == 8)
            return TImage::ToImage(image);
    }
    return {};
}

// What source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) gives, on this
// thread: Qt hands the reduction of a picture as large as the 2x cover to its thread pool.
QImage reduceSmoothly(const QImage& source, QSize size) {
    // Only RGB32 sources, which decodeJpeg produces, take this path; icons and PNGs arrive as
    // ARGB32 and go to Qt's scaling below. Buffer lengths and strides are passed in pixels, hence
    // the divisions by 4.
    if (source.format() == QImage::Format_RGB32) {
        QImage reduced(size, QImage::Format_RGB32);
        if (!reduced.isNull() &&
            quorvel::ReduceXrgb32({reinterpret_cast<const std::uint32_t*>(source.constBits()),
                                   static_cast<std::size_t>(source.sizeInBytes()) / 4},
                                  source.width(), source.height(),
                                  static_cast<std::size_t>(source.bytesPerLine()) / 4,
                                  {reinterpret_cast<std::uint32_t*>(reduced.bits()),
                                   static_cast<std::size_t>(reduced.sizeInBytes()) / 4},
                                  size.width(), size.height(),
                                  static_cast<std::size_t>(reduced.bytesPerLine()) / 4))
            return reduced;
    }
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// An uncompressed resource is wrapped without a copy, so the returned array is valid only while
// the resource stays registered. Other paths are read into memory the array owns, and a file that
// cannot be opened gives an empty array.
QByteArray TImage::ReadPicture(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Mouse events left unaccepted here stop at this widget instead of passing to its parent.
    setAttribute(Qt::WA_NoMousePropagation);
}

void TImage::setPicture(const QString& path) {
    if (path == picture_)
        return;
    picture_ = path;
    variants_.clear();
    image_ = QImage();
    // No screen has ratio 0, so the next paint is certain to call pictureFor.
    shownRatio_ = 0;
    decodeCount_ = 0;
    update();
}

// The name's suffix alone picks the decoder, and anything other than .ico or .png is taken as
// JPEG. A failed decode gives a null image.
QImage TImage::DecodePicture(const QByteArray& bytes, const QString& name) {
    if (name.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive))
        return decodeIcon(bytes);
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        // A build without libpng reads PNG with Qt's built-in reader (no plugin either).
        if constexpr (!quorvel::kDecodesPng)
            return QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
        const std::optional<quorvel::IconImage> image = quorvel::DecodePng(ByteSpan(bytes));
        return image ? ToImage(*image) : QImage();
    }
    return decodeJpeg(bytes);
}

QImage TImage::ToImage(const quorvel::IconImage& image) {
    QImage result(image.width, image.height, QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const auto rowBytes = static_cast<std::size_t>(image.width) * sizeof(std::uint32_t);
    // Copied row by row because the source rows are packed at exactly width pixels, while the
    // target's rows are found through scanLine.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(result.scanLine(y),
                    image.pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                    rowBytes);
    return result;
}

QList<TImage::Variant> TImage::Variants(const QString& path) {
    QList<Variant> found{{1.0, path}};
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a directory: ":/a.b/cover" has its dot at 3 and its
    // slash at 5, so only the path itself is returned.
    if (path.isEmpty() || dot <= path.lastIndexOf(QLatin1Char('/')))
        return found;
    const QString stem = path.left(dot);
    const QString suffix = path.mid(dot);
    // An .ico holds no ratio of its own; its larger images are PNGs.
    const QString larger = suffix.compare(QLatin1String(".ico"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral(".png")
                               : suffix;
    // Ratios are appended in rising order after 1.0, which pictureFor relies on when it takes the
    // first one large enough.
    for (const auto& [ratio, name] : {std::pair{1.5, "@1.5x"}, std::pair{2.0, "@2x"}}) {
        const QString variant = stem + QLatin1String(name) + larger;
        if (QFile::exists(variant))
            found.append({ratio, variant});
    }
    return found;
}

QImage TImage::pictureFor(qreal ratio) {
    if (variants_.empty()) {
        for (const Variant& variant : Variants(picture_))
            variants_.push_back(Loaded{variant, false, QImage()});
    }
    // The variant for the smallest ratio at least `ratio`, else the largest; should it not
    // decode, the others, largest first.
    std::vector<Loaded*> order;
    // With variants 1, 1.5 and 2, a ratio of 1.25 gives the order 1.5, 2, 1; a ratio of 3 gives 2,
    // 1.5, 1. The list always holds the plain path, so order.front() exists.
    for (Loaded& loaded : variants_) {
        if (loaded.variant.ratio >= ratio || &loaded == &variants_.back()) {
            order.push_back(&loaded);
            break;
        }
    }
    for (auto it = variants_.rbegin(); it != variants_.rend(); ++it) {
        if (&*it != order.front())
            order.push_back(&*it);
    }
    for (Loaded* candidate : order) {
        if (!candidate->tried) {
            // Set before decoding, so a variant that fails stays marked with its null image and is
            // not decoded again until the picture changes.
            candidate->tried = true;
            ++decodeCount_;
            candidate->image =
                DecodePicture(ReadPicture(candidate->variant.path), candidate->variant.path);
            candidate->image.setDevicePixelRatio(candidate->variant.ratio);
        }
        // This copy shares the pixels, which keeps them alive when the cached image is cleared
        // below.
        const QImage source = candidate->image;
        if (source.isNull())
            continue;
        if (qFuzzyCompare(candidate->variant.ratio, ratio))
            return source;
        // Drawn for another ratio: resampled once to the screen's pixels, so that painting
        // copies it 1:1 like the others. Only the result is kept.
        candidate->image = QImage();
        // With its image dropped, the variant must count as untried, or a later ratio would find
        // it null and skip it.
        candidate->tried = false;
        // An 800 x 600 variant of ratio 2 measures 400 x 300 independent of the device; on a
        // screen of ratio 1.5 it is reduced to 600 x 450.
        QImage fitted = reduceSmoothly(source, (source.deviceIndependentSize() * ratio).toSize());
        fitted.setDevicePixelRatio(ratio);
        return fitted;
    }
    return {};
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    if (ratio != shownRatio_) {
        image_ = pictureFor(ratio);
        // Stored even when the image is null, so a picture that cannot be decoded is not tried
        // again on each paint.
        shownRatio_ = ratio;
    }
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    clicks_.press(event);
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The signal comes last, so neither the event nor the widget is used after its handlers have
    // run.
    if (clicks_.release(event, rect()))
        emit Click();
}

// QWidget's own handler would call mousePressEvent; this one keeps the second press of a double
// click out of clicks_.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace vcl
