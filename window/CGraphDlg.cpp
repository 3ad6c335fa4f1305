// Builds the graph dialog from its template, with the picture where the template holds
// its place.
#include "window/CGraphDlg.h"

#include "res/Commands.h"
#include "res/DialogTemplates.h"
#include "window/DialogBuilder.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>

// Builds the dialog, puts a live picture where the template has a placeholder, and keeps the
// picture and both buttons in step with the window's size. The constructor records each geometry
// at template size, and resizeEvent works from those records, so repeated resizing adds up no
// error. The placeholder is deleted after its geometry and accessible name are copied. OnSave
// turns the chosen name and kind into a path and a scale for the picture's SaveTo.
CGraphDlg::CGraphDlg(const RootPictureData& data, QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, *this, templates::kGraphDialog);
    ConnectOkCancel(*this);

    // The picture takes the placeholder's place, number and name.
    QWidget* placeholder = FindControl(*this, ids::kGraphPicture);
    m_picture = new CRootPicture(this);
    m_picture->setGeometry(placeholder->geometry());
    m_picture->setProperty("controlId", ids::kGraphPicture);
    m_picture->setAccessibleName(placeholder->accessibleName());
    m_picture->SetData(data);
    delete placeholder;

    // Return closes the dialog through OK even while Save has the focus.
    auto* save = qobject_cast<QPushButton*>(FindControl(*this, ids::kGraphSave));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &CGraphDlg::OnSave);
    m_ok = FindControl(*this, ids::kOk);
    m_save = save;
    // Tab: OK, Save, then the roots inside the picture.
    setTabOrder(m_ok, m_save);
    setTabOrder(m_save, m_picture);

    // The template's size is the least; the picture and the buttons follow a larger one.
    m_templateSize = size();
    m_pictureRect = m_picture->geometry();
    m_okRect = m_ok->geometry();
    m_saveRect = m_save->geometry();
    setMinimumSize(m_templateSize);
    // QWIDGETSIZE_MAX is Qt's value for no limit, so the dialog can grow whatever maximum was set
    // before.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_ok->setFocus();
}

void CGraphDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A resize can arrive while the constructor still runs. Until the template size is recorded it
    // is an invalid QSize, which counts as empty.
    if (!m_picture || m_templateSize.isEmpty()) return;
    // With a 400×300 template and a 500×360 window, grow is 100×60: the picture gets that much
    // larger, while the buttons move by it and keep their size.
    const QSize grow = size() - m_templateSize;
    m_picture->setGeometry(m_pictureRect.adjusted(0, 0, grow.width(), grow.height()));
    m_ok->setGeometry(m_okRect.translated(grow.width(), grow.height()));
    m_save->setGeometry(m_saveRect.translated(grow.width(), grow.height()));
}

QStringList CGraphDlg::SaveFilters()
{
    // OnSave reads the kind from the position in this list, so the order must match its tests.
    return {QStringLiteral("PNG 1× (*.png)"), QStringLiteral("PNG 2× (*.png)"), QStringLiteral("PNG 4× (*.png)"),
#ifndef VELQUOR_NO_SVG
            QStringLiteral("SVG (*.svg)")
#endif
    };
}

void CGraphDlg::OnSave()
{
    const QStringList filters = SaveFilters();
    QFileDialog dialog(this, QStringLiteral("■Save - Velquor"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    dialog.selectFile(QStringLiteral("velquor-roots.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    const int kind = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    const bool svg = kind == 3;
    // A name without a known suffix gets the one of its kind, since SaveTo chooses the format by
    // suffix.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) && !path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        path += svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    // Kind 1 gives 2, kind 2 gives 4; the rest, a filter not found (-1) included, give 1. SVG
    // ignores the scale.
    const int scale = kind == 1 ? 2 : kind == 2 ? 4 : 1;
    if (!m_picture->SaveTo(path, scale)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("■Save - Velquor"),
                        QStringLiteral("保存できませんでした：\n%1").arg(path), QMessageBox::Ok, this);
        box.exec();
    }
}
