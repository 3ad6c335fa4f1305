// Registers the fonts beside the program.
#include "window/BundledFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

QStringList InstallBundledFonts(const QString& folder)
{
    QStringList families;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    // IPA P Gothic has no "≤" (U+2264), which the tooltips' bounds use: characters a family
    // lacks are taken from its substitutes, fonts of that kind that Windows has.
    for (const QString& family : families) {
        QFont::insertSubstitutions(family, {QStringLiteral("Segoe UI Symbol"), QStringLiteral("Meiryo UI"),
                                            QStringLiteral("MS UI Gothic"), QStringLiteral("Tahoma")});
    }
    return families;
}
