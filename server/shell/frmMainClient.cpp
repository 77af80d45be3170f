#include "server/shell/frmMainClient.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <utility>
#include "common/classic/SeqFile.h"
#include "common/cockpits/frmNew.h"
#include "common/helpers/modMainHelpers.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/IniBatch.h"
#include "common/ini/IniDocument.h"
#include "common/locale/modLocale.h"
#include "common/simwire/SimOffsets.h"
#include "platform/dialogs/Dialogs.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/CycleTicks.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/FrmTip.h"
#include "server/shell/NoSlotPorts.h"
#include "server/shell/ServerTexts.h"
#include "server/shell/SoundEffects.h"
#include "server/shell/frmConnect.h"
#include "server/shell/frmDir.h"
#include "server/shell/frmSave.h"
#include "server/shell/frmSound.h"
#include "server/shell/frmTestMCP.h"
#include "server/shell/modMain.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsSrv.h"
#include "server/state/ClientLinks.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

namespace {
frmMainClient*& TheInstance()
{
    static frmMainClient* instance = nullptr;
    return instance;
}

QLineEdit* HiddenBox(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->hide();
    return b;
}

// The data cycle's sound step, played by the aircraft sound effects.
class WindowCycleSounds : public ICycleSounds {
public:
    explicit WindowCycleSounds(const QAction* enableSound) : enableSound_(enableSound) {}
    bool AircraftSoundsEnabled() const override { return enableSound_->isChecked(); }
    bool EngineStartSoundOn() const override { return Sounds().Settings.Start.Enabled == 1; }
    void PlayEngineSounds(int engine) override
    {
        const EngineState& e = Cycle().EngineStateTable.at(static_cast<size_t>(engine));
        Sounds().PlayEngineSounds(engine, e.MagnetoSwitch, e.Combustion, Cycle().EngineType == 1);
    }
    void UpdateAircraftSounds() override
    {
        const CycleState& c = Cycle();
        Sounds().UpdateAircraftSounds({c.GroundSpeed, c.CurrentVerticalSpeed, c.OnGround, c.Bank});
    }

private:
    const QAction* enableSound_;
};

}  // namespace

frmMainClient::frmMainClient(QWidget* parent) : QMainWindow(parent)
{
    TheInstance() = this;
    setObjectName(QStringLiteral("frmMainClient"));
    BuildControls();
    BuildMenus();
    SetTabs();
    AttachServerWindow(this);
    auto list = std::make_unique<ConnectionList>();
    connections_ = list.get();
    noSlotPorts_ = new NoSlotPorts(this);
    SetClientLinks(std::move(list));
    WireServices();
    SetCycleSounds(std::make_unique<WindowCycleSounds>(mnuEnableSound));
    GuidanceHost& host = RunObjects().Host();
    host.serverRunning = [this] { return ServingStarted; };
    host.logEnabled = [this] { return LogSwitch > 0; };
}

frmMainClient::~frmMainClient()
{
    // Boxes losing the focus while the window goes must not call into it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
    if (&ServerWindow() == this)
        AttachServerWindow(nullptr);
    if (&ClientLinks() == connections_)
        SetClientLinks(nullptr);
    SetCycleSounds(nullptr);
    GuidanceHost& host = RunObjects().Host();
    host.serverRunning = [] { return false; };
    host.logEnabled = [] { return false; };
    if (TheInstance() == this)
        TheInstance() = nullptr;
}

frmMainClient* frmMainClient::Instance() { return TheInstance(); }

void frmMainClient::BuildControls()
{
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    auto* connection = new QGroupBox(QStringLiteral("Connection"), central);
    auto* c = new QGridLayout(connection);
    txtClients = new QLineEdit(QStringLiteral("1"), connection);
    txtClients->setToolTip(QStringLiteral("How many clients you connect"));
    txtIP = new QLineEdit(connection);
    txtIP->setToolTip(QStringLiteral("Empty box and restart wil read IP address"));
    txtPort = new QLineEdit(connection);
    txtPort->setToolTip(QStringLiteral("Lowest port value (for 1st client)"));
    auto* ipLabel = new QLabel(QStringLiteral("Kordex IP address"), connection);
    ipLabel->setToolTip(QStringLiteral("For example 192.168.0.1"));
    c->addWidget(new QLabel(QStringLiteral("Clients"), connection), 0, 0);
    c->addWidget(txtClients, 0, 1);
    c->addWidget(ipLabel, 1, 0);
    c->addWidget(txtIP, 1, 1);
    c->addWidget(new QLabel(QStringLiteral("Base Port"), connection), 2, 0);
    c->addWidget(txtPort, 2, 1);
    lblSlots_ = new QLabel(connection);
    lblSlots_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c->addWidget(new QLabel(QStringLiteral("Served"), connection), 3, 0, Qt::AlignTop);
    c->addWidget(lblSlots_, 3, 1);
    grid->addWidget(connection, 0, 0);

    auto* sticks = new QGroupBox(central);
    auto* s = new QGridLayout(sticks);
    chkStick = new QCheckBox(QStringLiteral("Enable joysticks "), sticks);
    txtSticks = new QLineEdit(QStringLiteral("1"), sticks);
    txtPoll = new QLineEdit(QStringLiteral("200"), sticks);
    cboStick = new QComboBox(sticks);
    cmdStick = new QPushButton(QStringLiteral("Stick setup..."), sticks);
    cmdStick->setEnabled(false);
    chkStick->setToolTip(QStringLiteral("Local sticks on"));
    txtSticks->setToolTip(QStringLiteral("How many to use"));
    txtPoll->setToolTip(QStringLiteral("Get stick data interval"));
    cboStick->setToolTip(QStringLiteral("Which one to set"));
    cmdStick->setToolTip(QStringLiteral("Assign FS functions to axes, buttons"));
    connect(chkStick, &QCheckBox::clicked, this, &frmMainClient::chkStick_Click);
    connect(txtSticks, &QLineEdit::textEdited, this, &frmMainClient::txtSticks_Change);
    connect(cmdStick, &QPushButton::clicked, this, &frmMainClient::cmdStick_Click);
    s->addWidget(cmdStick, 3, 0);
    s->addWidget(chkStick, 0, 0, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("How many sticks"), sticks), 1, 0);
    s->addWidget(txtSticks, 1, 1);
    s->addWidget(new QLabel(QStringLiteral("Polling time (ms)"), sticks), 2, 0);
    s->addWidget(txtPoll, 2, 1);
    s->addWidget(cboStick, 3, 1);
    grid->addWidget(sticks, 1, 0);

    auto* aircraft = new QGroupBox(QStringLiteral("Aircraft"), central);
    auto* a = new QGridLayout(aircraft);
    cboDir = new QComboBox(aircraft);
    cboDir->setToolTip(QStringLiteral("Aiircraft must match FS aircraft"));
    Command1 = new QPushButton(QStringLiteral("Templates..."), aircraft);
    Command1->setToolTip(QStringLiteral("Create new a/c from template"));
    cmdSound = new QPushButton(QStringLiteral("Sound..."), aircraft);
    chkLog = new QCheckBox(QStringLiteral("Write logfile"), aircraft);
    txtFlaps = HiddenBox(aircraft, "txtFlaps",
                         QStringLiteral("Enter flap positions comma separated for joystick input (max 16)"));
    a->addWidget(new QLabel(QStringLiteral("Select Aircraft"), aircraft), 0, 0);
    a->addWidget(cboDir, 0, 1);
    a->addWidget(Command1, 1, 0);
    a->addWidget(cmdSound, 1, 1);
    a->addWidget(chkLog, 2, 0);
    a->addWidget(txtFlaps, 3, 0, 1, 2);
    grid->addWidget(aircraft, 0, 1, 2, 1);

    // Kept but never shown: the simulator link and the dispatch use them.
    Command2 = new QPushButton(QStringLiteral("Test MCP"), central);
    Command2->hide();
    chkSound = new QCheckBox(QStringLiteral("Enable Aircraft sounds"), central);
    chkSound->hide();
    chkFuel = new QCheckBox(QStringLiteral("Enable dual fuel selectors"), central);
    chkFuel->setObjectName(QStringLiteral("chkFuel"));
    chkFuel->setEnabled(false);
    chkFuel->hide();
    chkBrake = new QCheckBox(QStringLiteral("Steer with  differential braking"), central);
    chkBrake->hide();
    txtFuelL = HiddenBox(central, "txtFuelL");
    txtFuelR = HiddenBox(central, "txtFuelR");
    txtLeftMain = HiddenBox(central, "txtLeftMain");
    txtLeftAux = HiddenBox(central, "txtLeftAux");
    txtRightAux = HiddenBox(central, "txtRightAux");
    txtRightMain = HiddenBox(central, "txtRightMain");

    cmdExit4 = new QPushButton(QStringLiteral("Exit"), central);
    cmdExit4->setObjectName(QStringLiteral("cmdExit4"));
    cmdExit4->setToolTip(QStringLiteral("Exit program"));
    cmdStop = new QPushButton(QStringLiteral("Stop"), central);
    cmdStop->hide();
    cmdStopCts = new QPushButton(QStringLiteral("Stop Clients"), central);
    cmdStopCts->setToolTip(QStringLiteral("Disconnect from clients"));
    cmdStopCts->hide();
    grid->addWidget(cmdExit4, 2, 1);
    setCentralWidget(central);

    statusPanel1_ = new QLabel(this);
    statusPanel2_ = new QLabel(this);
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar()->addWidget(statusPanel1_, 1);
    statusBar()->addWidget(statusPanel2_, 1);

    tmrTicks = new QTimer(this);
    tmrTicks->setInterval(400);
    tmrPause = new QTimer(this);
    tmrPause->setInterval(1000);
    FuelTimer = new QTimer(this);
    FuelTimer->setInterval(30000);
    tmrData = new QTimer(this);
    tmrAfds = new QTimer(this);

    connect(cmdExit4, &QPushButton::clicked, this, &frmMainClient::cmdExit4_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmMainClient::cmdStop_Click);
    connect(cmdStopCts, &QPushButton::clicked, this, &frmMainClient::cmdStopCts_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMainClient::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMainClient::Command2_Click);
    connect(cmdSound, &QPushButton::clicked, this, &frmMainClient::cmdSound_Click);
    connect(cboDir, &QComboBox::activated, this, &frmMainClient::cboDir_Click);
    connect(chkLog, &QCheckBox::clicked, this, [this] { LogSwitch = chkLog->isChecked() ? 1 : 0; });
    connect(chkFuel, &QCheckBox::toggled, this, [](bool on) { DispatchKept().DualFuelSelectorsEnabled = on; });
    connect(txtClients, &QLineEdit::textEdited, this, &frmMainClient::txtClients_Change);
    for (QLineEdit* box : {txtPoll, txtPort})
        connect(box, &QLineEdit::textEdited, this, [box] {
            const QString f = modClient::FilterNumericText(box->text(), 1, false);
            box->setText(f.isEmpty() || f != box->text() ? QStringLiteral("0") : f);
        });
    connect(txtPort, &QLineEdit::editingFinished, this, &frmMainClient::txtPort_LostFocus);
    connect(txtIP, &QLineEdit::editingFinished, this, &frmMainClient::txtIP_LostFocus);
    connect(tmrTicks, &QTimer::timeout, this, &frmMainClient::tmrTicks_Timer);
    connect(tmrPause, &QTimer::timeout, this, &frmMainClient::tmrPause_Timer);
    connect(FuelTimer, &QTimer::timeout, this, &frmMainClient::FuelTimer_Timer);
    connect(tmrData, &QTimer::timeout, this, [] { modMain::RunDataCycle(RunObjects()); });
    connect(tmrAfds, &QTimer::timeout, this, [] { modMain::AfdsTimerProc(RunObjects()); });
}

void frmMainClient::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("&Import 6.x panels")), &QAction::triggered, this,
            &frmMainClient::File_Import_Click);
    connect(file->addAction(QStringLiteral("&Save as Template")), &QAction::triggered, this,
            &frmMainClient::File_SaveTemplate_Click);
    QAction* exit = file->addAction(QStringLiteral("&Exit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(exit, &QAction::triggered, this, &frmMainClient::cmdExit4_Click);

    QMenu* network = menuBar()->addMenu(QStringLiteral("&Network"));
    connect(network->addAction(QStringLiteral("&Rescan")), &QAction::triggered, this,
            &frmMainClient::Network_Rescan_Click);
    mnuFindFsuipc = network->addAction(QStringLiteral("&Find FSUIPC"));
    connect(mnuFindFsuipc, &QAction::triggered, this, &frmMainClient::Network_FindFsuipc_Click);

    QMenu* airac = menuBar()->addMenu(QStringLiteral("&AIRAC"));
    connect(airac->addAction(QStringLiteral("&Status")), &QAction::triggered, this, &frmMainClient::Airac_Status_Click);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("Se&ttings"));
    mnuAutoTQ = settings->addAction(QStringLiteral("&Automatic TQ"));
    mnuEnableSound = settings->addAction(QStringLiteral("&Enable acft sound"));
    mnuFsOnTop = settings->addAction(QStringLiteral("FS on &top"));
    mnuFsMaximized = settings->addAction(QStringLiteral("FS &maximized"));
    mnuWriteMcpOffsets = settings->addAction(QStringLiteral("&Write MCP offsets"));
    for (QAction* a : {mnuAutoTQ, mnuEnableSound, mnuFsOnTop, mnuFsMaximized, mnuWriteMcpOffsets})
        a->setCheckable(true);
    connect(mnuEnableSound, &QAction::triggered, this, &frmMainClient::Settings_EnableSound_Click);
    connect(mnuWriteMcpOffsets, &QAction::triggered, this, &frmMainClient::Settings_WriteMcpOffsets_Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Manual")), &QAction::triggered, this, &frmMainClient::Help_Manual_Click);
    connect(help->addAction(QStringLiteral("&Show checklist")), &QAction::triggered, this,
            &frmMainClient::Help_ShowChecklist_Click);
}

void frmMainClient::SetTabs()
{
    const QList<QWidget*> chain = {chkStick, txtSticks,   txtPoll,      cboStick,   cboDir,      Command1,
                                   chkFuel,  txtLeftMain, txtRightMain, txtLeftAux, txtRightAux, chkBrake,
                                   txtFlaps, chkSound,    cmdStop,      cmdExit4};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void frmMainClient::WireServices()
{
    ConnectionServices& s = Services();
    s.ReadEngineCount = [] {
        clsFSUIPC& link = FSUIPC();
        if (!link.LinkOpen())
            return static_cast<int>(Connection().SimEngineCount);
        link.ReadBytes(SimOffset::EngineCount, 1, 1);
        return static_cast<int>(link.ByteBuffer().at(1));
    };
    s.ReplyVersion = [] {
        const clsFSUIPC& link = FSUIPC();
        return link.XPlane() == 1 ? 1 : static_cast<int>(link.FSUIPC_FS_Version);
    };
    s.FlapIncrement = [] { return FSUIPC().XPlane() == 1 ? 0 : static_cast<int>(Connection().FlapIncrement); };
    s.CockpitName = [this] { return cboDir->currentText(); };
    s.RecordText = [] { return Cycle().SimDataRecord; };
    s.Dispatch = [](const Link::CommandItem& item) { modMain::DispatchCommandItem(RunObjects(), item); };
    s.ConfiguredMaster = [this] { return master_; };
    s.ClientAccepted = [this] {
        cmdSound->setEnabled(false);
        txtClients->setEnabled(false);
    };
    s.StartServing = [this] {
        Sounds().Start();
        if (Connection().SimNumber < Connection().SimNumberThreshold)
            tmrPause->start();
        ServingStarted = true;
    };
    AircraftSounds& sounds = Sounds();
    sounds.Status = [this](const QString& text) { SetStatusText(1, text); };
    sounds.SetMagneto = [](int engine, int position) {
        Eng().Magneto(static_cast<int16_t>(engine), static_cast<int16_t>(position));
    };
}

QString frmMainClient::GetNext(QString& cfgline, const QString& sep)
{
    return modMain::NextItem(cfgline, sep.isEmpty() ? QChar(' ') : sep.at(0));
}

void frmMainClient::SetStatusText(int panel, const QString& text)
{
    if (ApplyStatusText(panel, text, status_))
        (panel == 2 ? statusPanel2_ : statusPanel1_)->setText(text);
}

void frmMainClient::ShowStatusText(int panel, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    status_.at(panel == 2 ? 1 : 0) = text;
    (panel == 2 ? statusPanel2_ : statusPanel1_)->setText(text);
}

QString frmMainClient::StatusText(int panel) const { return status_.at(panel == 2 ? 1 : 0); }

bool frmMainClient::WriteMcpOffsets() const { return mnuWriteMcpOffsets->isChecked(); }

void frmMainClient::ShowFlapBox() { txtFlaps->show(); }

bool frmMainClient::FlapBoxVisible() const { return !txtFlaps->isHidden(); }

void frmMainClient::SetFuelSelectorTexts(const QString& left, const QString& right)
{
    txtFuelL->setText(left);
    txtFuelR->setText(right);
    // The dispatch steps the selectors from these texts.
    DispatchKept().FuelSelectorTextLeft = left;
    DispatchKept().FuelSelectorTextRight = right;
}

QLineEdit* frmMainClient::TankBox(Tank tank) const
{
    switch (tank) {
        case LeftAux:
            return txtLeftAux;
        case LeftMain:
            return txtLeftMain;
        case RightAux:
            return txtRightAux;
        case RightMain:
            return txtRightMain;
    }
    return txtLeftMain;
}

void frmMainClient::SetTankBox(Tank tank, const QString& text, const QString& tip)
{
    TankBox(tank)->setText(text);
    TankBox(tank)->setToolTip(tip);
}

QString frmMainClient::TankBoxText(Tank tank) const { return TankBox(tank)->text(); }

QString frmMainClient::TankBoxTip(Tank tank) const { return TankBox(tank)->toolTip(); }

void frmMainClient::StartTimer(int id, int intervalMs) { (id == 1 ? tmrAfds : tmrData)->start(intervalMs); }

void frmMainClient::KillTimer(int id) { (id == 1 ? tmrAfds : tmrData)->stop(); }

bool frmMainClient::TimerActive(int id) const { return (id == 1 ? tmrAfds : tmrData)->isActive(); }
