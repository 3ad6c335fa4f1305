// The graph dialog (134): the shown roots in the complex plane and, for real
// coefficients, the graph of y = p(x); OK, Return and Escape close it, Save writes it.
#pragma once

#include "window/CRootPicture.h"

#include <QDialog>
#include <QString>

class CGraphDlg : public QDialog {
public:
    explicit CGraphDlg(const RootPictureData& data, QWidget* parent = nullptr);

    CRootPicture& Picture() { return *m_picture; }

    // Asks for a file name (velquor-roots.png to start with) and writes the picture there,
    // as SVG for the SVG filter or a name ending in ".svg", else as PNG.
    void OnSave();

private:
    CRootPicture* m_picture = nullptr;
};
