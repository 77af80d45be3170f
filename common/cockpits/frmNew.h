#pragma once
#include <QDialog>
#include "common/cockpits/CockpitTemplate.h"

class QComboBox;
class QLineEdit;

// "New aircraft from template": a new cockpit folder copied from a template,
// with the parts of it that the program's cockpits use.
class frmNew : public QDialog {
    Q_OBJECT
public:
    frmNew(QWidget* owner, CockpitTemplate::Parts parts);
    QComboBox* cboDir = nullptr;
    QLineEdit* Text1 = nullptr;
    // The OK button: creates the cockpit and closes, or says why not and stays.
    void cmdOK_Click();

private:
    CockpitTemplate::Parts parts_;
};
