// Writers of 16-colour pictures: a 4-bit BMP file and a 4-bit ICO file of several sizes.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The standard 16-colour palette, in its usual order (black, maroon, green, ... white).
QList<QRgb> StandardPalette();

// The image mapped to the standard palette, as an 8-bit indexed image of 16 colours.
QImage ToStandardPalette(const QImage& image);

// Each writes `images` (already in the standard palette) and returns false on an I/O error.
bool WriteBmp4(const QImage& image, const QString& path);
bool WriteIco4(const QList<QImage>& images, const QString& path);
