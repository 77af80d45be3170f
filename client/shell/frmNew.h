#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

// "New aircraft from template": a new cockpit folder copied from a template.
class frmNew : public QDialog {
    Q_OBJECT
public:
    explicit frmNew(QWidget* owner);
    QComboBox* cboDir = nullptr;
    QLineEdit* Text1 = nullptr;
    // The OK button: creates the cockpit and closes, or says why not and stays.
    void cmdOK_Click();
};
