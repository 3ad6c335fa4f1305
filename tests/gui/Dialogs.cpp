// Each dialog class behind its template number.
#include "Dialogs.h"

#include "window/CEquationDlg.h"
#include "window/CHelpDlg.h"
#include "window/CInputDlg.h"
#include "window/CTitleDlg.h"
#include "window/CVersionDlg.h"

// Builds a new dialog on each call and passes its ownership to the caller; a mistyped number
// yields the title screen through the default branch, not null.
std::unique_ptr<QDialog> MakeDialog(int id)
{
    switch (id) {
    case 100: return std::make_unique<CVersionDlg>();
    case 102: return std::make_unique<CEquationDlg>();
    case 130: return std::make_unique<CInputDlg>();
    case 131: return std::make_unique<CHelpDlg>();
    default: return std::make_unique<CTitleDlg>();
    }
}
