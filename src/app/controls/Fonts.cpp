#include "Fonts.h"

#include "platform/Platform.h"

#include <QFontDatabase>
#include <QStringList>

namespace vcl {

namespace {

// Fixed paths of Debian's packages: no directory is scanned at start-up. Fontconfig lists
// them already where the packages are installed; the files are opened only where it does not.
struct FaceFile {
    const char* family;
    const char* style;
    const char* path;
};
constexpr FaceFile kFaceFiles[] = {
    {"DejaVu Sans", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Arimo", "Regular", "/usr/share/fonts/truetype/croscore/Arimo-Regular.ttf"},
    {"Arimo", "Bold", "/usr/share/fonts/truetype/croscore/Arimo-Bold.ttf"},
    {"Jura", "Bold", "/usr/share/fonts/opentype/jura/Jura-Bold.otf"},
};

bool registerOnce() {
    bool allLoaded = true;
    for (const FaceFile& face : kFaceFiles) {
        const QString family = QString::fromLatin1(face.family);
        if (QFontDatabase::styles(family).contains(QLatin1String(face.style)))
            continue;
        const QString file = platform::FaceFile(face.path);
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qWarning("quorvel: font file %s could not be loaded", qUtf8Printable(file));
            allLoaded = false;
        }
    }
    for (const FontSubstitute& s : kFontSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.storedFace), QString::fromLatin1(s.face));
    return allLoaded;
}

} // namespace

bool RegisterFontSubstitutes() {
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

} // namespace vcl
