/*
 * Replaces the font faces a stored form names with substitute faces and checks which face really
 * draws them. Registration comes first and runs once: it loads missing font files and then enters
 * the name substitutions in Qt. PrepareStoredFont rewrites a single font from the substitute
 * table, and FaceFileProblem compares what Qt resolves for such a font with its row in the face
 * file table. Both tables are keyed by stored face name, so FaceFileProblem needs the font before
 * it has been prepared.
 */
#include "Fonts.h"

#include "platform/Platform.h"

#include <QFontDatabase>
#include <QRawFont>

namespace vcl {

namespace {

const FaceFile* faceFileOf(const QFont& storedFont) {
    for (const FaceFile& face : kFaceFiles) {
        if (storedFont.family() == QLatin1String(face.storedFace) && storedFont.bold() == face.bold)
            return &face;
    }
    return nullptr;
}

// Fixed paths of Debian's packages: no directory is scanned at start-up. Fontconfig lists
// them already where the packages are installed; the files are opened only where it does not.
bool registerOnce() {
    bool allLoaded = true;
    for (const FaceFile& face : kFaceFiles) {
        const QString family = QString::fromLatin1(face.family);
        // Tested by style, since a family can be installed without the one wanted: DejaVu Sans
        // without its Condensed width still needs the file.
        if (QFontDatabase::styles(family).contains(QLatin1String(face.style)))
            continue;
        const QString file = platform::FaceFile(face.path);
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qWarning("quorvel: font file %s could not be loaded: install %s", qUtf8Printable(file),
                     face.package);
            // The loop goes on, so one missing file does not keep the other faces from loading.
            allLoaded = false;
        }
    }
    for (const FontSubstitute& s : kFontSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.storedFace), QString::fromLatin1(s.face));
    return allLoaded;
}

} // namespace

bool RegisterFontSubstitutes() {
    // The static keeps the first result, so a failed load is not tried again in this process.
    static const bool loaded = registerOnce();
    return loaded;
}

QFont PrepareStoredFont(QFont font) {
    for (const FontSubstitute& s : kFontSubstitutes) {
        if (font.family() == QLatin1String(s.storedFace)) {
            font.setFamily(QString::fromLatin1(s.face));
            font.setHintingPreference(s.hinting);
            font.setStretch(s.stretch);
            font.setCapitalization(s.capitalization);
            return font;
        }
    }
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QString FaceFileProblem(const QFont& storedFont) {
    const FaceFile* face = faceFileOf(storedFont);
    if (!face)
        return {};
    const QRawFont drawn = QRawFont::fromFont(PrepareStoredFont(storedFont));
    if (drawn.familyName() == QLatin1String(face->family) &&
        drawn.styleName() == QLatin1String(face->style))
        return {};
    return QStringLiteral("%1%2 is drawn by %3 %4, not %5 %6 (%7): install %8")
        .arg(storedFont.family(), storedFont.bold() ? QStringLiteral(" bold") : QString(),
             drawn.familyName(), drawn.styleName(), QLatin1String(face->family),
             QLatin1String(face->style), QLatin1String(face->path), QLatin1String(face->package));
}

} // namespace vcl
