// Builds the graph dialog from its template, with the picture where the template holds
// its place.
#include "window/CGraphDlg.h"

#include "res/Commands.h"
#include "res/DialogTemplates.h"
#include "window/DialogBuilder.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

// Shows a CRootPicture in a dialog laid out by a template and writes it to a file on request. The
// constructor swaps the template's placeholder for the picture and hands it the data; OnSave asks
// for a path and leaves the drawing and the choice of format to SaveTo.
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
    m_picture->setFocusPolicy(Qt::NoFocus);
    m_picture->SetData(data);
    // Deleted only after its geometry and name are copied. From then on the picture alone carries
    // the number kGraphPicture.
    delete placeholder;

    // Return closes the dialog through OK even while Save has the focus.
    auto* save = qobject_cast<QPushButton*>(FindControl(*this, ids::kGraphSave));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &CGraphDlg::OnSave);
    FindControl(*this, ids::kOk)->setFocus();
}

void CGraphDlg::OnSave()
{
    static const QString kPng = QStringLiteral("PNG (*.png)"), kSvg = QStringLiteral("SVG (*.svg)");
    QFileDialog dialog(this, QStringLiteral("■Save - Velquor"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({kPng, kSvg});
    dialog.selectFile(QStringLiteral("velquor-roots.png"));
    // Cancel, or no chosen file, ends here without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    const bool svg = dialog.selectedNameFilter() == kSvg;
    // SaveTo picks the format from the ending, so a name with neither ending takes one from the
    // filter: "a" with the SVG filter becomes "a.svg".
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) && !path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        path += svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!m_picture->SaveTo(path)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("■Save - Velquor"),
                        QStringLiteral("保存できませんでした：\n%1").arg(path), QMessageBox::Ok, this);
        box.exec();
    }
}
