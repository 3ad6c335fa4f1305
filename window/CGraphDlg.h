// The graph dialog (134): the shown roots in the complex plane and, for real
// coefficients, the graph of y = p(x); OK, Return and Escape close it, Save writes it. The
// dialog can be resized, and the picture grows with it.
#pragma once

#include "window/CRootPicture.h"

#include <QDialog>
#include <QRect>
#include <QString>

class CGraphDlg : public QDialog {
public:
    explicit CGraphDlg(const RootPictureData& data, QWidget* parent = nullptr);

    CRootPicture& Picture() { return *m_picture; }

    // Asks for a file name (velquor-roots.png to start with) and a kind, PNG at 1×, 2× or
    // 4× the pixels on the screen or SVG, and writes the picture there; a name ending in
    // ".svg" is SVG whatever the kind.
    void OnSave();

    // The Save dialog's kinds, the first three PNG at 1×, 2× and 4×.
    static QStringList SaveFilters();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CRootPicture* m_picture = nullptr;
    QWidget* m_ok = nullptr;
    QWidget* m_save = nullptr;
    // Where the template puts the three at the template's size.
    QSize m_templateSize;
    QRect m_pictureRect, m_okRect, m_saveRect;
};
