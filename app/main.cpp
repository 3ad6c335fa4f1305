// Entry point of the desktop program; the command line is ignored beyond Qt's own options.
#include "app/CEquationApp.h"

#include "res/Commands.h"
#include "window/DialogBuilder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The dialogs run one after another with no main loop between them: closing the
    // title screen must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("velquor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velquor"));
    QApplication::setWindowIcon(ResourceIcon(ids::kIconMain));
    CEquationApp app;
    return app.InitInstance();
}
