#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// "Name of template to save to:": the selected cockpit folder saved as a new
// template. Shown without blocking the main window.
class frmSave : public QDialog {
    Q_OBJECT
public:
    frmSave(QWidget* owner, QString cockpitName);
    QLineEdit* Text1 = nullptr;
    void cmdOK_Click();

private:
    QString cockpitName_;
};
