// Builds the version dialog from its template; OK, Return and Escape close it.
#include "window/CVersionDlg.h"

#include "res/DialogTemplates.h"
#include "window/DialogBuilder.h"

CVersionDlg::CVersionDlg(QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, *this, templates::kVersionDialog);
    ConnectOkCancel(*this);
}
