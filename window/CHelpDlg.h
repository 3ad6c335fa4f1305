// The help dialog (131): what the program does and how to use it.
#pragma once

#include <QDialog>

class CHelpDlg : public QDialog {
public:
    explicit CHelpDlg(QWidget* parent = nullptr);
};
