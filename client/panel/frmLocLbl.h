#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class frmPanel;

// The set-up of one panel label, in its first form: its caption and its
// data item (the Tag of an active label). "OK" sets both and saves the
// label; "Cancel" reads the label back from its file.
class frmLocLbl : public QDialog {
    Q_OBJECT
public:
    frmLocLbl(frmPanel& panel, QLabel& label);

    QLineEdit* txtCaption = nullptr;
    QLineEdit* txtTag = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    frmPanel& panel_;
    QLabel& label_;
};
