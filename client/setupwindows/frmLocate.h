#pragma once
#include <QDialog>
#include <memory>
#include "client/setupwindows/LocateSession.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class IAdvancedDesigners;
class frmPanel;

// "Instrument setup": places, sizes, frames and restyles the panel's gauge
// being edited (frmPanel::cntgauge) live, changes its type, saves it as a
// type, and hands it to its family's designer. The window only shows its
// edit session (LocateSession) and passes the user's actions to it; it
// closes by "Save Gauge" or "Cancel".
class frmLocate : public QDialog {
    Q_OBJECT
public:
    frmLocate(frmPanel& panel, IAdvancedDesigners& designers, QWidget* parent = nullptr);
    ~frmLocate() override;

    LocateSession& Session() { return *session_; }
    void SetTabs();
    void SetUserBaseProps(QWidget* gauge) { session_->SetUserBaseProps(gauge); }

    QSlider *sldTop = nullptr, *sldLeft = nullptr, *sldGaugeSize = nullptr, *sldFont = nullptr, *sldFrameSize = nullptr;
    QLineEdit *txtY = nullptr, *txtX = nullptr, *txtWidth = nullptr, *txtFont = nullptr, *txtFrame = nullptr;
    QLineEdit *txtGauge = nullptr, *txtFontID = nullptr, *txtImage = nullptr, *txtFrameImage = nullptr;
    QComboBox* cboType = nullptr;
    QPushButton *cmdSaveType = nullptr, *cmdAdvanced = nullptr, *cmdCancel = nullptr, *cmdExit = nullptr;
    QPushButton *cmdSetFont = nullptr, *cmdImage = nullptr, *cmdFrameImage = nullptr;
    QPushButton* cmdDirection[3] = {};
    QCheckBox *chkBlackGauge = nullptr, *chkRadioDigits = nullptr, *chkRepeat = nullptr, *chkImage = nullptr,
              *chkFrameImage = nullptr;
    QRadioButton* optFrame[3] = {};
    QLabel *lblFrameType = nullptr, *lblFrameSize = nullptr;
    QGroupBox* frOptions = nullptr;

    // The window's handlers, named as the controls' events.
    void cmdExit_Click();
    void cmdCancel_Click();
    void cmdAdvanced_Click();
    void cmdSaveType_Click();
    void cmdSetFont_Click();
    void cmdImage_Click();
    void cmdFrameImage_Click();
    void cmdDirection_Click(int index);
    void cboType_Click(int index);

protected:
    void reject() override;

private:
    static QString BrowseImage(const QString& lastFolder);
    void Build();
    void Refresh();
    void Close();

    std::unique_ptr<LocateSession> session_;
};
