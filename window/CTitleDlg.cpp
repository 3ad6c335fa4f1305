// Builds the title screen from its template; a click on the picture, Return or Escape close it.
#include "window/CTitleDlg.h"

#include "res/DialogTemplates.h"
#include "window/DialogBuilder.h"

CTitleDlg::CTitleDlg(QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, *this, templates::kTitleDialog);
    ConnectOkCancel(*this);
}
