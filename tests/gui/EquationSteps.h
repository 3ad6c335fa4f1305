// Steps through the main window that several tests take: typing an equation into the
// input dialog, and solving it.
#pragma once

#include "window/CEquationDlg.h"

#include <QList>
#include <QStringList>

// The input dialog's fields: real parts of A to E, then imaginary parts.
inline const QList<int> kInputFields = {1004, 1007, 1005, 1015, 1008, 1006, 1009, 1010, 1011, 1012};

// Types the ten parts into the input dialog, as a user would, and presses OK.
void TypeEquation(CEquationDlg& window, const QStringList& parts);

// Solves, answering the no-solution warning where it comes; returns how many windows
// were answered.
int Solve(CEquationDlg& window);
