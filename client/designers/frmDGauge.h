#pragma once
#include "client/designers/DesignerDialog.h"
#include "client/designers/DigitalDesigner.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Advanced Digital settings": digit colour, back colour, bevelled box and
// scalar of one digital readout, and on request of every engine's copy.
// DigitalDesigner does the work.
class frmDGauge : public DesignerDialog {
    Q_OBJECT
public:
    frmDGauge(IDesignerSession& session, IAGauge& readout, QWidget* parent = nullptr);

    // Opens the designer on the session's readout through the dialogs layer
    // and hands back how it ended. A readout the designer cannot read is
    // reported and not opened. A scripted "accepted" counts as OK pressed.
    static int Run(IDesignerSession& session, QWidget* owner = nullptr);

    DigitalDesigner& Designer() { return designer_; }
    const QString& LoadError() const { return loadError_; }
    void ShowForm();
    void TakeForm();

    void chkBox_Click();
    void Swatch_Release(ColourSwatch* swatch, Qt::MouseButton button);
    void cmdExit_Click() override;

    QCheckBox *chkBox = nullptr, *chkRepeat = nullptr;
    ColourSwatch *clrText = nullptr, *clrBack = nullptr;
    QLineEdit* txtScalar = nullptr;
    QPushButton *cmdCancel = nullptr, *cmdExit = nullptr;

private:
    IDesignerSession& session_;
    DigitalDesigner designer_;
    QString loadError_;
};
