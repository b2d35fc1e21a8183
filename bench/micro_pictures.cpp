// Decoding each of the program's pictures, the 1x ones and their @2x drawings: our libjpeg
// path (TImage::DecodePicture, which decodes with quorvel::DecodeJpeg into a
// QImage::Format_RGB32) against QImage::fromData, Qt's own JPEG plugin, on the same bytes from
// the program's resources.
// Run: build/default/bench/bench_pictures
#include "controls/TImage.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
