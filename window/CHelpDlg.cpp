// Builds the help dialog from its template; OK, Return and Escape close it.
#include "window/CHelpDlg.h"

#include "res/DialogTemplates.h"
#include "window/DialogBuilder.h"

CHelpDlg::CHelpDlg(QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, *this, templates::kHelpDialog);
    ConnectOkCancel(*this);
}
