#include "ProgramIcon.h"

#include "TImage.h"
#include "pictures/icon_decoder.h"

#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vcl {

QIcon ProgramIcon() {
    const QList<TImage::Variant> variants = TImage::Variants(QStringLiteral(":/icons/quorvel.ico"));
    const QByteArray ico = TImage::ReadPicture(variants.front().path);
    const std::vector<quorvel::IconImage> images =
        quorvel::DecodeIco({reinterpret_cast<const std::uint8_t*>(ico.constData()),
                            static_cast<std::size_t>(ico.size())});
    QIcon icon;
    // Of the images of one size, the one of most colours, as Qt's reader of icon files keeps.
    for (const quorvel::IconImage& image : images) {
        const bool deeper =
            std::any_of(images.begin(), images.end(), [&](const quorvel::IconImage& other) {
                return other.width == image.width && other.height == image.height &&
                       other.bitCount > image.bitCount;
            });
        if (!deeper)
            icon.addPixmap(QPixmap::fromImage(TImage::ToImage(image)));
    }
    // The larger images carry the ratios Qt gives such files: 2 for an "@2x" name, none for
    // "@1.5x" (it reads whole ratios only), so that the window gets the images it always had.
    for (qsizetype i = 1; i < variants.size(); ++i) {
        QImage image =
            TImage::DecodePicture(TImage::ReadPicture(variants[i].path), variants[i].path);
        const qreal ratio = variants[i].ratio;
        image.setDevicePixelRatio(ratio == std::floor(ratio) ? ratio : 1.0);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace vcl
