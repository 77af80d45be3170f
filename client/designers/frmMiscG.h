#pragma once
#include <array>

#include "client/designers/DesignerDialog.h"
#include "client/designers/MiscDesigner.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The misc instrument designer: colours and switches of the radios and the
// misc panel instruments, written on OK; the annunciator bar's boxes and
// colour inversion act at once. MiscDesigner does the work.
class frmMiscG : public DesignerDialog {
    Q_OBJECT
public:
    frmMiscG(IDesignerSession& session, IAGauge& gauge, QWidget* parent = nullptr);

    // Opens the designer on the session's 2D gauge through the dialogs
    // layer and hands back; what loading had to say is shown first. A
    // scripted "accepted" counts as OK pressed.
    static int Run(IDesignerSession& session, QWidget* owner = nullptr);

    MiscDesigner& Designer() { return designer_; }
    const QString& LoadMessage() const { return loadMessage_; }
    void ShowForm();
    void TakeForm();

    void cmdExit_Click() override;
    void optBox_Click(int box);
    void cmdBox_Click();
    void chkInvert_Click();
    void Swatch_Release(ColourSwatch* swatch, Qt::MouseButton button);

    ColourSwatch *clrNeedle = nullptr, *clrCaption = nullptr, *clr2nd = nullptr, *clrBlue = nullptr;
    QLabel *lblNeedle = nullptr, *lblCaption = nullptr, *lbl2nd = nullptr, *lblBlue = nullptr, *lblAcft = nullptr;
    QCheckBox *chkWide = nullptr, *chkOutline = nullptr, *chkBevel = nullptr, *chkDirection = nullptr,
              *chkInvert = nullptr;
    QLineEdit* txtAcft = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QPushButton*, 18> optBox{};
    QComboBox* cboBoxes = nullptr;
    QPushButton *cmdBox = nullptr, *cmdExit = nullptr, *cmdCancel = nullptr;

private:
    void Build();

    IDesignerSession& session_;
    MiscDesigner designer_;
    QString loadMessage_;
};
