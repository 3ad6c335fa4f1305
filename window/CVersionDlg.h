// The version dialog (100): the program's name, version and notice line.
#pragma once

#include <QDialog>

class CVersionDlg : public QDialog {
public:
    explicit CVersionDlg(QWidget* parent = nullptr);
};
