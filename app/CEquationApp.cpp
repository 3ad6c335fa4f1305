// Start-up: the title screen, then the main window whose modal run is the working life.
#include "app/CEquationApp.h"

#include "window/CEquationDlg.h"
#include "window/CTitleDlg.h"

int CEquationApp::InitInstance()
{
    // Whatever the title screen returns (Return, Escape or a click), the main window follows.
    {
        CTitleDlg title;
        title.exec();
    }
    CEquationDlg window;
    window.exec();
    return 0;
}
