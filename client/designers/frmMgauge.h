#pragma once
#include <array>

#include "client/designers/DesignerDialog.h"
#include "client/designers/EngineDesigner.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Engine instrument settings" for the 3D engine and fuel gauges: scale,
// rings, stops, red line, needle and captions, the "Standard" and "EICAS"
// presets, and a repeat over the engine copies. EngineDesigner does the work;
// the widgets mirror its form.
class frmMgauge : public DesignerDialog {
    Q_OBJECT
public:
    frmMgauge(IDesignerSession& session, TridomoModel& gauge, QWidget* parent = nullptr);

    // Opens the designer on the session's 3D gauge through the dialogs layer
    // and hands back how it ended. A scripted "accepted" counts as OK pressed.
    static int Run(IDesignerSession& session, QWidget* owner = nullptr);

    EngineDesigner& Designer() { return designer_; }
    void ShowForm();
    void TakeForm();
    void SetTabs();

    void cmdExit_Click() override;
    void cmdStandard_Click();
    void cmdEicas_Click();
    void txtNeedleID_Change();
    void NumericBox_Change(QLineEdit* box);
    void optNType_Click(int index);
    void optUnit_Click(int index);
    void chkTics_Click();
    void chkTic1_Click();
    void Swatch_Release(ESwatch swatch, Qt::MouseButton button);

    std::array<std::array<QLineEdit*, static_cast<size_t>(EBox::Count)>, 2> Boxes{};
    std::array<QLineEdit*, 2> txtDelta{}, txtDelta1{};
    QLineEdit *txtScalar = nullptr, *txtNeedlestop = nullptr, *txtNeedleID = nullptr, *txtName = nullptr,
              *txtCaption = nullptr;
    std::array<ColourSwatch*, static_cast<size_t>(ESwatch::Count)> Swatches{};
    std::array<QCheckBox*, static_cast<size_t>(ECheck::Count)> Checks{};
    std::array<QRadioButton*, 4> optNType{};
    std::array<QRadioButton*, 2> optUnit{};
    QGroupBox *frmUnit = nullptr, *fraNeedle = nullptr;
    QComboBox* cboParams = nullptr;
    QPushButton *cmdStandard = nullptr, *cmdEicas = nullptr, *cmdCancel = nullptr, *cmdExit = nullptr;

private:
    void Build();

    IDesignerSession& session_;
    EngineDesigner designer_;
};
