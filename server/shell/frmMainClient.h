#pragma once
#include <QMainWindow>
#include <array>
#include <map>
#include "common/flaps/FlapTable.h"
#include "server/state/ServerWindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class frmTestMCP;
class ConnectionList;
class NoSlotPorts;
class StickSet;
class StickWindows;
class frmConnect;

// The server's main window: connection settings, the cockpit choice, the
// status bar and log, the menus, the client connections and the timers.
// (The client program has a main window of the same name; the two have
// nothing in common.)
class frmMainClient : public QMainWindow, public IServerWindow {
    Q_OBJECT
public:
    explicit frmMainClient(QWidget* parent = nullptr);
    ~frmMainClient() override;

    static frmMainClient* Instance();

    // The load step: settings, window, simulator link, connection step,
    // flap table, sockets.
    void Form_Load();
    // The initialise step: Kordex.ini, cockpit list, connections, share,
    // sound settings.
    void Init();
    void SaveCFG();
    void FillDirlist();
    void SetTabs();
    // Binds every connection on the IP box's address. A PC name other than
    // this machine's own is looked up without waiting: the connections are
    // bound when the answer comes (SocksPending() until then).
    void SetSocks();
    bool SocksPending() const { return lookupId_ >= 0; }
    bool BindSock(frmConnect& connection, int port, const QString& address);
    QString GetNext(QString& cfgline, const QString& sep);
    void WriteSoundPars(const QString& folder);
    void BuildFlapDetentTable();

    // Commands, menus and timers.
    void cmdExit4_Click();
    void cmdStopCts_Click();
    void cmdStop_Click();
    void Command1_Click();
    void Command2_Click();
    void cmdSound_Click();
    void cboDir_Click();
    void Network_Rescan_Click();
    void Network_FindFsuipc_Click();
    void Airac_Status_Click();
    void Settings_WriteMcpOffsets_Click();
    void Settings_EnableSound_Click();
    void Help_Manual_Click();
    void Help_ShowChecklist_Click();
    void File_Import_Click();
    void File_SaveTemplate_Click();
    void txtClients_Change();
    void txtPort_LostFocus();
    void txtIP_LostFocus();
    void tmrTicks_Timer();
    void tmrPause_Timer();
    void FuelTimer_Timer();
    void SetSoundMenu(bool on);

    // The simulator PC's own joysticks: their items go straight to the
    // dispatch after every poll.
    void chkStick_Click();
    void txtSticks_Change();
    void cmdStick_Click();
    void InitJoystick();
    void StartAllSticks();
    void KillAllSticks();
    StickSet& Sticks();
    // The sticks' set-up windows, opened by "Stick setup..." (made on first use).
    StickWindows& StickSetupWindows();

    // The simulator link's name: "--sim-link NAME" on the command line, else
    // key SimLink of Kordex.ini, else the default.
    static QString SimLinkName(const QStringList& arguments, const QString& iniFile);

    // IServerWindow
    void SetStatusText(int panel, const QString& text) override;
    QString StatusText(int panel) const override;
    void ShowStatusText(int panel, const QString& text) override;
    QString FmcName() const override { return fmcName_; }
    void FmcName(const QString& name) override { fmcName_ = name; }
    void SetChkStickValue() override;
    bool WriteMcpOffsets() const override;
    void ShowFlapBox() override;
    bool FlapBoxVisible() const override;
    void SetFuelSelectorTexts(const QString& left, const QString& right) override;
    void SetTankBox(Tank tank, const QString& text, const QString& tip) override;
    QString TankBoxText(Tank tank) const override;
    QString TankBoxTip(Tank tank) const override;
    void StartTimer(int id, int intervalMs) override;
    void KillTimer(int id) override;
    bool TimerActive(int id) const override;

    ConnectionList& Connections() { return *connections_; }
    bool ServingStarted = false;
    float PollPeriod = 0;
    int LogSwitch = 0;
    int BasePort = 9000;
    int ClientCount = 1;
    QString CockpitName;
    QString CockpitDir;  // with its trailing "/"
    bool NetworkProblem = false;
    int ShowTip = 0;
    FlapDetentArray FlapDetentTable{};

    // Controls.
    QLineEdit* txtClients = nullptr;
    QLineEdit* txtIP = nullptr;
    QLineEdit* txtPort = nullptr;
    QCheckBox* chkStick = nullptr;
    QLineEdit* txtSticks = nullptr;
    QLineEdit* txtPoll = nullptr;
    QComboBox* cboStick = nullptr;
    QPushButton* cmdStick = nullptr;
    QComboBox* cboDir = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdSound = nullptr;
    QCheckBox* chkLog = nullptr;
    QLineEdit* txtFlaps = nullptr;
    QPushButton* Command2 = nullptr;
    frmTestMCP* TestMcp() const { return testMcp_; }
    QCheckBox* chkSound = nullptr;
    QCheckBox* chkFuel = nullptr;
    QLineEdit* txtFuelL = nullptr;
    QLineEdit* txtFuelR = nullptr;
    QCheckBox* chkBrake = nullptr;
    QLineEdit* txtLeftMain = nullptr;
    QLineEdit* txtLeftAux = nullptr;
    QLineEdit* txtRightAux = nullptr;
    QLineEdit* txtRightMain = nullptr;
    QPushButton* cmdExit4 = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdStopCts = nullptr;
    QAction* mnuAutoTQ = nullptr;
    QAction* mnuEnableSound = nullptr;
    QAction* mnuFsOnTop = nullptr;
    QAction* mnuFsMaximized = nullptr;
    QAction* mnuWriteMcpOffsets = nullptr;
    QAction* mnuFindFsuipc = nullptr;
    QTimer* tmrTicks = nullptr;
    QTimer* tmrPause = nullptr;
    QTimer* FuelTimer = nullptr;
    QTimer* tmrData = nullptr;  // window timer 0: the data cycle
    QTimer* tmrAfds = nullptr;  // window timer 1: the guidance step

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void LoadStepAfterConnection();
    void MakeConnections(int count);
    // Shows which client each connection serves.
    void ShowSlots();
    void WireServices();
    void ShareProgramFolder();
    void ReadSoundSettings();
    void WriteFlapBox(const QString& cockpitDir);
    QLineEdit* TankBox(Tank tank) const;

    QString iniFile_;
    // Keys of Kordex.ini read beyond their range: what the file held and the
    // value used in its place.
    std::map<QString, std::pair<QString, QString>> outOfRange_;
    QString fmcName_;
    QString master_;  // the configured FMS master PC ("" = any host name)
    QLabel* statusPanel1_ = nullptr;
    QLabel* lblSlots_ = nullptr;
    QLabel* statusPanel2_ = nullptr;
    std::array<QString, 2> status_;
    int ticks_ = 0;
    bool measuringDone_ = false;
    int lookupId_ = -1;
    bool tipOnNetworkProblem_ = false;
    void BindSocks(const QString& address);
    void ShowNetworkProblemTip();
    qint64 previousTick_ = 0;
    frmTestMCP* testMcp_ = nullptr;
    std::array<int16_t, 5> lastCombustion_{};
    bool quitting_ = false;
    int exitStatus_ = 0;                     // the status Exit ends the program with
    QString flapsReadFrom_;                  // the cockpit folder whose flap line the box holds
    ConnectionList* connections_ = nullptr;  // owned by the installed client links
    // The ports past the served ones answer a call with why it is refused.
    NoSlotPorts* noSlotPorts_ = nullptr;
    StickSet* sticks_ = nullptr;
    StickWindows* stickWindows_ = nullptr;
    QString localStickText_;        // the items of the poll in progress
    bool sticksOnSetting_ = false;  // JoysticksOn as read, applied at the connection step
    bool sticksApplied_ = false;
};
