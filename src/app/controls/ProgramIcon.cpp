#include "ProgramIcon.h"

#include "TImage.h"

namespace vcl {

QIcon ProgramIcon() {
    const QList<TImage::Variant> variants = TImage::Variants(QStringLiteral(":/icons/quorvel.ico"));
    QIcon icon(variants.front().path);
    for (qsizetype i = 1; i < variants.size(); ++i)
        icon.addFile(variants[i].path);
    return icon;
}

} // namespace vcl
