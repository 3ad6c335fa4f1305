// 4-bit BMP and ICO files, written byte by byte: Qt's own writers have no 4-bit form.
#include "IndexedImageWriter.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <limits>

namespace {

// Builds 16-colour BMP and ICO files in memory and writes each in one call. ToStandardPalette
// turns a picture into palette indices, and Dib4 turns those into a header, palette and packed
// pixels. The two writers differ in what they put around that block: a file header, or a directory
// and a mask for each image. Matching and writing share StandardPalette, so an index means the
// same colour in both.
void Put16(QByteArray& out, std::uint16_t v)
{
    out.append(char(v & 0xFF)).append(char(v >> 8));
}

void Put32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

int RowBytes(int width, int bitsPerPixel)
{
    // Rows are padded to whole 32-bit units: 500 pixels of 4 bits are 2000 bits, which round up to
    // 63 units or 252 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// BITMAPINFOHEADER, the palette and the 4-bit pixels from the bottom row up.
QByteArray Dib4(const QImage& image, int headerHeight)
{
    QByteArray out;
    const int rowBytes = RowBytes(image.width(), 4);
    Put32(out, 40);
    Put32(out, std::uint32_t(image.width()));
    // Passed separately because an icon states twice its real height, while the pixel loop uses
    // the image's own.
    Put32(out, std::uint32_t(headerHeight));
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);  // no compression
    Put32(out, std::uint32_t(rowBytes * image.height()));
    Put32(out, 3780);  // 96 dots per inch
    Put32(out, 3780);
    Put32(out, 16);
    Put32(out, 0);
    for (QRgb c : StandardPalette())
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    for (int y = image.height() - 1; y >= 0; --y) {
        // Starting from zeros fills the padding and lets the two halves of a byte be combined with
        // OR.
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const int index = image.pixelIndex(x, y) & 0x0F;
            // The left pixel takes the high half: indices 9 and 10 give 0x90, then 0x9A.
            row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    return out;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

QList<QRgb> StandardPalette()
{
    return {
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00),
        qRgb(0x80, 0x80, 0x00), qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80),
        qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0), qRgb(0x80, 0x80, 0x80),
        qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF),
        qRgb(0xFF, 0xFF, 0xFF),
    };
}

QImage ToStandardPalette(const QImage& image)
{
    const QList<QRgb> palette = StandardPalette();
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]);
                const int dg = qGreen(c) - qGreen(palette[i]);
                const int db = qBlue(c) - qBlue(palette[i]);
                const int distance = dr * dr + dg * dg + db * db;
                // The strict test gives ties to the lower index: grey 0xA0 is equally far (3072)
                // from entries 7 and 8 and becomes 7. The largest possible distance, 3 · 255²,
                // fits easily in an int.
                if (distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            indexed.setPixel(x, y, uint(best));
        }
    }
    return indexed;
}

bool WriteBmp4(const QImage& image, const QString& path)
{
    const QByteArray dib = Dib4(image, image.height());
    QByteArray out("BM");
    // The whole file's size, with 14 bytes for this header.
    Put32(out, std::uint32_t(14 + dib.size()));
    Put32(out, 0);
    Put32(out, 14 + 40 + 16 * 4);  // offset of the pixels
    out.append(dib);
    return WriteFile(path, out);
}

bool WriteIco4(const QList<QImage>& images, const QString& path)
{
    QList<QByteArray> entries;
    for (const QImage& image : images) {
        // The height counts the colour pixels and the transparency mask; the mask is
        // all zero, so every pixel is opaque.
        QByteArray entry = Dib4(image, 2 * image.height());
        // The mask has one bit per pixel and its own row padding: 16 pixels need 2 bytes but take
        // 4, so a 16 × 16 mask is 64 bytes.
        entry.append(QByteArray(RowBytes(image.width(), 1) * image.height(), '\0'));
        entries.append(entry);
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, std::uint16_t(images.size()));
    // Image data starts after the 6-byte header and 16 bytes per directory entry, at 38 for two
    // images.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // Each size has a single byte; 256 becomes 0, which the ICO format reads as 256.
        out.append(char(images[i].width())).append(char(images[i].height()));
        out.append(char(16)).append('\0');
        Put16(out, 1);
        Put16(out, 4);
        Put32(out, std::uint32_t(entries[i].size()));
        Put32(out, offset);
        // A 32 × 32 entry takes 40 + 64 + 512 + 128 = 744 bytes, so after a first offset of 38 the
        // next is 782.
        offset += std::uint32_t(entries[i].size());
    }
    // Must follow the directory's order, as the offsets were summed that way.
    for (const QByteArray& entry : entries)
        out.append(entry);
    return WriteFile(path, out);
}
