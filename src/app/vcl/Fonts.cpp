/*
 * Loads the font files and maps stored face names to the faces that replace them, then adapts
 * single fonts. Both steps read kFontSubstitutes, so a face gets its replacement and its metrics
 * from the same entry.
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace vcl {

namespace {

// Fixed paths of Debian's packages: no directory is scanned at start-up.
constexpr const char* kFaceFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/croscore/Arimo-Regular.ttf",
    "/usr/share/fonts/truetype/croscore/Arimo-Bold.ttf",
    "/usr/share/fonts/opentype/jura/Jura-Bold.otf",
};

bool registerOnce() {
    bool allLoaded = true;
    for (const char* file : kFaceFiles) {
        // A negative id means failure; the loop goes on, so one absent file does not cost the
        // other faces.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
            qWarning("quorvel: font file %s could not be loaded", file);
            allLoaded = false;
        }
    }
    for (const FontSubstitute& s : kFontSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.storedFace), QString::fromLatin1(s.face));
    return allLoaded;
}

} // namespace

bool RegisterFontSubstitutes() {
    // The static runs the loading once; later calls return the first result and do not retry.
    static const bool loaded = registerOnce();
    return loaded;
}

QFont PrepareStoredFont(QFont font) {
    for (const FontSubstitute& s : kFontSubstitutes) {
        if (font.family() == QLatin1String(s.storedFace)) {
            font.setHintingPreference(s.hinting);
            font.setStretch(s.stretch);
            font.setCapitalization(s.capitalization);
            return font;
        }
    }
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace vcl
