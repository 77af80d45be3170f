#pragma once
#include <QDialog>
#include <array>
#include "common/cockpits/CockpitFolders.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Panel picker": builds or changes a cockpit out of template panels, one
// per ticked slot, under a name the user gives.
class frmPick : public QDialog {
    Q_OBJECT
public:
    // `cockpitName` is the current cockpit, `panelCount` the number of
    // entries of the main window's panel list.
    frmPick(const CockpitFolders& folders, const QString& cockpitName, int panelCount, QWidget* owner);

    std::array<QCheckBox*, CockpitFolders::kSlots> chkPanel{};
    std::array<QComboBox*, CockpitFolders::kSlots> cboPanel{};
    QComboBox* cboPath = nullptr;
    QLabel* pic1 = nullptr;
    QLabel* lblpaneldir = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClear = nullptr;

    void chkPanel_Click(int index);
    void cboPanel_Click(int index);
    void cmdClear_Click();
    void cmdOK_Click();
    QString ProposedName() const { return proposed_; }

protected:
    // Entering a list shows its panel's preview.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CockpitFolders folders_;
    std::vector<CockpitFolders::TemplatePanel> panels_;
    std::array<QString, CockpitFolders::kSlots> opening_;
    QString proposed_;
    int panelCount_ = 0;
};
