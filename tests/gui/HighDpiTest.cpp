// The pictures at twice the pixel density (run with QT_SCALE_FACTOR=2): the title picture
// and icon 128 are shown from their drawings for that density, not enlarged from the
// pictures for one, and those drawings are the 1× pictures drawn finer.
#include "window/CEquationDlg.h"
#include "window/CTitleDlg.h"
#include "window/CVersionDlg.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// The pixels alone, to compare with a picture file.
QImage Rgb(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

// The one label of a dialog that shows a picture.
const QLabel* Picture(const QDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            return label;
    return nullptr;
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(qApp->devicePixelRatio() == 2.0, "run with QT_SCALE_FACTOR=2");
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("size");      // device-independent pixels
        QTest::addColumn<QString>("drawing");  // the picture shown at twice the density
        QTest::newRow("title picture") << "title" << QSize(500, 280) << ":/res/title@2x.png";
        QTest::newRow("version dialog's icon") << "version" << QSize(32, 32) << ":/res/velquor-64.png";
    }

    // Each picture control holds the drawing for twice the density, with that ratio, so
    // that it covers the same place as at one.
    void pictures()
    {
        QFETCH(QString, dialog);
        QFETCH(QSize, size);
        QFETCH(QString, drawing);
        std::unique_ptr<QDialog> window;
        if (dialog == "title")
            window = std::make_unique<CTitleDlg>();
        else
            window = std::make_unique<CVersionDlg>();
        const QLabel* picture = Picture(*window);
        QVERIFY(picture);
        const QPixmap shown = picture->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.deviceIndependentSize().toSize(), size);
        QCOMPARE(Rgb(shown.toImage()), Rgb(QImage(drawing)));
    }

    void windowIcon_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("drawing");
        QTest::newRow("16") << 16 << ":/res/velquor-32.png";
        QTest::newRow("32") << 32 << ":/res/velquor-64.png";
    }

    // The window's icon at each of its sizes comes from the X drawn at twice that size.
    void windowIcon()
    {
        QFETCH(int, size);
        QFETCH(QString, drawing);
        CEquationDlg window;
        const QPixmap pixmap = window.windowIcon().pixmap(QSize(size, size));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QCOMPARE(pixmap.size(), QSize(size, size) * 2);
        QCOMPARE(Rgb(pixmap.toImage()), Rgb(QImage(drawing)));
    }

    // The title picture for twice the density is the same picture drawn again: the same
    // 16 colours, the same bands and letters in the same places, but finer than the 1×
    // picture with each pixel doubled.
    void titleDrawing()
    {
        const QImage fine(":/res/title@2x.png");
        const QImage coarse(":/res/title.bmp");
        QCOMPARE(fine.size(), QSize(1000, 560));
        QCOMPARE(fine.format(), QImage::Format_Indexed8);
        QCOMPARE(fine.colorTable(), coarse.colorTable());
        const QImage doubled = Rgb(coarse.scaled(1000, 560, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        const QImage drawn = Rgb(fine);
        qint64 same = 0;
        for (int y = 0; y < 560; ++y)
            for (int x = 0; x < 1000; ++x)
                same += drawn.pixel(x, y) == doubled.pixel(x, y);
        const double share = double(same) / (1000 * 560);
        QVERIFY2(share > 0.9 && share < 0.999, qPrintable(QString("%1 of the pixels as doubled").arg(share)));
    }
};

QTEST_MAIN(HighDpiTest)
#include "HighDpiTest.moc"
