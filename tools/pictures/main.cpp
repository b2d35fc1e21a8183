// quorvel_picture_generator ASSETS_DIR [--preview DIR]
// Writes the five JPEG pictures (each also as NAME@2x.jpg, drawn at twice the size),
// quorvel.ico, exit.ico, exit@1.5x.png and exit@2x.png (48 and 64 pixels) and the hicolor PNGs
// into ASSETS_DIR;
// with --preview also PNG copies of everything (icons enlarged 8 times) for looking at.
#include "cards.h"
#include "icons.h"
#include "writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <functional>

namespace {

// Both folders are fixed. If Arimo-Regular or Jura-Bold cannot be loaded from them, the program
// stops before it writes anything.
const char* const kCroscore = "/usr/share/fonts/truetype/croscore";
const char* const kJura = "/usr/share/fonts/opentype/jura";

// Returns the family name the file registers, or an empty string on failure: the id is then -1,
// which has no families. Qt needs the application object to exist before this is called.
QString LoadFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// Creates missing folders first. A short write counts as a failure just as a failed open does.
bool Save(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "quorvel_picture_generator: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool SavePng(const QString& path, const QImage& image) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The format is named outright, so it does not depend on the file's extension.
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "quorvel_picture_generator: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Exit status 2 means wrong arguments, 1 a missing font or at least one failed write, and 0
// success.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2 && !(arguments.size() == 4 && arguments[2] == "--preview")) {
        std::fprintf(stderr, "usage: quorvel_picture_generator ASSETS_DIR [--preview DIR]\n");
        return 2;
    }
    const QDir assets(arguments[1]);
    // An empty string means no preview, and the checks below rely on that.
    const QString preview = arguments.size() == 4 ? arguments[3] : QString();

    Faces faces;
    faces.sans = LoadFont(QString(kCroscore) + "/Arimo-Regular.ttf");
    // The name is not needed again: the bold file joins the same family, so a bold font of that
    // family can use its real weight.
    LoadFont(QString(kCroscore) + "/Arimo-Bold.ttf");
    if (faces.sans.isEmpty()) {
        std::fprintf(stderr, "quorvel_picture_generator: Arimo not found in %s\n", kCroscore);
        return 1;
    }
    // The wide display face of the formulas: Jura Bold (Debian's fonts-jura), widened.
    faces.display = LoadFont(QString(kJura) + "/Jura-Bold.otf");
    // In percent of the normal width, so 115 widens the letters by 15 percent.
    faces.displayStretch = 115;
    if (faces.display.isEmpty()) {
        std::fprintf(stderr, "quorvel_picture_generator: Jura not found in %s\n", kJura);
        return 1;
    }

    struct Picture {
        const char* name;
        std::function<QImage(const Faces&, int)> draw;
    };
    const Picture pictures[] = {
        {"cover", DrawCover},
        {"area_formulas", DrawAreaCard},
        {"graphs_quadrants", DrawGraphsCard},
        {"discriminant_formulas", DrawDiscriminantCard},
        {"geometry_formulas", DrawGeometryCard},
    };
    // A failed write does not stop the run. `&=` evaluates its right side even when `ok` is
    // already false, so the remaining files are still tried.
    bool ok = true;
    // Each at 1x and, for screens of device pixel ratio 2, drawn again at twice the size.
    for (const Picture& picture : pictures) {
        for (const int scale : {1, 2}) {
            const QString name = QString(picture.name) + (scale == 1 ? "" : "@2x");
            // The small picture is encoded with the standard tables and the double one with the
            // optimised tables.
            const QByteArray jpeg =
                EncodeJpeg(picture.draw(faces, scale),
                           scale == 1 ? JpegTables::Standard : JpegTables::Optimised);
            ok &= Save(assets.filePath(name + ".jpg"), jpeg);
            if (!preview.isEmpty()) {
                // Decoded from the JPEG bytes rather than taken from the drawing, so the preview
                // shows what the compression did.
                ok &= SavePng(preview + "/" + name + ".png", QImage::fromData(jpeg, "JPEG"));
            }
        }
    }

    // Kept for reuse: the same images go into the .ico files, the small PNGs and the previews.
    const std::vector<IconImage> program = ProgramIconImages();
    const std::vector<IconImage> exit = ExitIconImages();
    ok &= Save(assets.filePath("quorvel.ico"), EncodeIco(program));
    ok &= Save(assets.filePath("exit.ico"), EncodeIco(exit));
    // The exit icon beside exit.ico's 32 x 32, for device pixel ratios 1.5 and 2.
    for (const auto& [size, suffix] : {std::pair{48, "@1.5x"}, std::pair{64, "@2x"}}) {
        const QImage icon = DrawExitIcon(size);
        ok &= SavePng(assets.filePath(QString("exit%1.png").arg(suffix)), icon);
        if (!preview.isEmpty()) {
            // scaled() does not smooth by default, so each pixel becomes a plain 8 x 8 block.
            ok &= SavePng(QString("%1/exit%2_x8.png").arg(preview, suffix),
                          icon.scaled(icon.size() * 8));
        }
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Sizes 16 and 32 come from the 8 bit images of the .ico, so the PNGs match it pixel for
        // pixel; entry 1 is the 4 bit one and is passed over. Larger sizes are drawn afresh, with
        // smoothing.
        const QImage png = size == 16   ? FromIconImage(program[0])
                           : size == 32 ? FromIconImage(program[2])
                                        : DrawProgramIcon(size);
        // Both places are filled by the one argument, so 48 gives "48x48".
        const QString name = QString("%1x%1").arg(size);
        ok &= SavePng(assets.filePath("icons/hicolor/" + name + "/apps/quorvel.png"), png);
        if (!preview.isEmpty()) {
            ok &= SavePng(preview + "/quorvel_" + name + ".png", png);
        }
    }
    if (!preview.isEmpty()) {
        // The table holds pointers, so the image lists are not copied; both outlive it.
        const std::pair<const char*, const std::vector<IconImage>*> sets[] = {{"quorvel", &program},
                                                                              {"exit", &exit}};
        for (const auto& [name, images] : sets) {
            for (std::size_t i = 0; i < images->size(); ++i) {
                const IconImage& icon = (*images)[i];
                QImage big = FromIconImage(icon).scaled(icon.width * 8, icon.height * 8);
                // The first program image gives quorvel_ico0_16x16_8bit.png: `i` is its position
                // in the list, and the width serves for both sides because the icons are square.
                ok &= SavePng(QString("%1/%2_ico%3_%4x%4_%5bit.png")
                                  .arg(preview, name)
                                  .arg(i)
                                  .arg(icon.width)
                                  .arg(icon.bitCount),
                              big);
            }
        }
    }
    return ok ? 0 : 1;
}
