#pragma once
#include <QDialog>
#include <QRect>

class QPushButton;
class frmPanel;

// "Instrument setup" for the panel's gauge being edited (frmPanel::cntgauge),
// in its first form: it marks the panel busy while it is open, "Save Gauge"
// stores the gauge where it stands, "Cancel" puts it back where it stood
// when the dialog opened; either ends with the panel idle again.
class frmLocate : public QDialog {
    Q_OBJECT
public:
    explicit frmLocate(frmPanel& panel);
    // However the dialog ends (its buttons, its close box), the panel is
    // idle again.
    ~frmLocate() override;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();
    void cmdCancel_Click();

private:
    frmPanel& panel_;
    QRect opened_;
};
