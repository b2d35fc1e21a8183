// Decoding each of the program's pictures, the 1x ones and their @2x drawings: our libjpeg
// path (TImage::DecodePicture, which decodes with quorvel::DecodeJpeg into a
// QImage::Format_RGB32) against QImage::fromData, Qt's own JPEG plugin, on the same bytes from
// the program's resources. And the icons, every image of each file: quorvel::DecodeIco and
// DecodePng, which the program uses, on the bytes, against QImageReader, Qt's image plugins,
// on the resource file.
// Run: build/default/bench/bench_pictures
#include "controls/TImage.h"
#include "pictures/icon_decoder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <span>

namespace {

constexpr const char* kPictures[] = {
    ":/pictures/cover.jpg",
    ":/pictures/discriminant_formulas.jpg",
    ":/pictures/geometry_formulas.jpg",
    ":/pictures/area_formulas.jpg",
    ":/pictures/graphs_quadrants.jpg",
    ":/pictures/cover@2x.jpg",
    ":/pictures/discriminant_formulas@2x.jpg",
    ":/pictures/geometry_formulas@2x.jpg",
    ":/pictures/area_formulas@2x.jpg",
    ":/pictures/graphs_quadrants@2x.jpg",
};

QByteArray pictureBytes(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Both decoders must give a picture of the same size, or the pair measures nothing.
bool checkPicture(benchmark::State& state, const QImage& image, const QImage& reference) {
    if (image.isNull() || image.size() != reference.size()) {
        state.SkipWithError("the picture did not decode");
        return false;
    }
    return true;
}

void BM_DecodeJpeg(benchmark::State& state, const char* path) {
    const QByteArray bytes = pictureBytes(path);
    const QString name = QString::fromLatin1(path);
    const QImage reference = QImage::fromData(bytes, "JPEG");
    if (!checkPicture(state, vcl::TImage::DecodePicture(bytes, name), reference))
        return;
    for (auto _ : state) {
        QImage image = vcl::TImage::DecodePicture(bytes, name);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_QImageFromData(benchmark::State& state, const char* path) {
    const QByteArray bytes = pictureBytes(path);
    const QImage reference = QImage::fromData(bytes, "JPEG");
    if (!checkPicture(state, reference,
                      vcl::TImage::DecodePicture(bytes, QString::fromLatin1(path))))
        return;
    for (auto _ : state) {
        QImage image = QImage::fromData(bytes);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

constexpr const char* kIcons[] = {
    ":/icons/quorvel.ico", ":/icons/quorvel@1.5x.png", ":/icons/quorvel@2x.png",
    ":/icons/exit.ico",    ":/icons/exit@1.5x.png",    ":/icons/exit@2x.png",
};

std::span<const std::uint8_t> byteSpan(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Every image of the file, as the program decodes it: the pixel count of all of them.
std::size_t decodeIcon(const QByteArray& bytes, bool ico) {
    std::size_t pixels = 0;
    if (ico) {
        for (const quorvel::IconImage& image : quorvel::DecodeIco(byteSpan(bytes)))
            pixels += image.pixels.size();
    } else if (const auto image = quorvel::DecodePng(byteSpan(bytes))) {
        pixels = image->pixels.size();
    }
    return pixels;
}

std::size_t readIconByQt(const char* path) {
    QImageReader reader(QString::fromLatin1(path));
    std::size_t pixels = 0;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i) && i > 0)
            break;
        const QImage image = reader.read();
        pixels +=
            static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    }
    return pixels;
}

void BM_DecodeIcon(benchmark::State& state, const char* path) {
    const QByteArray bytes = pictureBytes(path);
    const bool ico = QByteArray(path).endsWith(".ico");
    if (decodeIcon(bytes, ico) == 0 || decodeIcon(bytes, ico) != readIconByQt(path)) {
        state.SkipWithError("the icon did not decode to Qt's images");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeIcon(bytes, ico));
}

void BM_QImageReaderIcon(benchmark::State& state, const char* path) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readIconByQt(path));
}

} // namespace

int main(int argc, char** argv) {
    // Qt finds its image plugins through the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const char* path : kPictures) {
        const QString name = QString::fromLatin1(path).section(QLatin1Char('/'), -1);
        benchmark::RegisterBenchmark(("BM_DecodeJpeg/" + name).toStdString().c_str(), BM_DecodeJpeg,
                                     path);
        benchmark::RegisterBenchmark(("BM_QImageFromData/" + name).toStdString().c_str(),
                                     BM_QImageFromData, path);
    }
    for (const char* path : kIcons) {
        const QString name = QString::fromLatin1(path).section(QLatin1Char('/'), -1);
        benchmark::RegisterBenchmark(("BM_DecodeIcon/" + name).toStdString().c_str(), BM_DecodeIcon,
                                     path);
        benchmark::RegisterBenchmark(("BM_QImageReaderIcon/" + name).toStdString().c_str(),
                                     BM_QImageReaderIcon, path);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
