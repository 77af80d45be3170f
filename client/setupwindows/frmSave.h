#pragma once
#include <QDialog>
#include "common/cockpits/CockpitFolders.h"

class QLineEdit;
class QPushButton;

// "Name of template to save to:": saves the current cockpit whole as a new
// template.
class frmSave : public QDialog {
    Q_OBJECT
public:
    frmSave(const CockpitFolders& folders, QWidget* owner);

    QLineEdit* Text1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Saves the client's current cockpit under the typed name and closes; a
    // name that is taken or no plain name is refused and the window stays.
    void cmdOK_Click();

private:
    CockpitFolders folders_;
};
