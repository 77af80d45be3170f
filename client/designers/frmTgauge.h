#pragma once
#include "client/designers/DesignerDialog.h"
#include "client/designers/TapeDesigner.h"
#include "client/panel/EnginePresets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Engine instrument settings" for the tapes: reads the live tape when it
// opens and writes nothing before OK, which re-applies the tape's preset and
// the fields, on every engine's copy when asked. TapeDesigner does the work.
class frmTgauge : public DesignerDialog {
    Q_OBJECT
public:
    frmTgauge(IDesignerSession& session, IAGauge& tape, QWidget* parent = nullptr);

    // Opens the designer on the session's 2D tape at the set-up window's
    // place through the dialogs layer, and hands back how it ended. A tape
    // the designer cannot read is reported and not opened. A scripted
    // "accepted" counts as OK pressed.
    static int Run(IDesignerSession& session, QWidget* owner = nullptr);

    TapeDesigner& Designer() { return designer_; }
    const QString& LoadError() const { return loadError_; }
    void ShowForm();
    void TakeForm();

    void cmdExit_Click() override;
    void cmdDefault_Click() {}
    void chkDual_Click();
    void NumericBox_Change(QLineEdit* box, bool minusAllowed);
    void Swatch_Release(ColourSwatch* swatch, Qt::MouseButton button);
    void SetTabs() {}

    QCheckBox *chkAmber = nullptr, *chkRed = nullptr, *chkValue = nullptr, *chkLR = nullptr, *chkRepeat = nullptr,
              *chkDual = nullptr;
    QLineEdit *txtAmberLine = nullptr, *txtRedline = nullptr, *txtMax = nullptr, *txtMin = nullptr,
              *txtScalar = nullptr;
    ColourSwatch *clrAmber = nullptr, *clrRed = nullptr, *clrTape = nullptr, *clrScale = nullptr, *clrValue = nullptr;
    QComboBox* cboAcft = nullptr;
    QLabel *lblMin = nullptr, *lblType = nullptr;
    QPushButton *cmdDefault = nullptr, *cmdCancel = nullptr, *cmdExit = nullptr;

private:
    void Build();

    IDesignerSession& session_;
    EnginePresets presets_;
    TapeDesigner designer_;
    QString loadError_;
};
