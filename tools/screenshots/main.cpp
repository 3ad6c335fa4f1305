// Renders every dialog, and the main window after solving X⁴ + X + 1 = 0, to PNG files.
// Usage: velquor-screenshots OUT_DIR
#include "res/Commands.h"
#include "window/CEquationDlg.h"
#include "window/CHelpDlg.h"
#include "window/CInputDlg.h"
#include "window/CTitleDlg.h"
#include "window/CVersionDlg.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

bool g_ok = true;

void Save(QWidget& widget, const QString& path)
{
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "velquor-screenshots: cannot write %s\n", qPrintable(path));
        g_ok = false;
    }
}

// Runs the dialog modally and saves it once it is on the screen, then closes it.
void SaveWhileRunning(QDialog& dialog, const QString& path)
{
    QTimer::singleShot(0, &dialog, [&dialog, path] {
        Save(dialog, path);
        dialog.reject();
    });
    dialog.exec();
}

// X⁴ + X + 1 = 0.
CCoefficientSet QuarticExample()
{
    return MakeCoefficientSet({{{1.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}}});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velquor-screenshots OUT_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + '/';

    CTitleDlg title;
    SaveWhileRunning(title, dir + "title-screen.png");
    CHelpDlg help;
    SaveWhileRunning(help, dir + "help-dialog.png");
    CVersionDlg version;
    SaveWhileRunning(version, dir + "version-dialog.png");

    CEquationDlg window;
    window.InputDialog().SetCoefficients(QuarticExample());
    SaveWhileRunning(window.InputDialog(), dir + "input-dialog.png");
    // OK in the input dialog stores the same values and shows the equation; then Solve.
    QTimer::singleShot(0, &window, [&window] { window.InputDialog().accept(); });
    window.OnInput();
    window.OnSolve();
    window.show();
    QApplication::processEvents();
    Save(window, dir + "main-window.png");
    return g_ok ? 0 : 1;
}
