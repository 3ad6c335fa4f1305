// The input dialog (130): the ten parts of the five coefficients, typed by the user.
#pragma once

#include "core/SolveLogic.h"

#include <QDialog>

class QLineEdit;

class CInputDlg : public QDialog {
public:
    explicit CInputDlg(QWidget* parent = nullptr);

    // The coefficient set, all zero until the user stores other values.
    const CCoefficientSet& Coefficients() const { return m_coefficients; }
    void SetCoefficients(const CCoefficientSet& coefficients) { m_coefficients = coefficients; }

    // Fills the fields from the coefficient set, then runs the dialog modally.
    int exec() override;
    // OK: stores the ten values only when every field holds a number.
    void accept() override;

    // Help button: a new help dialog with no parent, run modally above this one.
    void OnHelp();

private:
    QLineEdit* Field(int id) const;

    CCoefficientSet m_coefficients;
};
