// The fonts the program brings: registered from its folder, with stand-ins for the
// symbols they lack; no folder, no fonts.
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>

#include "window/BundledFonts.h"

class BundledFontsTest : public QObject {
    Q_OBJECT

private slots:
    void registersTheFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Debian's copy of the font the Windows package brings.
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"), dir.filePath("ipagp.ttf")));
        QVERIFY(QFile(dir.filePath("notes.txt")).open(QIODevice::WriteOnly));
        const QStringList families = InstallBundledFonts(dir.path());
        QCOMPARE(families, QStringList{QStringLiteral("IPAPGothic")});
        // (Qt keeps the names in lower case.)
        QVERIFY(QFont::substitutes(QStringLiteral("IPAPGothic")).contains(QStringLiteral("segoe ui symbol"), Qt::CaseInsensitive));
    }

    void noFolderNoFonts()
    {
        QCOMPARE(InstallBundledFonts(QStringLiteral("/nonexistent/fonts")), QStringList());
        QTemporaryDir empty;
        QCOMPARE(InstallBundledFonts(empty.path()), QStringList());
    }
};

QTEST_MAIN(BundledFontsTest)
#include "BundledFontsTest.moc"
