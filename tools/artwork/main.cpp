// Draws the program's artwork into res/: the title picture (bitmap 140) and its drawing
// for twice the pixel density, icon 128 and the icon theme's larger and scalable pictures
// of the same X (the 32 and 64 pixel ones are also icon 128's images at twice the density).
// Usage: velquor-artwork RES_DIR
#include "IndexedImageWriter.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPolygon>

#include <cstdio>

namespace {

// Palette entries used by name.
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kWhite(0xFF, 0xFF, 0xFF);

QFont ArtFont(int pixelSize, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    // Sixteen colours leave no room for smoothed edges.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// 500 × 280: a teal band, the title on white, a teal band with the notice line and a
// yellow band with the prompt. At scale 2 the same picture drawn for a device pixel
// ratio of 2: 1000 × 560 pixels, the letters drawn at twice the size, not enlarged.
QImage DrawTitle(int scale)
{
    QImage image(500 * scale, 280 * scale, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    p.fillRect(0, 0, 500, 34, kTeal);
    p.fillRect(0, 34, 500, 4, kNavy);
    p.fillRect(0, 194, 500, 4, kNavy);
    p.fillRect(0, 198, 500, 38, kTeal);
    p.fillRect(0, 236, 500, 44, kYellow);

    p.setPen(kGreen);
    p.setFont(ArtFont(96, true, true));
    p.drawText(QRect(0, 38, 500, 112), Qt::AlignCenter, QStringLiteral("Velquor"));

    p.setPen(kBlue);
    p.setFont(ArtFont(28, true, false));
    p.drawText(QRect(60, 148, 250, 40), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("for Windows95"));
    p.setPen(kNavy);
    p.setFont(ArtFont(28, true, true));
    p.drawText(QRect(330, 148, 120, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ver2.0"));

    // Hinted at this size, IPAPGothic's "l" advances a pixel or two too far and leaves a
    // gap after it; unhinted outlines keep the notice line evenly spaced.
    p.setPen(kYellow);
    QFont notice = ArtFont(16, false, false);
    notice.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(notice);
    p.drawText(QRect(0, 198, 500, 38), Qt::AlignCenter,
               QStringLiteral("(C) 2026 Velquor developers  -  free software, MIT License"));

    p.setPen(kBlue);
    p.setFont(ArtFont(28, true, false));
    p.drawText(QRect(0, 236, 500, 44), Qt::AlignCenter, QStringLiteral("Press Return Key!!"));
    p.end();
    return ToStandardPalette(image);
}

// The two bars of the X as polygons in pixel coordinates of a size × size icon: corner to
// corner with a margin of size/8 and a width of about 3/16 of the size.
QList<QPolygon> IconBars(int size)
{
    const int m = size / 8;                 // margin from the edges
    const int half = size * 3 / 32 + 1;     // half the stroke width along an edge
    const int e = size - 1 - m;
    return {QPolygon({QPoint(m, m + half), QPoint(m + half, m), QPoint(e, e - half),
                      QPoint(e - half, e)}),
            QPolygon({QPoint(e - half, m), QPoint(e, m + half), QPoint(m + half, e),
                      QPoint(m, e - half)})};
}

// A wide red X on a bright green field, fully opaque.
QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kLime);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    for (const QPolygon& bar : IconBars(size))
        p.drawPolygon(bar);
    p.end();
    return ToStandardPalette(image);
}

// The same X as an SVG document on a 256-unit grid. A filled pixel's centre lies inside
// the polygon, so the outline runs through the pixel centres: half a unit further on.
QByteArray DrawScalableIcon()
{
    constexpr int kSize = 256;
    QByteArray svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <rect width=\"256\" height=\"256\" fill=\"#00ff00\"/>\n";
    for (const QPolygon& bar : IconBars(kSize)) {
        svg += "  <polygon fill=\"#ff0000\" points=\"";
        for (int i = 0; i < bar.size(); ++i) {
            svg += (i ? " " : "") + QByteArray::number(bar[i].x() + 0.5) + ',' +
                   QByteArray::number(bar[i].y() + 0.5);
        }
        svg += "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(data) == data.size() && file.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velquor-artwork RES_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QImage icon32 = DrawIcon(32);
    const QImage icon16 = DrawIcon(16);
    bool ok = WriteBmp4(DrawTitle(1), dir + "/title.bmp") &&
              DrawTitle(2).save(dir + "/title@2x.png") &&
              WriteIco4({icon32, icon16}, dir + "/velquor.ico") &&
              WriteFile(dir + "/velquor.svg", DrawScalableIcon());
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = ok && DrawIcon(size).save(dir + QString("/velquor-%1.png").arg(size));
    if (!ok) {
        std::fprintf(stderr, "velquor-artwork: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
