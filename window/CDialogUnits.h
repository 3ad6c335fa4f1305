// Dialog units of a font: the coordinates every dialog template is written in.
#pragma once

#include <QFont>
#include <QRect>

// One horizontal dialog unit is a quarter of the font's average letter width and one
// vertical unit an eighth of its height, so a layout keeps its proportions whatever the
// font's size on the screen.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    QRect ToPixels(int x, int y, int w, int h) const;

private:
    int m_baseX;  // average width of the 52 letters A–Z a–z, rounded
    int m_baseY;  // the font's height
};
