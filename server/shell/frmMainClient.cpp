#include "server/shell/frmMainClient.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUdpSocket>
#include <utility>
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/Regional.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/classic/Variant.h"
#include "common/cockpits/frmNew.h"
#include "common/helpers/modMainHelpers.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/IniBatch.h"
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "common/paths/RuntimePaths.h"
#include "common/simwire/SimOffsets.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/shares/Shares.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/CycleTicks.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/CockpitFolders.h"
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

#ifndef KORDEX_VERSION
#define KORDEX_VERSION "0.0"
#endif

namespace {
const QString kSection = QStringLiteral("Kordex");

frmMainClient*& TheInstance()
{
    static frmMainClient* instance = nullptr;
    return instance;
}

qint64 TickCount()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

QLineEdit* HiddenBox(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->hide();
    return b;
}

// Kordex.ini, key by key: a missing or garbled key takes its default, and
// the log says so. A number beyond its range takes the nearest allowed value;
// the log and the status bar name the range, and the key is noted so that
// saving writes back what the user wrote.
class Settings {
public:
    Settings(QString file, std::map<QString, std::pair<QString, QString>>* outOfRange)
        : file_(std::move(file)), outOfRange_(outOfRange)
    {
    }
    QString Text(const QString& key) const { return rw_.ReadKey(kSection, key, file_).ToText(); }
    int Integer(const QString& key, int defaultValue, int min = -32768, int max = 32767)
    {
        const Variant v = rw_.ReadKey(kSection, key, file_);
        if (v.IsNumber() && v.ToDouble() >= min && v.ToDouble() <= max)
            return static_cast<int>(RoundHalfEven(v.ToDouble()));
        if (v.IsNumber()) {
            const int used = v.ToDouble() < min ? min : max;
            const QString told = "Kordex.ini: " + key + "=" + Text(key).trimmed() + " is out of range " +
                                 QString::number(min) + ".." + QString::number(max) + ", using " +
                                 QString::number(used);
            WriteLog(told);
            ServerWindow().SetStatusText(2, told);
            told_ << told;
            if (outOfRange_)
                (*outOfRange_)[key] = {Text(key).trimmed(), QString::number(used)};
            return used;
        }
        Fallback(key, QString::number(defaultValue));
        return defaultValue;
    }
    // The numbers beyond their ranges, as told in the log.
    const QStringList& Told() const { return told_; }
    bool Boolean(const QString& key, bool defaultValue)
    {
        const QString t = Text(key).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d != 0;
        Fallback(key, defaultValue ? QStringLiteral("True") : QStringLiteral("False"));
        return defaultValue;
    }

private:
    void Fallback(const QString& key, const QString& value)
    {
        WriteLog("Kordex.ini: " + key + " is missing or not valid, using " + value);
    }
    QString file_;
    std::map<QString, std::pair<QString, QString>>* outOfRange_;
    clsIniRw rw_;
    QStringList told_;
};

// The settings of one save go into the file in one write, so a program that
// ends in the middle leaves either the old file or the new one. The other
// keys and sections of the file stay as they are.
bool WriteSettingsKeys(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& keys,
                       QString* why)
{
    IniBatch ini(file);
    for (const auto& [key, value] : keys)
        if (!ini.WriteKey(section, key, Variant::FromText(value)))
            return false;
    const bool stored = ini.IsOpen() && ini.Commit();
    *why = ini.Why();
    return stored;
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

QString frmMainClient::SimLinkName(const QStringList& arguments, const QString& iniFile)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--sim-link"));
    if (at >= 0 && at + 1 < arguments.size())
        return RuntimePaths::SimulatorLinkPath(arguments.at(at + 1));
    const QString configured = clsIniRw().ReadKey(kSection, QStringLiteral("SimLink"), iniFile).ToText().trimmed();
    return configured.isEmpty() ? LocalSocketTransport::DefaultName() : RuntimePaths::SimulatorLinkPath(configured);
}

QString frmMainClient::GetNext(QString& cfgline, const QString& sep)
{
    return modMain::NextItem(cfgline, sep.isEmpty() ? QChar(' ') : sep.at(0));
}

void frmMainClient::FillDirlist()
{
    const QStringList folders = QDir(ProgramPaths::InProgramFolder(QStringLiteral("Cockpits")))
                                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    cboDir->clear();
    cboDir->addItems(folders);
    modClient::SetComboSelection(cboDir, folders.isEmpty() ? -1 : 0);
}

void frmMainClient::MakeConnections(int count)
{
    for (auto& c : connections_->connections)
        c->CloseSocket();
    connections_->connections.clear();
    noSlotPorts_->Close();
    const clsIniRw rw;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<frmConnect>();
        c->MyID = i;
        // A connection may be kept for one cockpit PC's address.
        c->SetClientAddress(rw.ReadKey(kSection, "ClientIP" + QString::number(i), iniFile_).ToText().trimmed());
        connect(c.get(), &frmConnect::SlotChanged, this, &frmMainClient::ShowSlots);
        connections_->connections.push_back(std::move(c));
    }
    ShowSlots();
}

void frmMainClient::ShowSlots()
{
    if (lblSlots_)
        lblSlots_->setText(connections_->SlotsText());
}

void frmMainClient::Init()
{
    iniFile_ = ProgramPaths::InProgramFolder(QStringLiteral("Kordex.ini"));
    outOfRange_.clear();
    Settings s(iniFile_, &outOfRange_);

    FillDirlist();
    CockpitName = s.Text(QStringLiteral("Cockpit"));
    const int found = cboDir->findText(CockpitName, Qt::MatchFixedString);
    if (found >= 0)
        modClient::SetComboSelection(cboDir, found);
    BasePort = s.Integer(QStringLiteral("Port"), 9000, 1, 32766);
    txtPort->setText(QString::number(BasePort));
    txtIP->setText(s.Text(QStringLiteral("Ip")));
    int clients = s.Integer(QStringLiteral("Clients"), 1, 0, 64);
    if (clients == 0)
        clients = 1;
    if (outOfRange_.count(QStringLiteral("Clients")))
        outOfRange_[QStringLiteral("Clients")].second = QString::number(clients);
    txtClients->setText(QString::number(clients));
    ClientCount = clients;
    master_ = s.Text(QStringLiteral("Master")).trimmed();
    MakeConnections(ClientCount);
    FuelTimer->start();

    const int sticks = s.Integer(QStringLiteral("Joysticks"), 1, 1, 8);
    txtSticks->setText(QString::number(sticks));
    cboStick->clear();
    for (int i = 1; i <= sticks; ++i)
        cboStick->addItem(QString::number(i));
    cboStick->setCurrentIndex(0);
    sticksOnSetting_ = s.Integer(QStringLiteral("JoysticksOn"), 0, 0, 1) == 1;
    chkStick->setChecked(sticksOnSetting_);
    txtPoll->setText(QString::number(s.Integer(QStringLiteral("Polling"), 200, 0, 32767)));

    mnuEnableSound->setChecked(s.Boolean(QStringLiteral("SoundOn"), false));
    cmdSound->setEnabled(mnuEnableSound->isChecked());
    ShowTip = s.Integer(QStringLiteral("ShowTip"), 0, 0, 1);
    const int device = s.Integer(QStringLiteral("IDSoundDevice"), 1, 0, 64);
    Sounds().IDSoundDevice = device == 0 ? 1 : device;
    mnuAutoTQ->setChecked(s.Boolean(QStringLiteral("AutoTQ"), false));
    mnuFsOnTop->setChecked(s.Boolean(QStringLiteral("FSOnTop"), false));
    mnuFsMaximized->setChecked(s.Boolean(QStringLiteral("FSMax"), false));
    mnuWriteMcpOffsets->setChecked(s.Boolean(QStringLiteral("WriteMcpOffsets"), false));

    ShareProgramFolder();

    // A cockpit that is not there is replaced by the first cockpit folder.
    const QString cockpits = ProgramPaths::InProgramFolder(QStringLiteral("Cockpits"));
    if (CockpitName.isEmpty() || !IsFolderName(CockpitName) ||
        !QFileInfo(ProgramPaths::ResolveCase(cockpits + "/" + CockpitName)).isDir())
        CockpitName = cboDir->currentText();
    CockpitName = QFileInfo(ProgramPaths::ResolveCase(cockpits + "/" + CockpitName)).fileName();
    CockpitDir = ProgramPaths::ResolveCase(cockpits + "/" + CockpitName) + "/";
    ReadSoundSettings();

    auto& standby = Cycle().StandbyValues;
    standby[StandbySlot::Com1] = 118;
    standby[StandbySlot::Com2] = 119;
    standby[StandbySlot::Nav1] = 108;
    standby[StandbySlot::Nav2] = 109;
    standby[StandbySlot::Adf] = 200;

    // A setting the server does not run with is said where the user looks,
    // not only in the log (the status bar's line is soon overwritten).
    if (!s.Told().isEmpty())
        MsgBox(s.Told().join('\n'), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Kordex.ini"), this);
}

void frmMainClient::ShareProgramFolder()
{
    // The planner's AIRAC update reads \\<server>\Kordex\Data: the Data folder
    // is offered under this PC's name and under the address the sockets use.
    const QString dataFolder = ProgramPaths::InProgramFolder(QStringLiteral("Data"));
    QDir().mkpath(dataFolder);
    QStringList hosts = {QHostInfo::localHostName()};
    if (!txtIP->text().trimmed().isEmpty() && txtIP->text().trimmed() != hosts.first())
        hosts << txtIP->text().trimmed();
    for (const QString& host : hosts) {
        if (QFileInfo(ProgramPaths::ToLocalPath("\\\\" + host + "\\Kordex\\Data")).isDir())
            continue;
        WriteLog("User path: share Kordex\\Data=\"" + dataFolder + "\" as \\\\" + host + "\\Kordex\\Data at " +
                 Shares::ShareRoot());
        QString error;
        if (!Shares::Publish(host, QStringLiteral("Kordex/Data"), dataFolder, &error))
            WriteLog("Share Kordex: " + error);
    }
}

void frmMainClient::ReadSoundSettings()
{
    QString error;
    const std::optional<SoundSettings> read =
        ReadSoundCfg(CockpitDir + "sound.cfg", mnuEnableSound->isChecked(), &error);
    Sounds().CockpitDir = CockpitDir;
    if (read) {
        Sounds().Settings = *read;
        return;
    }
    // Without its settings the cockpit has no aircraft sounds; the server runs on.
    Sounds().Settings = SoundSettings{};
    WriteLog("Sound: " + error + "; aircraft sounds are off");
    SetStatusText(2, "Sound: " + error);
}

void frmMainClient::SaveCFG()
{
    SetStatusText(1, QStringLiteral("Save configuration"));
    CockpitName = cboDir->currentText();
    auto integer = [](QLineEdit* box) { return QString::number(static_cast<int16_t>(Val(box->text()))); };
    auto boolean = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    QList<std::pair<QString, QString>> keys = {
        {QStringLiteral("Cockpit"), CockpitName},
        {QStringLiteral("Port"), QString::number(static_cast<int16_t>(BasePort))},
        {QStringLiteral("Ip"), txtIP->text()},
        {QStringLiteral("Clients"), integer(txtClients)},
        {QStringLiteral("Joysticks"), integer(txtSticks)},
        {QStringLiteral("JoysticksOn"), QString::number(chkStick->isChecked() ? 1 : 0)},
        {QStringLiteral("Polling"), integer(txtPoll)},
        {QStringLiteral("SoundOn"), boolean(mnuEnableSound->isChecked())},
        {QStringLiteral("ShowTip"), QString::number(static_cast<int16_t>(ShowTip))},
        {QStringLiteral("IDSoundDevice"), QString::number(static_cast<int16_t>(Sounds().IDSoundDevice))},
        {QStringLiteral("AutoTQ"), boolean(mnuAutoTQ->isChecked())},
        {QStringLiteral("FSOnTop"), boolean(mnuFsOnTop->isChecked())},
        {QStringLiteral("FSMax"), boolean(mnuFsMaximized->isChecked())},
        {QStringLiteral("WriteMcpOffsets"), boolean(WriteMcpOffsets())},
    };
    // A number read beyond its range and not changed since stays as the
    // user wrote it.
    for (auto& [key, value] : keys) {
        const auto kept = outOfRange_.find(key);
        if (kept != outOfRange_.end() && kept->second.second == value)
            value = kept->second.first;
    }
    QString why;
    if (!WriteSettingsKeys(iniFile_, kSection, keys, &why)) {
        WriteLog("Save configuration: cannot write " + iniFile_);
        // The file on the disk stays as it was; the user learns why the
        // session's settings are not in it.
        MsgBox(
            iniFile_ + " could not be saved: " + (why.isEmpty() ? QStringLiteral("Check your file permissions") : why),
            MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Kordex"));
    }
}

void frmMainClient::WriteSoundPars(const QString& folder)
{
    if (!WriteSoundCfg(folder + "sound.cfg", Sounds().Settings))
        WriteLog("Sound settings: cannot write " + folder + "sound.cfg");
}

void frmMainClient::Form_Load()
{
    SetTabs();
    txtClients->setText(QStringLiteral("0"));
    ClientCount = 1;
    // The start (modMain::Main) has begun this run's log; a window loaded
    // by itself begins one here.
    if (Log::Path() != ProgramPaths::InProgramFolder(QStringLiteral("log.txt")))
        Log::StartRun(ProgramPaths::InProgramFolder(QStringLiteral("log.txt")));
    Init();
    setWindowTitle(QStringLiteral("Kordex"));
    show();
    if (ShowTip == 1) {
        FrmTip tip(this, ServerTexts::kStartChecklistCaption, true);
        tip.SetTipText(ServerTexts::StartChecklist());
        Dialogs().ExecModal(&tip);
        ShowTip = tip.ShowTipAfter(ShowTip);
    }
    SetStatusText(2, QStringLiteral("Waiting for clients...."));
    QApplication::processEvents();

    SetStatusText(1, QStringLiteral("Init IPC"));
    clsFSUIPC& link = FSUIPC();
    if (!link.LinkOpen())
        link.SetTransport(std::make_unique<LocalSocketTransport>(SimLinkName(QApplication::arguments(), iniFile_)));
    if (!link.Open()) {
        // A start that found no simulator is a failed run: a service manager
        // starts the server again (Restart=on-failure) until one answers.
        WriteLog(QStringLiteral("Init IPC: no simulator on the link, Kordex ends with status 1"), Log::Level::Error);
        exitStatus_ = 1;
        cmdExit4_Click();
        return;
    }
    setWindowTitle(QStringLiteral("Kordex ") + KORDEX_VERSION + " on: " + link.FSVersion() +
                   ", UIPC version: " + link.IPCVersion());
    WriteLog("Simulator link up: " + link.FSVersion() + " answers, interface version " + link.IPCVersion());
    SetStatusText(1, QStringLiteral("Start "));
    modMain::ConnectSimulator([this] { LoadStepAfterConnection(); });
}

void frmMainClient::LoadStepAfterConnection()
{
    SetStatusText(1, QStringLiteral("Init flaps"));
    try {
        BuildFlapDetentTable();
    } catch (const RuntimeError& e) {
        WriteLog("Init flaps: " + e.Description());
        SetStatusText(2, "Init flaps: " + e.Description());
    }
    SetStatusText(1, QStringLiteral("SetSocks"));
    SetSocks();
    SetStatusText(1, QStringLiteral("OK"));
    ticks_ = 0;
    tmrTicks->start();
    // A name still being looked up shows the tip when its bind fails.
    if (SocksPending())
        tipOnNetworkProblem_ = true;
    else if (NetworkProblem)
        ShowNetworkProblemTip();
}

void frmMainClient::BuildFlapDetentTable()
{
    const QString path = CockpitDir + "Flaps.cfg";
    if (!QFileInfo::exists(path)) {
        MsgBox(path + " not found", MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"), this);
        EndProgram(1);
    }
    SeqReader file(QByteArray{});
    QString line;
    if (SeqReader::Open(path, file) && !file.Eof())
        line = file.LineInput();
    txtFlaps->setText(line);
    flapsReadFrom_ = CockpitDir;
    FlapDetentArray table = FlapDetentTable;
    int maxAngle = 0;
    if (FSUIPC().XPlane() == 1 || Connection().SimNumber < 2) {
        Flaps::FromAngles(table, line, &maxAngle);
        txtFlaps->setEnabled(true);
        txtFlaps->show();
    } else {
        table[0].FlapAngle = Connection().FlapDetentCount;
        txtFlaps->setEnabled(false);
        txtFlaps->hide();
    }
    Flaps::SpreadDetents(table, table[0].FlapAngle);
    FlapDetentTable = table;
}

void frmMainClient::ShowNetworkProblemTip()
{
    FrmTip tip(this, QStringLiteral("Something went wrong with the network..."), false);
    tip.SetTipText(
        "\nThis program will find its IP address automatically, if you empty the IP box and start it again.\n\n"
        "This will go wrong if you start both Kordex and Vantrel on the same machine. The program that is "
        "started secondly will be unable to use that same IP address. In that case you need to add an extra "
        "IP address.\n\nYou can type one manually if you want. If it is not an IP address, or not on this "
        "network, the error will be displayed.");
    Dialogs().ExecModal(&tip);
}

bool frmMainClient::BindSock(frmConnect& connection, int port, const QString& address)
{
    QString error;
    if (connection.Bind(QHostAddress(address), static_cast<quint16>(port), &error)) {
        NetworkProblem = false;
        return true;
    }
    MsgBox(QStringLiteral("Incorrect PC Name or IP address,\nplease empty IP box and restart Kordex"), MsgButtons::Ok,
           MsgIcon::Exclamation, QString(), this);
    NetworkProblem = true;
    return false;
}

void frmMainClient::SetSocks()
{
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
    tipOnNetworkProblem_ = false;
    if (connections_->connections.empty())
        return;
    const QString own = OwnIPv4Address();
    const QString address = txtIP->text().trimmed();
    if (address.isEmpty() || address == own) {
        txtIP->setText(own);
        BindSocks(own);
        return;
    }
    // This PC's own name: its address on the network (the hosts file may
    // name a loopback address no other PC reaches).
    if (address.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0) {
        BindSocks(own);
        return;
    }
    if (!QHostAddress(address).isNull()) {
        BindSocks(address);
        return;
    }
    // Another PC name: the system's resolver may wait seconds for a name
    // server, so the window goes on while it answers.
    lookupId_ = QHostInfo::lookupHost(address, this, [this, address](const QHostInfo& info) {
        lookupId_ = -1;
        const QString found = FirstIPv4(info.addresses());
        if (found.isEmpty()) {
            WriteLog("SetSocks: the PC name " + address + " has no IPv4 address (" + info.errorString() + ")");
            NetworkProblem = true;
            MsgBox(QStringLiteral("Incorrect PC Name or IP address,\nplease empty IP box and restart Kordex"),
                   MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
        } else {
            BindSocks(found);
        }
        if (std::exchange(tipOnNetworkProblem_, false) && NetworkProblem)
            ShowNetworkProblemTip();
    });
}

void frmMainClient::BindSocks(const QString& address)
{
    // Every connection is bound, whichever address the box names.
    for (size_t i = 0; i < connections_->connections.size(); ++i) {
        frmConnect& c = *connections_->connections[i];
        c.MyID = static_cast<int>(i);
        QString error;
        if (c.Bind(QHostAddress(address), static_cast<quint16>(BasePort + static_cast<int>(i)), &error))
            continue;
        const QAbstractSocket::SocketError code = c.Winsock->error();
        QString text = error;
        if (code == QAbstractSocket::AddressInUseError)
            text = QStringLiteral("IP Address in use, maybe for Kordex or another Vantrel on this machine?");
        else if (code == QAbstractSocket::SocketAddressNotAvailableError)
            text = QStringLiteral("IP Address does not exist on this machine");
        else if (code == QAbstractSocket::UnsupportedSocketOperationError)
            text = QStringLiteral("Please check your network setup. Protocols not available?");
        WriteLog("SetSocks: " + text);
        MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        NetworkProblem = true;
        return;
    }
    NetworkProblem = false;
    const int clients = static_cast<int>(connections_->connections.size());
    noSlotPorts_->Bind(QHostAddress(address), BasePort, clients);
    WriteLog("Serving " + QString::number(clients) + (clients == 1 ? " cockpit client" : " cockpit clients") + " on " +
             address + ", UDP port" +
             (clients == 1 ? " " + QString::number(BasePort)
                           : "s " + QString::number(BasePort) + "-" + QString::number(BasePort + clients - 1)));
}

void frmMainClient::WriteFlapBox(const QString& cockpitDir)
{
    // The box holds a cockpit's line only once that line was read (after the
    // simulator link is up); before, writing it would empty the line.
    if (cockpitDir.isEmpty() || cockpitDir != flapsReadFrom_)
        return;
    const QString path = cockpitDir + "Flaps.cfg";
    if (QString why; !Flaps::WriteFlapLine(path, txtFlaps->text(), &why))
        WriteLog("Flaps.cfg: cannot write " + path + ": " + why);
}

void frmMainClient::cmdExit4_Click()
{
    KillTimer(0);
    KillTimer(1);
    clsFSUIPC& link = FSUIPC();
    if (link.IPC_Available() && link.LinkOpen()) {
        Srv().AileronTrim(0);
        Srv().RudderTrim(0);
    }
    WriteFlapBox(CockpitDir);
    SaveCFG();
    FuelTimer->stop();
    link.Close();
    Sounds().ReleaseSound();
    SetStatusText(1, QStringLiteral("Kordex close"));
    quitting_ = true;
    close();
    // The guidance's last writes to the master's share (ACTIVE) go out
    // before the end; a share that does not answer holds the end 3 s at most.
    if (!Afds().FinishShareWork(3000))
        WriteLog(QStringLiteral("Exit: the FMS master's share did not answer: its last writes are not done"));
    WriteLog(QStringLiteral("Quit"));
    EndProgram(exitStatus_);
}

void frmMainClient::closeEvent(QCloseEvent* event)
{
    if (quitting_) {
        event->accept();
        return;
    }
    event->ignore();
    cmdExit4_Click();
}

void frmMainClient::cmdStopCts_Click()
{
    for (auto& c : connections_->connections)
        c->Stop();
    Sounds().Stop();
    cmdSound->setEnabled(true);
    txtClients->setEnabled(true);
}

void frmMainClient::cmdStop_Click()
{
    ServingStarted = !ServingStarted;
    for (auto& c : connections_->connections) {
        if (!c->Started)
            continue;
        if (ServingStarted)
            c->TimerConn->start();
        else
            c->TimerConn->stop();
    }
    cmdStop->setText(ServingStarted ? QStringLiteral("Stop") : QStringLiteral("Start"));
    cmdSound->setEnabled(!ServingStarted);
}

void frmMainClient::Command1_Click()
{
    frmNew dialog(this, CockpitTemplate::ServerParts());
    Dialogs().ExecModal(&dialog);
    Init();
}

void frmMainClient::Command2_Click()
{
    modMain::InitGuidance(RunObjects());
    if (!testMcp_)
        testMcp_ = new frmTestMCP(RunObjects(), this);
    testMcp_->show();
    testMcp_->raise();
    tmrTicks->start();
}

void frmMainClient::cmdSound_Click()
{
    frmSound dialog(this);
    Dialogs().ExecModal(&dialog);
}

void frmMainClient::cboDir_Click()
{
    const QString previous = CockpitDir;
    const QString picked = cboDir->currentText();
    if (!IsFolderName(picked))
        return;
    CockpitName = picked;
    CockpitDir = ProgramPaths::InProgramFolder("Cockpits/" + CockpitName) + "/";
    if (previous.isEmpty())
        return;
    cmdStopCts_Click();
    WriteFlapBox(previous);
    Sounds().CockpitChange();
    SaveCFG();
    Init();
    // The new connections are bound at once, so clients can call again.
    SetSocks();
    try {
        BuildFlapDetentTable();
    } catch (const RuntimeError& e) {
        SetStatusText(2, "Init flaps: " + e.Description());
    }
}

void frmMainClient::Network_Rescan_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetSocks();
    QApplication::restoreOverrideCursor();
}

void frmMainClient::Network_FindFsuipc_Click()
{
    clsFSUIPC& link = FSUIPC();
    link.Open();
    // Without an open link the connection step could only fail and end the
    // server; with one (the open says it is open already) it runs again.
    if (link.LinkOpen())
        modMain::ConnectSimulator();
}

void frmMainClient::Airac_Status_Click()
{
    const QString ident = ProgramPaths::InProgramFolder(QStringLiteral("Data/fmc_ident.TXT"));
    if (QFileInfo(ident).isFile()) {
        const QString cycle = clsIniRw().ReadKey("Ident", "OpProgram", ident).ToText();
        MsgBox("AIRAC data for update present\nCurrent cycle: " + cycle +
                   "\nYou can now use the update function in Vantrel,\nClose Kordex first to minimize network load",
               MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    MsgBox(QStringLiteral("No AIRAC data for update present\nrun the Navigraph updater and point to the Kordex folder"),
           MsgButtons::Ok, MsgIcon::None, QString(), this);
}

void frmMainClient::Settings_WriteMcpOffsets_Click() { AutoP().Do_Write_Offsets(WriteMcpOffsets() ? 1 : 0); }

void frmMainClient::Settings_EnableSound_Click() { cmdSound->setEnabled(mnuEnableSound->isChecked()); }

void frmMainClient::SetSoundMenu(bool on)
{
    mnuEnableSound->setChecked(on);
    cmdSound->setEnabled(on);
}

void frmMainClient::Help_Manual_Click()
{
    modMain::OpenDocument("file:///" + ProgramPaths::ProgramFolder() + "/Docs/manual.htm");
}

void frmMainClient::Help_ShowChecklist_Click()
{
    FrmTip tip(this);
    tip.SetTipText(ServerTexts::HelpChecklist());
    Dialogs().ExecModal(&tip);
    ShowTip = tip.ShowTipAfter(ShowTip);
}

void frmMainClient::File_SaveTemplate_Click()
{
    auto* dialog = new frmSave(this, cboDir->currentText());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void frmMainClient::File_Import_Click()
{
    frmDir dialog(this);
    Dialogs().ExecModal(&dialog);
}

void frmMainClient::txtClients_Change()
{
    QString text = modClient::FilterNumericText(txtClients->text(), 1, false);
    if (text != txtClients->text() || text.isEmpty())
        text = QStringLiteral("0");
    txtClients->setText(text);
    ClientCount = text.toInt();
    if (ClientCount > 0)
        MakeConnections(ClientCount);
}

void frmMainClient::txtPort_LostFocus()
{
    const int value = txtPort->text().toInt();
    if (!txtPort->text().isEmpty() && value < 32767) {
        BasePort = value;
        return;
    }
    txtPort->setText(QStringLiteral("0"));
}

void frmMainClient::txtIP_LostFocus()
{
    txtIP->setText(txtIP->text().toUpper());
    if (!connections_->connections.empty())
        BindSock(*connections_->connections.front(), BasePort, txtIP->text());
}

void frmMainClient::tmrTicks_Timer()
{
    if (!measuringDone_ && ticks_ < 3) {
        const qint64 t = TickCount();
        PollPeriod = static_cast<float>(txtPoll->text().toDouble() * static_cast<double>(t - previousTick_) / 400.0);
        previousTick_ = TickCount();
        ++ticks_;
    }
    if (ticks_ < 3)
        return;
    measuringDone_ = true;
    if (!ServingStarted)
        return;
    tmrTicks->stop();
    modMain::CheckMasterFmc();
    modMain::InitGuidance(RunObjects());
    StartTimer(1, 400);
}

void frmMainClient::tmrPause_Timer()
{
    if (Cycle().PauseState != 1) {
        FsOpt().FSPaused(1);
        return;
    }
    tmrPause->stop();
    FsOpt().FSPaused(0);
}

void frmMainClient::FuelTimer_Timer()
{
    if (!Connections().ClientCount() || [this] {
            for (auto& c : connections_->connections)
                if (c->IsUp)
                    return false;
            return true;
        }())
        return;
    modMain::AddFuelUsed(Cycle().FuelUsed);
    for (int e = 1; e <= 4; ++e) {
        const int16_t combustion = Cycle().EngineStateTable[static_cast<size_t>(e)].Combustion;
        // An engine started on the ground begins a new count.
        if (lastCombustion_[static_cast<size_t>(e)] == 0 && combustion != 0 && Cycle().OnGround > 0)
            Cycle().FuelUsed[static_cast<size_t>(e)] = 0;
        lastCombustion_[static_cast<size_t>(e)] = combustion;
    }
    // The speed window shows Mach above 0.6 and knots below 0.59; in between
    // it keeps what it shows, so it does not flip on every tick near 0.6.
    const float mach = Cycle().CurrentMach;
    if (mach >= 0.6f && XAutoT().apChangeover() == 0)
        XAutoT().apChangeover(1);
    else if (mach <= 0.59f && XAutoT().apChangeover() != 0)
        XAutoT().apChangeover(0);
    modMain::RefreshMcpDisplay();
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
