// The title screen (133): the title picture under an invisible OK button.
#pragma once

#include <QDialog>

class CTitleDlg : public QDialog {
public:
    explicit CTitleDlg(QWidget* parent = nullptr);
};
