// Steps through the main window, driving its modal dialogs.
#include "EquationSteps.h"

#include "ModalDriver.h"
#include "window/DialogBuilder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each step queues its answer on a ModalDriver before sending the command, because the dialog must
// be answered while OnCommand runs.
void TypeEquation(CEquationDlg& window, const QStringList& parts)
{
    ModalDriver driver;
    driver.Then([&](QWidget* input) {
        // parts needs at least ten entries, in kInputFields order: parts[5] goes to field 1006,
        // the imaginary part of A.
        for (int i = 0; i < 10; ++i)
            FindField(*input, kInputFields[i])->setText(parts[i]);
        qobject_cast<QPushButton*>(FindControl(*input, 1))->click();
    });
    window.OnCommand(1008);
    QCOMPARE(driver.Handled(), 1);
    QCOMPARE(driver.Unexpected(), QStringList());
}

int Solve(CEquationDlg& window)
{
    ModalDriver driver;
    driver.Then([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
    window.OnCommand(1006);
    // 0 when no warning came.
    return driver.Handled();
}
