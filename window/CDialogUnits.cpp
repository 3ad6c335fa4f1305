// Conversion of dialog units to pixels from the dialog font's metrics.
#include "window/CDialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace {

// a·b/c rounded to the nearest integer, halves away from zero, for a, b ≥ 0 and c > 0.
int MulDiv(int a, int b, int c)
{
    return static_cast<int>((2LL * a * b + c) / (2LL * c));
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width of 52 letters halved twice with rounding: the average letter width.
    m_baseX = (letters / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int CDialogUnits::ToPixelsX(int dlu) const
{
    return MulDiv(dlu, m_baseX, 4);
}

int CDialogUnits::ToPixelsY(int dlu) const
{
    return MulDiv(dlu, m_baseY, 8);
}

QRect CDialogUnits::ToPixels(int x, int y, int w, int h) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(w), ToPixelsY(h));
}
