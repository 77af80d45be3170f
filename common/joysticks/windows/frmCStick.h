#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "common/curves/IStickCurve.h"
#include "common/joysticks/StickSettings.h"
#include "common/joysticks/windows/StickWindowVariant.h"

class KeyCaptureBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct StickCommandTables;
struct StickPollState;

// The set-up window of one stick: command, null zone, damping, inversion and
// curve of each of its four axes (or the axes as two encoders), and command,
// kind and acceleration of its buttons 1..4 (or the buttons as two
// encoders), with keystrokes for push buttons. It edits the stick's settings
// in place, so polling follows every edit at once; OK also writes the stick
// file, Cancel only closes.
class frmCStick : public QDialog, public IStickCurve {
    Q_OBJECT
public:
    // `settings` belong to the running stick and outlive the window.
    frmCStick(int myId, StickSettings& settings, const StickCommandTables& tables, StickWindowVariant variant,
              QWidget* parent = nullptr);

    // Run by the owner, as named below.
    std::function<void(int id, int axisValue)> openCurveEditor;  // "Sensitivity"
    std::function<void()> openExtraButtons;                      // "Button 5-15..."
    std::function<QString()> writeFile;                          // OK; the fault to show, or empty
    std::function<void(int axis)> setupAxisChanged;              // -1 when closed

    void SetAxisCoderState();
    void SetBtnCoderState();
    void Form_Activate();
    void Form_Init();
    // The device's axis and button counts, for the caption (4 and 4 until told).
    void SetDeviceShape(int axes, int buttons);
    int MyID() const { return myId_; }
    void SetMyID(int id) { myId_ = id; }
    int CoderA() const { return 0; }
    int ChannelID() const { return channelId_; }
    void SetChannelID(int axis);

    float y1() const override { return Curve().y1; }
    float x2() const override { return Curve().x2; }
    float x3() const override { return Curve().x3; }
    float m1() const override { return Curve().m1; }
    float m2() const override { return Curve().m2; }
    float m3() const override { return Curve().m3; }
    void Sety1(float v) override { Curve().y1 = v; }
    void Setx2(float v) override { Curve().x2 = v; }
    void Setx3(float v) override { Curve().x3 = v; }
    void Setm1(float v) override { Curve().m1 = v; }
    void Setm2(float v) override { Curve().m2 = v; }
    void Setm3(float v) override { Curve().m3 = v; }

    int AxisEncoderMode() const { return axisEncoderMode_; }
    int ButtonMode() const { return buttonMode_; }
    bool ButtonEncoderMode() const { return buttonEncoderMode_; }
    bool WindowReady() const { return windowReady_; }
    bool SetupActive() const { return setupActive_; }
    int SelectedAxis() const { return selectedAxis_; }
    int SelectedButton() const { return selectedButton_; }

    // What a poll shows: axis values and indicators.
    void ShowPoll(const StickPollState& state);

    // Controls, by page.
    QTabWidget* tabs = nullptr;
    std::array<QLineEdit*, 4> txtValue{};
    std::array<QLabel*, 4> shpAxis{};
    std::array<QRadioButton*, 4> optAxes{};
    std::array<QLineEdit*, 4> txtNull{};
    std::array<QCheckBox*, 4> chkDamp{};
    std::array<QCheckBox*, 4> chkInvert{};
    std::array<QLineEdit*, 4> txtAccA{};
    std::array<QLabel*, 6> lblAxisHead{};  // Value, Name, Null zone, Damp, Invert, Accelleration
    QComboBox* cboAxes = nullptr;
    QComboBox* cboACoder = nullptr;
    QPushButton* cmdCoderAxis = nullptr;
    QPushButton* cmdSens = nullptr;

    std::array<QLabel*, 4> shpOnOff{};
    std::array<QRadioButton*, 4> optSwitches{};
    std::array<QCheckBox*, 4> OnOff{};
    std::array<QLineEdit*, 4> txtAccBtn{};
    std::array<QLabel*, 3> lblButtonHead{};  // Active, Name, Acceleration
    QComboBox* cboButtons = nullptr;
    QComboBox* cboSwitches = nullptr;
    QComboBox* cboCoder = nullptr;
    QCheckBox* chkKeyBtn = nullptr;
    KeyCaptureBox* txtKeyBtn = nullptr;
    QPushButton* cmdCoderBtn = nullptr;
    QPushButton* cmdMore = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Event handlers, as the controls run them.
    void optAxes_Click(int row);
    void AxisList_Click(QComboBox* list);
    void cmdCoderAxis_Click();
    void OnOff_Click(int row);
    void optSwitches_Click(int row);
    void ButtonList_Click(QComboBox* list);
    void chkKeyBtn_Click();
    void txtKeyBtn_KeyDown(int keyCode);
    void cmdCoderBtn_Click();
    void cmdSens_Click();
    void cmdMore_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // OK, Cancel and the Escape key all end the set-up here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ResponseCurve& Curve() { return settings_.axes[static_cast<size_t>(channelId_)].Curve; }
    const ResponseCurve& Curve() const { return settings_.axes[static_cast<size_t>(channelId_)].Curve; }
    void BuildAxesPage(QWidget* page);
    void BuildButtonsPage(QWidget* page);
    void ShowButtonList(QComboBox* list);
    void SelectAxisRow(int row);
    void SelectButtonRow(int row);
    bool AnyOnOffTicked() const;
    QString KeyText(int code) const;

    int myId_;
    StickSettings& settings_;
    StickWindowVariant variant_;
    int deviceAxes_ = 4;
    int deviceButtons_ = 4;
    void ShowCaption();
    int channelId_ = 0;
    int axisEncoderMode_ = 0;
    int buttonMode_ = 1;
    bool buttonEncoderMode_ = false;
    bool windowReady_ = false;
    bool setupActive_ = false;
    int selectedAxis_ = 0;
    int selectedButton_ = 0;
};
