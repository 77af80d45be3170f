#pragma once
#include <QDialog>
#include <array>

#include "common/joysticks/StickSettings.h"
#include "common/joysticks/windows/StickWindowVariant.h"

class KeyCaptureBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class StickCommandTable;
struct StickPollState;

// The extra-button window of a stick: the commands or keystrokes of the
// buttons 5..15 that chords of buttons 1..4 stand for. It edits the stick's
// settings in place and writes nothing itself: OK and Cancel both only
// close, and the set-up window's OK saves the codes with the rest.
class frmCMore : public QDialog {
    Q_OBJECT
public:
    static constexpr int kButtons = StickSettings::kExtraButtons;

    frmCMore(int myId, StickSettings& settings, const StickCommandTable& buttons, StickWindowVariant variant,
             QWidget* parent = nullptr);

    int MyID() const { return myId_; }
    void SetMyID(int id) { myId_ = id; }
    int SelectedButton() const { return selected_; }

    void Form_Activate();
    void ShowPoll(const StickPollState& state);

    std::array<QRadioButton*, kButtons> optSwitches{};
    std::array<QLabel*, kButtons> shpOnOff{};
    QComboBox* cboButtons = nullptr;
    QCheckBox* chkKeyBtn = nullptr;
    KeyCaptureBox* txtKeyBtn = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void optSwitches_Click(int k);
    void cboButtons_Click();
    void chkKeyBtn_Click();
    void txtKeyBtn_KeyDown(int keyCode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int& Code(int k) { return settings_.extraButtonCodes[static_cast<size_t>(k)]; }

    int myId_;
    StickSettings& settings_;
    StickWindowVariant variant_;
    int selected_ = 0;
};
