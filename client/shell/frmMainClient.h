#pragma once
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelOwner.h"
#include "client/shell/ClientLink.h"
#include "client/shell/MasterShareProbe.h"
#include "client/shell/RefusalLog.h"
#include "client/shell/StickRadios.h"

class HardwareService;
class HwRpcServer;
class HostCheck;
class IPanelCommands;
class McpDriverProcess;

class FmsHost;
class clsFMS;
class frmPanel;
class StickSet;
class StickWindows;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QUdpSocket;

// The client's main window: settings boxes, menus, the "AP" frame, the status
// bar, the UDP socket and the client's window timers.
class PanelPlanningLink;
class PfdPlannerLink;
class Planner;
class PlanningCommands;
class QAction;

class frmMainClient : public QMainWindow, public IPanelHost {
    Q_OBJECT
public:
    explicit frmMainClient(QWidget* parent = nullptr);
    ~frmMainClient() override;

    static frmMainClient* Instance();

    // Public members, in the order other parts know them.
    void SaveCfg();
    void ReLoadAcft();
    void ReloadPanel() override;
    void DoFlaps() override;
    void ReCalcFlightplanAndperfdata() override;
    // Flightplan > Update AIRAC: rebuilds the navigation database from the
    // AIRAC files of the server's published Data folder.
    void UpdateAirac();
    void SendFsData(const QString& text);
    void InitJoystick();
    void QuitDirectly() override;
    void FillSublist();
    void SetNight() override;
    void SetDay() override;
    void SetStatusText(int panel, const QString& text) override;
    void StartAllSticks();
    void KillAllSticks();
    void SetTabs();
    void MirrorPanel();
    static uint8_t HiByte(int32_t value) { return static_cast<uint8_t>((value >> 8) & 0xFF); }
    static uint8_t LoByte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }
    int32_t XPlane() const { return xPlane_; }
    void SetXPlane(int32_t v) { xPlane_ = v; }
    int ResolX() const;
    int ResolY() const;
    void SetResolX(int v) { resolX_ = static_cast<float>(v); }
    void SetResolY(int v) { resolY_ = static_cast<float>(v); }
    QString PanelName() const override { return panelName_; }
    void SetPanelName(const QString& v) override { panelName_ = v; }
    void PanelTick() override;
    QString TextPath() const { return textPath_; }
    void SetTextPath(const QString& v) { textPath_ = v; }
    QString getnext(QString& line, const QString& separator);
    void SetPanelFull(int widen, int moveBy);
    bool BindSock(int port, const QString& localAddress);
    // -1 when the cockpit has no folder here.
    int SetDirlist(bool reloadWhenMissing);

    // Server link.
    void Winsock1_DataArrival(const QByteArray& datagram);
    void tmrConn_Timer();
    void tmrCount_Timer();
    // The repaint timer: the panel drawn again from its last record, only
    // while "Enable panel" is checked.
    void tmrShow_Timer();
    // A connected link without records for the watch period calls again.
    void CheckSilence();
    void cmdStop_Click();
    void ReportSyncError(const QString& kind, const QString& description = QString());
    void txtHost_LostFocus();
    void txtIP_LostFocus();
    void txtPort_LostFocus();
    void txtFMS_LostFocus();
    // The remote end as the host check found it.
    QString RemoteHost() const { return remoteHost_; }

    // FMS master and its share.
    bool DetectMaster();
    bool CheckServerShare();
    void WriteMasterFile(const QString& fileName, const QString& value) override;
    // The master's folder answered a look off this thread a moment ago, or
    // answers one now within a short wait; false leaves the FMS's set-up for
    // the panel built again once it answers (IPanelHost).
    bool MasterShareAnswers() override;
    bool MasterShareSilent() const override { return shareSilentTold_; }
    // The looks at the master's folder (tests wait for its writes).
    MasterShareProbe& ShareProbe();
    // The panel tick's reach into the main window (IPanelHost).
    bool LinkConnected() const override { return link_.ServerConnected(); }
    void SelectSubpanelByAxis(int value) override;
    void ShowAutopilot(const AutopilotBoxes& boxes) override;
    // The gauge set-up's reach into the main window (IPanelHost).
    void SetRepaintTimer(bool on) override;
    bool PanelEnabled() const override;

    // Cockpits and sub-panels.
    void cboDir_Click();
    void cboSub_Click();
    void cmdNew_Click();
    void Command4_Click();
    void cmdPanel_Click();

    // The configuration step (run by the load step and by every reload).
    void Initialise();
    // The load step: run once, right after the window is made.
    void Form_Load();
    // The full end: the "Exit" button.
    void cmdExit_Click();

    QString StatusText(int panel) const;
    // The link's state machine, as the window drives it.
    const ClientLink& Link() const { return link_; }
    frmPanel* Panel() const { return panels_ ? panels_->Panel() : nullptr; }
    // The owner of the panel's life: it builds, ticks, rebuilds and deletes
    // the panel window.
    PanelOwner& Panels() const { return *panels_; }
    // The FMS, made on first use and kept for the run; every panel gets it.
    clsFMS& Fms();
    // The joysticks of this PC (made on first use).
    StickSet& Sticks();
    // The sticks' set-up windows, opened by "Stick setup" (made on first use).
    StickWindows& StickSetupWindows();
    void cmdStick_Click();
    // The radio gauges that a stick's transfer buttons swap: the shown
    // panel's unless another is handed (none: the item carries the latch).
    void SetStickRadios(StickRadios* radios) { stickRadios_ = radios; }

    // Controls that other parts read or write.
    QLineEdit* txtHost = nullptr;
    QLineEdit* txtIP = nullptr;
    QLineEdit* txtPort = nullptr;
    QLineEdit* txtTalk = nullptr;
    QLineEdit* txtFMS = nullptr;
    QLabel* lblFMS = nullptr;
    QLineEdit* Text1_0 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* lblflaps = nullptr;
    QCheckBox* chkStick = nullptr;
    QLineEdit* txtSticks = nullptr;
    QLineEdit* txtPoll = nullptr;
    QPushButton* cmdStick = nullptr;
    QComboBox* cboStick = nullptr;
    QComboBox* cboDir = nullptr;
    QComboBox* cboSub = nullptr;
    QLineEdit* txtflaps = nullptr;
    QCheckBox* chkPanel = nullptr;
    QLineEdit* txtCPU = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdPanel = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdReload = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdStop = nullptr;
    QGroupBox* fraAP = nullptr;
    QTimer* tmrConn = nullptr;
    QTimer* tmrCount = nullptr;
    QTimer* tmrShow = nullptr;
    QTimer* tmrpanel = nullptr;
    QTimer* tmrkey = nullptr;
    QUdpSocket* Winsock1 = nullptr;

    QAction* mnuLockGauges = nullptr;
    QAction* mnuRemoteSwitching = nullptr;
    QAction* mnuNoBorder = nullptr;
    QAction* mnuKeyCommands = nullptr;
    QAction* mnuShowNames = nullptr;
    // The "&Panel" menu's entries by index, and the conversion submenu's.
    std::vector<QAction*> mnuPanel;
    std::vector<QAction*> mnuConversion;
    QAction* mnuPelorin = nullptr;
    // The panel's entry points as the hardware interface reaches them; while
    // it gives none, driver commands do nothing and read-backs are 0.
    std::function<IPanelCommands*()> HardwarePanel;

    // The "&Panel" menu (entries by index) and its conversion submenu.
    void Panel_Click(int index);
    // True, after telling the user, while the panel's files hold another
    // design size than the loaded panel (converted, not yet reloaded).
    bool RefusedBeforeReload();
    void Conversion_Click(int index);
    void SetConversionMenuChecks(int item) override;
    // The sub-panel list and the key table, for the panel's local commands
    // and its key lookup.
    int SubPanelIndex() const override;
    int SubPanelCount() const override;
    void SelectSubPanel(int index) override;
    const KeyTable* KeyAssignments() const override;
    bool ShowGaugeNames() const override;
    // Opens the key table editor, modally; filled when the editor lands.
    std::function<void()> ShowKeyCommands;
    // "Configure Key Commands" on the program's key table, modal.
    void ShowKeyCommandDialog();
    // Opens the gauge copy window, not modal.
    std::function<void()> ShowCopyGauge;
    // The cockpit files windows: template save (not modal), import of older
    // panels (modal).
    void ShowSaveTemplate();
    void ShowImport();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildPanelMenu(QMenu* panel);
    void Form_Activate();
    void mnuFileExit_Click();
    void mnuHelpManual_Click();
    void chkStick_Click();
    void txtSticks_Change();
    void FilterBox(QLineEdit* box, int decimalMode, bool minusAllowed);
    void WriteFlapsFile(const QString& cockpitDir);
    void ClosePanelWindows();
    void ShowPanelSetup();
    void ChooseMaster(const QString& fmc);
    void ReadDatagrams();
    void ConfigurationReply(const QString& text);
    void StopRequest();
    void DataRecord();
    void SendDatagram(const QByteArray& bytes);
    // Who asked for a check of the server host: the start, the host box
    // (which binds the socket once the host is found), the address box
    // (bound already), or a call that found no address yet.
    enum class HostAsk { Start, HostBox, AddressBox, Call };
    void ApplyHostCheck(HostAsk by);
    // Checks the server host off this thread (HostCheck): its address comes
    // to HostFound, then its echo to TellEcho. Only the host asked last is
    // taken; the calls go on to the host found before meanwhile.
    void CheckServerHost(const QString& host, HostAsk by);
    void HostFound(const QString& host, const QString& address);
    // The host found (or a dotted address, at once): the calls go to it.
    void UseServerHost(const QString& host, const QString& address, HostAsk by);
    void TellEcho(const QString& host, const QString& address, int32_t status);
    // Marks the panel as without data (or takes the mark off), and logs the
    // change.
    void MarkPanelNoData(bool noData);
    // The server answered a call with a refusal (no slot for this PC).
    void Refused(const QString& reason);
    // The server checks this PC's call (Link::WriteCheck): the call goes
    // again with the check's digits.
    void AnswerCheck(const QString& digits);
    // A note of the server on the call it answers: status panel 2, the log once.
    void Noted(const QString& note);
    // At the first set-up of the run, on the FMS master: the plan the last
    // run left is cleared for everyone (MasterPlanAtStart).
    void RetireLastRunsPlanOnce();
    RefusalLog refusalLog_;
    RefusalLog noteLog_{QStringLiteral("Note from Kordex: ")};
    void StartMcpDriver();
    void CloseMcpDriver();
    // The hardware interface for drivers and the MCP driver as a child program.
    void StartHardwareInterface();
    void Hardware_Click();
    void LaunchMcpDriver();
    // "No com port. ..." with a critical icon: no port to start the driver on.
    void NoMcpPortMessage();
    std::shared_ptr<HardwareService> hwService_;
    HwRpcServer* hwServer_ = nullptr;
    McpDriverProcess* mcpDriver_ = nullptr;
    [[noreturn]] void EndRun();

    QString textPath_;
    QString panelName_;
    float resolX_ = 0;
    float resolY_ = 0;
    int32_t xPlane_ = 0;
    bool quitting_ = false;
    bool initialising_ = false;
    QString remoteHost_;     // the host text the link sends to; empty: none set
    QString remoteAddress_;  // its address as the host check found it
    HostCheck* hostCheck_ = nullptr;
    QString hostAsked_;  // the host whose check is awaited; empty: none
    HostAsk hostAskedBy_ = HostAsk::Call;
    int queuedArrivals_ = 0;  // datagrams read and not yet handled
    bool lastRunsPlanChecked_ = false;
    // The master's folder, looked at off this thread: the last look that
    // answered (and when; it stands until the start step it serves ends),
    // whether its silence was told, and a panel built without it that is
    // built again once it answers.
    std::unique_ptr<MasterShareProbe> shareProbe_;
    std::optional<MasterShareProbe::Result> shareAnswer_;
    int64_t shareAnsweredMs_ = -1;
    bool shareAnswerStands_ = false;
    bool shareSilentTold_ = false;
    bool shareRebuildDue_ = false;
    bool shareRebuildWanted_ = false;
    std::optional<MasterShareProbe::Result> LookAtMasterShare(const QString& folder, const QString& flagFile);
    void MasterShareAnswered(const MasterShareProbe::Result& result, bool late);
    void RebuildForMasterShare();
    // The FMC setting as read, or as the user named the master since: saved
    // back as it is (empty stays empty on the master, whose box shows its
    // own name).
    QString fmcSetting_;
    // An answer to no call of ours was logged since the last call.
    bool unaskedTold_ = false;
    bool checkTold_ = false;
    // The note that came with the call's answer, until its panel stands.
    QString noteShown_;
    QString boundAddress_;  // local address of the last good bind
    // The IP setting was empty: the address was found at start, and is
    // found again when the PC's address changes (CheckOwnAddress).
    bool ipFound_ = false;
    void CheckOwnAddress();
    int boundPort_ = -1;
    ClientLink link_;
    std::unique_ptr<PanelOwner> panels_;
    QString rejectedCockpit_;  // a cockpit name from the server we told the user about
    std::unique_ptr<FmsHost> fmsHost_;
    StickSet* sticks_ = nullptr;
    StickWindows* stickWindows_ = nullptr;
    std::unique_ptr<PanelRadios> panelRadios_;
    StickRadios* stickRadios_ = nullptr;
    QLabel* statusPanel1_ = nullptr;
    QLabel* statusPanel2_ = nullptr;

    // ---- Planning commands: the Flightplan menu and the planner window ----
public:
    // kind 0: an FS2004 plan, 1: an FSX plan.
    void ImportFsFlightplan(int kind);
    void FMSType_Click(int index);
    void CheckFmsType(int item) override;
    // Made on first use; they live as long as the main window.
    Planner& PlannerWindow();
    PanelPlanningLink& PlanningLink();

private:
    void BuildFlightplanMenu(QMenu* flightplan);
    PlanningCommands& Commands();
    std::unique_ptr<PanelPlanningLink> planningLink_;
    std::unique_ptr<PfdPlannerLink> pfdPlanner_;
    QPointer<Planner> plannerWindow_;
    std::unique_ptr<PlanningCommands> planningCommands_;
    std::array<QAction*, 4> fmsTypeActions_{};
};
