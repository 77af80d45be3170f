#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

// "New aircraft from template": a new cockpit folder of the server.
class frmNew : public QDialog {
    Q_OBJECT
public:
    explicit frmNew(QWidget* owner);
    QComboBox* cboDir = nullptr;
    QLineEdit* Text1 = nullptr;
    void cmdOK_Click();
};
