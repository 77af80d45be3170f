#include "client/shell/frmMainClient.h"
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QUdpSocket>
#include "client/fms/FmsHost.h"
#include "client/panel/frmPanel.h"
#include "client/plannerwindow/PanelPlanningLink.h"
#include "client/plannerwindow/PfdPlannerLink.h"
#include "client/plannerwindow/Planner.h"
#include "client/plannerwindow/PlanningCommands.h"
#include "client/setupwindows/frmCopyGauge.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/CockpitNames.h"
#include "client/shell/FrmTip.h"
#include "client/shell/clsSystem.h"
#include "client/shell/modClient.h"
#include "client/shell/modPing.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/flaps/FlapTable.h"
#include "common/helpers/modMainHelpers.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/clsIniRw.h"
#include "common/link/CommandReply.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/hwrpc/HwRpcServer.h"

namespace {
constexpr int kTwipsPerPixel = 15;
const QString kVersion = QString::fromLatin1(kProgramVersion);

frmMainClient*& TheInstance()
{
    static frmMainClient* instance = nullptr;
    return instance;
}

QString SettingsFile() { return ProgramPaths::InProgramFolder(QStringLiteral("Vantrel.ini")); }

QLineEdit* NumberBox(QWidget* parent, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setMaximumWidth(90);
    return box;
}
}  // namespace

frmMainClient::frmMainClient(QWidget* parent) : QMainWindow(parent)
{
    TheInstance() = this;
    setObjectName(QStringLiteral("frmMainClient"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    panels_ = std::make_unique<PanelOwner>(*this, this, [this]() -> IFmsLink* { return &Fms(); });
    BuildControls();
    BuildMenus();
    panelRadios_ = std::make_unique<PanelRadios>([this] { return Panel(); });
    SetStickRadios(panelRadios_.get());
    ShowCopyGauge = [this] {
        auto* window = new frmCopyGauge(
            CockpitFolders(ProgramPaths::ProgramFolder()),
            Panel() ? frmCopyGauge::GaugeEntries(*Panel()) : std::vector<frmCopyGauge::GaugeEntry>{}, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    };
    SetTabs();
}

clsFMS& frmMainClient::Fms()
{
    if (!fmsHost_) {
        fmsHost_ = std::make_unique<FmsHost>([this] { return Panel(); }, this, kVersion);
        // The planner works on the FMS's settings and trip: one load of each.
        fmsHost_->UsePlanner(&PlannerWindow().Core());
        FmsServices& services = fmsHost_->Fms().Services();
        services.configure = [this, configure = services.configure](bool reload) {
            PlanningLink();  // the set-up reads the share of the panel of the moment
            configure(reload);
        };
        fmsHost_->SetRecalc([this] { ReCalcFlightplanAndperfdata(); });
    }
    return fmsHost_->Fms();
}

frmMainClient::~frmMainClient()
{
    // Boxes losing the focus while the window goes must not call into it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    if (TheInstance() == this)
        TheInstance() = nullptr;
    // The panel window outlives the members: it must not keep the FMS.
    if (Panel())
        Panel()->SetFmsLink(nullptr);
    // The planner works on the FMS's trip and owns the databases the FMS uses.
    if (fmsHost_)
        fmsHost_->UsePlanner(nullptr);
    planningCommands_.reset();
    delete plannerWindow_.data();
    // The socket server closes its drivers' connections on the service, so
    // it goes before the service it holds by reference.
    delete hwServer_;
    hwServer_ = nullptr;
}

frmMainClient* frmMainClient::Instance() { return TheInstance(); }

void frmMainClient::BuildControls()
{
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0xB4, 0xBE, 0xCB));  // 00CBBEB4
    central->setPalette(pal);
    auto* grid = new QGridLayout(central);

    auto label = [central](const QString& text) { return new QLabel(text, central); };
    int row = 0;
    txtHost = new QLineEdit(QStringLiteral("FSPC"), central);
    grid->addWidget(label(QStringLiteral("Connect to Host")), row, 0);
    grid->addWidget(txtHost, row++, 1);
    txtIP = new QLineEdit(central);
    grid->addWidget(label(QStringLiteral("Vantrel IP address")), row, 0);
    grid->addWidget(txtIP, row++, 1);
    txtPort = NumberBox(central, QString());
    grid->addWidget(label(QStringLiteral("Vantrel port")), row, 0);
    grid->addWidget(txtPort, row++, 1);
    txtTalk = NumberBox(central, QStringLiteral("100"));
    grid->addWidget(label(QStringLiteral("Talk to Kordex (ms)")), row, 0);
    grid->addWidget(txtTalk, row++, 1);
    txtFMS = new QLineEdit(central);
    txtFMS->setToolTip(QStringLiteral("Master is where your CDU lives"));
    txtFMS->setEnabled(false);
    lblFMS = label(QStringLiteral("Master machine"));
    lblFMS->setEnabled(false);
    grid->addWidget(lblFMS, row, 0);
    grid->addWidget(txtFMS, row++, 1);
    Text1_0 = NumberBox(central, QStringLiteral("0"));
    Text1_0->setReadOnly(true);
    Option1 = new QRadioButton(central);
    Option1->setToolTip(QStringLiteral("Connected!"));
    Option1->setEnabled(false);
    Text1_0->setToolTip(QStringLiteral("Connection rate"));
    Option3 = new QRadioButton(QStringLiteral("Call server"), central);
    Option3->setToolTip(QStringLiteral("Connecting..."));
    Option3->setVisible(false);
    auto* rate = new QHBoxLayout;
    rate->addWidget(Text1_0);
    rate->addWidget(Option1);
    rate->addWidget(Option3);
    grid->addWidget(label(QStringLiteral("FS data/s")), row, 0);
    grid->addLayout(rate, row++, 1);

    chkStick = new QCheckBox(QStringLiteral("Enable joysticks"), central);
    grid->addWidget(chkStick, row++, 0, 1, 2);
    txtSticks = NumberBox(central, QStringLiteral("1"));
    grid->addWidget(label(QStringLiteral("How many sticks")), row, 0);
    grid->addWidget(txtSticks, row++, 1);
    txtPoll = NumberBox(central, QStringLiteral("200"));
    grid->addWidget(label(QStringLiteral("Stick Polling time (ms)")), row, 0);
    grid->addWidget(txtPoll, row++, 1);
    cmdStick = new QPushButton(QStringLiteral("Stick setup"), central);
    cmdStick->setEnabled(false);
    cboStick = new QComboBox(central);
    auto* stick = new QHBoxLayout;
    stick->addWidget(cmdStick);
    stick->addWidget(cboStick);
    grid->addLayout(stick, row++, 0, 1, 2);

    int col2 = 0;
    cboDir = new QComboBox(central);
    cboDir->setMinimumWidth(160);
    grid->addWidget(label(QStringLiteral("Cockpit type")), col2, 2);
    grid->addWidget(cboDir, col2++, 3);
    cboSub = new QComboBox(central);
    grid->addWidget(label(QStringLiteral("Cockpit panel")), col2, 2);
    grid->addWidget(cboSub, col2++, 3);
    txtflaps = new QLineEdit(central);
    txtflaps->setToolTip(
        QStringLiteral("Fs98 ONLY: Enter flap positions comma separated for joystick and gauge configuration"));
    lblflaps = label(QStringLiteral("Flap pos"));
    grid->addWidget(lblflaps, col2, 2);
    grid->addWidget(txtflaps, col2++, 3);
    txtflaps->setVisible(false);
    lblflaps->setVisible(false);
    chkPanel = new QCheckBox(QStringLiteral("Enable panel"), central);
    grid->addWidget(chkPanel, col2++, 2, 1, 2);
    txtCPU = NumberBox(central, QStringLiteral("333"));
    txtCPU->setVisible(false);
    txtName = new QLineEdit(central);
    txtName->setToolTip(QStringLiteral("You can tag Vantrel with a local name"));
    grid->addWidget(label(QStringLiteral("Taskbar text")), col2, 2);
    grid->addWidget(txtName, col2++, 3);
    cmdPanel = new QPushButton(QStringLiteral("Panel setup"), central);
    grid->addWidget(cmdPanel, col2++, 2, 1, 2);
    cmdNew = new QPushButton(QStringLiteral("Templates"), central);
    grid->addWidget(cmdNew, col2++, 2, 1, 2);
    cmdReload = new QPushButton(QStringLiteral("Reload"), central);
    grid->addWidget(cmdReload, col2++, 2, 1, 2);
    Command4 = new QPushButton(QStringLiteral("Panel picker"), central);
    grid->addWidget(Command4, col2++, 2, 1, 2);
    // Stopping the transfer darkens the cockpit: it is a button the user
    // sees and clicks, never the window's default that Enter in a field
    // would press.
    cmdStop = new QPushButton(QStringLiteral("Stop"), central);
    cmdStop->setAutoDefault(false);
    grid->addWidget(cmdStop, col2++, 2, 1, 2);
    cmdStop->setToolTip(QStringLiteral("Stop/start transfer"));
    cboDir->setToolTip(QStringLiteral("Change cockpit"));
    cboSub->setToolTip(QStringLiteral("Change panel"));
    cmdNew->setToolTip(QStringLiteral("Create new panel from template"));
    Command4->setToolTip(QStringLiteral("Modify your cockpit interactively"));
    cmdReload->setToolTip(QStringLiteral("Reload current panel"));
    cmdPanel->setToolTip(QStringLiteral("Setup instrument panel (disconnected only)"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), central);
    grid->addWidget(cmdExit, col2++, 2, 1, 2);

    fraAP = new QGroupBox(QStringLiteral("AP"), central);
    auto* ap = new QGridLayout(fraAP);
    const QStringList flags = {"ApConn", "ApLeft", "ApCnt", "ApRgt", "AtArm", "TOGA", "LNAV",   "VNAV", "Alt",
                               "Vorloc", "HdgSel", "Spd",   "AtSpd", "Vspd",  "N1",   "Lvlchg", "App"};
    for (int i = 0; i < flags.size(); ++i) {
        auto* box = new QCheckBox(flags[i], fraAP);
        box->setObjectName("chk" + flags[i]);
        box->setEnabled(false);
        ap->addWidget(box, i / 6, i % 6);
    }
    const QStringList windows = {"txtMcpAlt",  "txtMcpCrs", "txtMcpHdg", "txtMcpSpd",
                                 "txtMcpVspd", "txtMcpN1",  "txtPhase"};
    for (int i = 0; i < windows.size(); ++i) {
        auto* box = new QLineEdit(fraAP);
        box->setObjectName(windows[i]);
        box->setEnabled(false);
        box->setMaximumWidth(70);
        ap->addWidget(box, 3 + i / 4, i % 4);
    }
    // The frame only shows the autopilot, so its boxes take no clicks; a
    // pilot still reads it, so they are drawn in the window's own colours.
    QPalette shown = fraAP->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base, QPalette::Button})
        shown.setColor(QPalette::Disabled, role, shown.color(QPalette::Active, role));
    fraAP->setPalette(shown);
    grid->addWidget(fraAP, std::max(row, col2), 0, 1, 4);
    setCentralWidget(central);

    statusPanel1_ = new QLabel(QStringLiteral("Status information"), this);
    statusPanel2_ = new QLabel(this);
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar()->addWidget(statusPanel1_, 1);
    statusBar()->addWidget(statusPanel2_, 2);

    tmrConn = new QTimer(this);
    tmrConn->setInterval(ClientLink::kCallPeriodMs);
    tmrCount = new QTimer(this);
    tmrCount->setInterval(ClientLink::kWatchPeriodMs);
    // The repaint timer is the panel owner's own.
    tmrShow = panels_->RepaintTimer();
    tmrpanel = new QTimer(this);
    tmrpanel->setInterval(101);
    tmrkey = new QTimer(this);
    tmrkey->setInterval(50);
    tmrkey->setSingleShot(true);
    Winsock1 = new QUdpSocket(this);
    tmrCount->start();
    connect(Winsock1, &QUdpSocket::readyRead, this, &frmMainClient::ReadDatagrams);
    connect(tmrConn, &QTimer::timeout, this, &frmMainClient::tmrConn_Timer);
    connect(tmrCount, &QTimer::timeout, this, &frmMainClient::tmrCount_Timer);
    connect(tmrkey, &QTimer::timeout, this, [this] {
        if (Panel())
            Panel()->SetKeyPreview(true);
    });
    connect(cmdStop, &QPushButton::clicked, this, &frmMainClient::cmdStop_Click);
    connect(txtHost, &QLineEdit::editingFinished, this, &frmMainClient::txtHost_LostFocus);
    connect(txtIP, &QLineEdit::editingFinished, this, &frmMainClient::txtIP_LostFocus);
    connect(txtPort, &QLineEdit::editingFinished, this, &frmMainClient::txtPort_LostFocus);
    connect(txtFMS, &QLineEdit::editingFinished, this, &frmMainClient::txtFMS_LostFocus);
    connect(txtPoll, &QLineEdit::textChanged, this, [] { Globals().PollCalibrationTicks = 0; });
    connect(txtTalk, &QLineEdit::textChanged, this, [this] {
        if (!txtTalk->text().isEmpty())
            Globals().TalkToFsInterval = txtTalk->text().toInt();
    });
    cboDir->installEventFilter(this);
    cboSub->installEventFilter(this);
    connect(cboDir, &QComboBox::activated, this, &frmMainClient::cboDir_Click);
    connect(cboSub, &QComboBox::activated, this, &frmMainClient::cboSub_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmMainClient::cmdNew_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMainClient::Command4_Click);
    connect(cmdPanel, &QPushButton::clicked, this, &frmMainClient::cmdPanel_Click);

    connect(cmdExit, &QPushButton::clicked, this, &frmMainClient::cmdExit_Click);
    connect(cmdReload, &QPushButton::clicked, this, &frmMainClient::ReloadPanel);
    connect(chkStick, &QCheckBox::clicked, this, &frmMainClient::chkStick_Click);
    connect(txtSticks, &QLineEdit::textChanged, this, &frmMainClient::txtSticks_Change);
    connect(cmdStick, &QPushButton::clicked, this, &frmMainClient::cmdStick_Click);
    connect(txtPort, &QLineEdit::textChanged, this, [this] { FilterBox(txtPort, 1, false); });
    connect(txtTalk, &QLineEdit::textChanged, this, [this] { FilterBox(txtTalk, 1, false); });
    connect(txtPoll, &QLineEdit::textChanged, this, [this] { FilterBox(txtPoll, 1, false); });
    connect(txtIP, &QLineEdit::textChanged, tmrConn, &QTimer::stop);
}

void frmMainClient::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("&Import 6.x panels...")), &QAction::triggered, this,
            &frmMainClient::ShowImport);
    connect(file->addAction(QStringLiteral("&Save as Template...")), &QAction::triggered, this,
            &frmMainClient::ShowSaveTemplate);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("&Exit")), &QAction::triggered, this, &frmMainClient::mnuFileExit_Click);

    BuildPanelMenu(menuBar()->addMenu(QStringLiteral("&Panel")));

    BuildFlightplanMenu(menuBar()->addMenu(QStringLiteral("&Flightplan")));

    QMenu* hardware = menuBar()->addMenu(QStringLiteral("Hard&ware"));
    mnuPelorin = hardware->addAction(QStringLiteral("Pelorin MCP"));
    mnuPelorin->setCheckable(true);
    connect(mnuPelorin, &QAction::triggered, this, &frmMainClient::Hardware_Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Manual")), &QAction::triggered, this, &frmMainClient::mnuHelpManual_Click);
}

void frmMainClient::SetTabs()
{
    const QList<QWidget*> order = {cboDir,  cboSub, txtflaps, cmdNew,   chkPanel,  txtCPU,  cmdPanel, cmdStop, cmdExit,
                                   txtHost, txtIP,  txtPort,  chkStick, txtSticks, txtPoll, cmdStick, cboStick};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

int frmMainClient::ResolX() const { return static_cast<int>(RoundHalfEven(resolX_)); }

int frmMainClient::ResolY() const { return static_cast<int>(RoundHalfEven(resolY_)); }

QString frmMainClient::getnext(QString& line, const QString& separator)
{
    return modMain::NextItem(line, separator.isEmpty() ? QChar(' ') : separator.at(0));
}

void frmMainClient::SetStatusText(int panel, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // What the second panel says is why something failed or fell back, so
    // the log keeps it too.
    if (panel == 2)
        WriteLog(text);
    (panel == 2 ? statusPanel2_ : statusPanel1_)->setText(text);
}

QString frmMainClient::StatusText(int panel) const { return (panel == 2 ? statusPanel2_ : statusPanel1_)->text(); }

void frmMainClient::FilterBox(QLineEdit* box, int decimalMode, bool minusAllowed)
{
    const QString filtered = modClient::FilterNumericText(box->text(), decimalMode, minusAllowed);
    if (filtered != box->text())
        box->setText(filtered);
}

void frmMainClient::Form_Load()
{
    ClientGlobals& g = Globals();
    g.MainWindowLoaded = true;
    SetTabs();
    setWindowTitle("Vantrel " + kVersion);
    textPath_ = ProgramPaths::InProgramFolder(QStringLiteral("txt"));
    Log::SetPath(textPath_ + "/log.txt");
    WriteLog(QStringLiteral("SetZentavoSeparators"));
    g.DecimalSeparator = modMain::GetDecimalSeparator();
    modLocale::SetZentavoSeparators();
    StartHardwareInterface();
    WriteLog(QStringLiteral("Initialise"));
    Initialise();
    move(g.MainLeft / kTwipsPerPixel, g.MainTop / kTwipsPerPixel);
    g.LastCalibrationTime = TickCountMs();
    tmrkey->start();
}

bool frmMainClient::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &frmMainClient::Form_Activate);
    return handled;
}

void frmMainClient::Form_Activate()
{
    ClientGlobals& g = Globals();
    if (g.HostTipPending) {
        g.HostTipPending = false;
        MsgBox(QStringLiteral("Please enter name of FS PC in the host box..."), MsgButtons::Ok, MsgIcon::Exclamation,
               QString(), this);
        SetStatusText(2, QStringLiteral("Please enter name (or IP) of FS PC in the host box..."));
        FrmTip tip(this);
        tip.SetTipText(
            "\nYou need to tell Vantrel where Kordex is running. This usually is the machine where your FS runs. "
            "Please enter the name of your PC where Kordex is running (or if you feel more in control with networks, "
            "the IP address of that machine).\n\nIf Kordex runs on this very machine, that is OK, enter its name, but "
            "you will need to add a new IP address, because both Kordex and Vantrel will need a different one on the "
            "same PC.\n\nWhen this message keeps popping up, the name or IP address you have entered cannot be seen "
            "from this very PC. You have to do something about your network. Please make sure that all firewalls in "
            "your systems allow Kordex and Vantrel to communicate.");
        Dialogs().ExecModal(&tip);
    }
    if (g.IpTipPending) {
        g.IpTipPending = false;
        FrmTip tip(this);
        tip.SetTipText(
            "\nThis program will find its IP address automatically, if you empty the IP box and start it again.\n\n"
            "This will go wrong if you start both Kordex and Vantrel on the same machine. The program that is "
            "started secondly will be unable to use that same IP address. . In that case you need to add an extra "
            "IP address.\n\nYou can type one manually if you want. If it is not an IP address, or not on this "
            "network, the error will be displayed.");
        Dialogs().ExecModal(&tip);
    }
}

void frmMainClient::Initialise()
{
    // A cockpit that is missing here is replaced below, so the lists never
    // start a reload of their own while the step runs.
    initialising_ = true;
    struct Done {
        bool& flag;
        bool& answerStands;
        ~Done() { flag = answerStands = false; }
    } done{initialising_, shareAnswerStands_};
    ClientGlobals& g = Globals();
    const QString ini = SettingsFile();
    SettingsReader s(ini);

    g.TimeHours = 0;
    g.TimeMinutes = 0;
    g.TimeSeconds = 0;

    g.ClientName = s.Text(QStringLiteral("Name"));
    txtName->setText(g.ClientName);

    g.CockpitName = s.Text(QStringLiteral("Cockpit"));
    if (g.CockpitName.isEmpty())
        g.CockpitName = QStringLiteral("Default");

    g.PanelFileName = s.Text(QStringLiteral("Panel"));
    if (g.PanelFileName.isEmpty())
        g.PanelFileName = QStringLiteral("panel1");
    g.GaugesFolder = "gauges" + g.PanelFileName.right(1);

    // A cockpit that is not there is replaced by the first cockpit folder, in
    // name order, so that the lists can select it and a reload keeps it.
    // A name that is not one folder name ("../x") counts as missing, even
    // when the path it makes exists outside Cockpits.
    const QString cockpits = ProgramPaths::InProgramFolder(QStringLiteral("Cockpits"));
    const QString existing = ExistingCockpitFolder(cockpits, g.CockpitName);
    if (!existing.isEmpty()) {
        g.CockpitName = existing;  // the spelling on disk
    } else {
        const QStringList folders = QDir(cockpits).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (!folders.isEmpty())
            g.CockpitName = folders.first();
        else if (!IsFolderName(g.CockpitName))
            g.CockpitName = QStringLiteral("Default");
    }

    SetDirlist(false);

    modClient::TestFolderAccess(ProgramPaths::ResolveCase(cockpits + "/" + g.CockpitName + "/" + g.GaugesFolder), true);

    g.CockpitDir = ProgramPaths::ResolveCase(cockpits + "/" + g.CockpitName) + "/";

    const int panelOn = s.Number(QStringLiteral("PanelOn"), 1, 0, 1);
    chkPanel->setChecked(panelOn == 1);
    if (panelOn == 0)
        cmdPanel->setEnabled(false);

    const int sticks = s.Number(QStringLiteral("JoySticks"), 1, 1, INT32_MAX);
    txtSticks->setText(QString::number(sticks));
    cboStick->clear();
    for (int i = 1; i <= std::min(sticks, 8); ++i)
        cboStick->addItem(QString::number(i));
    cboStick->setCurrentIndex(0);

    const int sticksOn = s.Number(QStringLiteral("JoySticksOn"), 0, 0, 1);

    g.ClientPort = s.Number(QStringLiteral("Port"), 9000, 0, 32767);
    txtPort->setText(QString::number(g.ClientPort));

    const QString ip = s.Text(QStringLiteral("IP"));
    const QString localIp = OwnIPv4Address();
    txtIP->setText(ip.isEmpty() || ip == localIp ? localIp : ip);
    ipFound_ = ip.isEmpty();

    // The socket's remote port is the client's own port; the link uses it.
    // An empty box reads as 0, as the box's filter shows it; a number the
    // settings cannot hold falls back like the other numbers.
    txtPoll->setText(s.Text(QStringLiteral("Polling")).isEmpty()
                         ? QStringLiteral("0")
                         : QString::number(s.Number(QStringLiteral("Polling"), 200, 0, INT32_MAX)));

    if (chkStick->isChecked() != (sticksOn == 1)) {
        chkStick->setChecked(sticksOn == 1);
        chkStick_Click();
    }

    PanelGeometry geometry;
    geometry.Width = s.Number(QStringLiteral("PanelWidth"), 15360);
    geometry.Height = s.Number(QStringLiteral("PanelHeight"), 11520);
    geometry.Top = s.Number(QStringLiteral("PanelTop"), 0);
    geometry.Left = s.Number(QStringLiteral("PanelLeft"), 0);
    geometry.Correct();
    g.PanelWidth = geometry.Width;
    g.PanelHeight = geometry.Height;
    g.PanelTop = geometry.Top;
    g.PanelLeft = geometry.Left;
    g.MainTop = s.Number(QStringLiteral("MainTop"), 0);
    g.MainLeft = s.Number(QStringLiteral("MainLeft"), 0);

    g.ProcSpeed = s.Number(QStringLiteral("ProcSpeed"), 333, 1, INT32_MAX);
    txtCPU->setText(QString::number(g.ProcSpeed));
    {
        const clsSystem system;
        const long measured = system.GetCPUSpeed();
        WriteLog(QStringLiteral("Get CPU speed"));
        if (measured != 0) {
            g.ProcSpeed = static_cast<int>(measured);
            txtCPU->setText(QString::number(g.ProcSpeed));
        }
    }
    g.PanelTickInterval = PanelTickIntervalFor(g.ProcSpeed);

    g.LockControls = s.Number(QStringLiteral("LockControls"), 0);
    g.PanelSwitchingOn = s.Number(QStringLiteral("PanelSwitchingOn"), 0);
    g.NoBorder = s.Number(QStringLiteral("NoBorder"), 0);
    mnuLockGauges->setChecked(g.LockControls == 1);
    mnuRemoteSwitching->setChecked(g.PanelSwitchingOn == 1);
    mnuNoBorder->setChecked(g.NoBorder == 1);

    const QString host = s.Text(QStringLiteral("HostName"));
    txtHost->setText(host);
    WriteLog("Ping host: " + host);
    // The client calls the server host until it answers, whether or not it
    // answers the echo: the server PC may still be booting, or the echo may
    // be slower than the link. A name that does not resolve yet is looked up
    // again at the calls.
    remoteHost_ = host.trimmed();
    remoteAddress_.clear();
    if (remoteHost_.isEmpty()) {
        tmrConn->stop();
        g.HostTipPending = true;
    } else {
        // A name is looked up off this thread: the window starts meanwhile.
        ApplyHostCheck(HostAsk::Start);
        if (BindSock(g.ClientPort, txtIP->text()))
            tmrConn->start();
    }

    g.TalkToFsInterval = s.Number(QStringLiteral("TalkToFS"), 100, 1, INT32_MAX);
    txtTalk->setText(QString::number(g.TalkToFsInterval));

    g.KeyCommandsOn = s.Number(QStringLiteral("KeyCommandsOn"), 0);
    mnuKeyCommands->setChecked(g.KeyCommandsOn == 1);

    WriteLog(QStringLiteral("Initialise flap configuration"));
    try {
        DoFlaps();
    } catch (const RuntimeError& e) {
        // The table keeps what it held; the user can correct the flap positions.
        SetStatusText(2, "Init flaps: " + e.Description());
    }

    fmcSetting_ = s.Text(QStringLiteral("FMC"));
    ChooseMaster(fmcSetting_);
    DetectMaster();
    RetireLastRunsPlanOnce();
    txtFMS->setEnabled(true);
    lblFMS->setEnabled(true);

    {
        SettingsReader panelIni(ProgramPaths::ToLocalPath(g.CockpitDir + g.PanelFileName + ".ini"),
                                QStringLiteral("General"));
        resolX_ = static_cast<float>(panelIni.Number(QStringLiteral("XRes"), 1024));
        resolY_ = static_cast<float>(panelIni.Number(QStringLiteral("YRes"), 768));
        g.EngineCount = panelIni.Number(QStringLiteral("Engines"), 1, 1, 4);
        for (const QString& f : panelIni.Fallbacks())
            WriteLog(g.PanelFileName + ".ini: " + f);
    }

    g.OutgoingCommandText = Link::JoystickReplyPrefix(g.ClientPort);

    if (chkPanel->isChecked()) {
        WriteLog(QStringLiteral("Init panel setup"));
        ShowPanelSetup();
    }

    setWindowTitle(g.ClientName + " " + kVersion);
    WriteLog(QStringLiteral("Ready init"));
    if (chkPanel->isChecked() && Panel())
        Panel()->activateWindow();

    StartMcpDriver();

    for (const QString& f : s.Fallbacks())
        WriteLog("Vantrel.ini: " + f);
    if (!s.Fallbacks().isEmpty())
        SetStatusText(2, "Vantrel.ini: " + s.Fallbacks().first());
}

void frmMainClient::ShowPanelSetup() { panels_->Build(); }

void frmMainClient::SaveCfg()
{
    ClientGlobals& g = Globals();
    const QString ini = SettingsFile();
    SettingsWriter rw(ini);
    auto number = [](const QString& text) { return Variant::FromLong(SettingNumber(text)); };
    WriteLog(QStringLiteral("Save config"));
    rw.Set("Name", Variant::FromText(txtName->text()));
    rw.Set("Cockpit", Variant::FromText(g.CockpitName));
    rw.Set("Panel", Variant::FromText(g.PanelFileName));
    rw.Set("PanelOn", Variant::FromInteger(chkPanel->isChecked() ? 1 : 0));
    rw.Set("Joysticks", number(txtSticks->text()));
    rw.Set("JoysticksOn", Variant::FromInteger(chkStick->isChecked() ? 1 : 0));
    rw.Set("Port", Variant::FromLong(g.ClientPort));
    // An address found at start stays found: the next start finds the
    // PC's address of then (a new lease).
    rw.Set("Ip", Variant::FromText(ipFound_ && txtIP->text() == boundAddress_ ? QString() : txtIP->text()));
    rw.Set("Polling", number(txtPoll->text()));
    PanelGeometry geometry{g.PanelWidth, g.PanelHeight, g.PanelTop, g.PanelLeft};
    geometry.Correct();
    rw.Set("PanelWidth", Variant::FromLong(geometry.Width));
    rw.Set("PanelHeight", Variant::FromLong(geometry.Height));
    rw.Set("PanelTop", Variant::FromLong(geometry.Top));
    rw.Set("PanelLeft", Variant::FromLong(geometry.Left));
    if (g.MainLeft < -200000)
        g.MainLeft = 0;
    if (g.MainTop < -200000)
        g.MainTop = 0;
    rw.Set("MainTop", Variant::FromLong(g.MainTop));
    rw.Set("MainLeft", Variant::FromLong(g.MainLeft));
    if (!IsNumericText(txtCPU->text()))
        txtCPU->clear();
    rw.Set("ProcSpeed", txtCPU->text().isEmpty() ? Variant::FromLong(99) : number(txtCPU->text()));
    rw.Set("LockControls", Variant::FromLong(g.LockControls));
    rw.Set("PanelSwitchingOn", Variant::FromLong(g.PanelSwitchingOn));
    rw.Set("NoBorder", Variant::FromLong(g.NoBorder));
    rw.Set("HostName", Variant::FromText(txtHost->text()));
    rw.Set("TalkToFS", number(txtTalk->text()));
    rw.Set("KeyCommandsOn", Variant::FromLong(g.KeyCommandsOn));
    rw.Set("FMC", Variant::FromText(fmcSetting_));
    rw.Set("MCP_Driver", Variant::FromText(g.McpDriverName));
    // No port stays no port: an empty key, never a port 0 for the next start.
    rw.Set("MCP_COM", g.McpComPort > 0 ? Variant::FromLong(g.McpComPort) : Variant::FromText(QString()));
    const bool stored = rw.Store();
    if (!stored || !rw.Refused().isEmpty()) {
        const QString why = rw.Refused().isEmpty() ? "cannot write " + ini : "cannot hold " + rw.Refused().join(", ");
        SetStatusText(2, "Save config: " + why);
    }
    // The file on the disk stays as it was; the user learns why the
    // session's settings are not in it.
    if (!stored)
        MsgBox(ini + " could not be saved: " +
                   (rw.Why().isEmpty() ? QStringLiteral("Check your file permissions") : rw.Why()),
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Vantrel"));
}

void frmMainClient::WriteFlapsFile(const QString& cockpitDir)
{
    if (cockpitDir.isEmpty())
        return;
    const QString path = ProgramPaths::ToLocalPath(cockpitDir + "Flaps.cfg");
    if (!Flaps::WriteFlapLine(path, txtflaps->text())) {
        SetStatusText(2, "Flaps.cfg: cannot write " + path);
    }
}

void frmMainClient::ClosePanelWindows() { panels_->Close(); }

void frmMainClient::cmdExit_Click()
{
    ClientGlobals& g = Globals();
    WriteLog(QStringLiteral("Exit"));
    WriteLog(QStringLiteral("terminating child apps..."));
    CloseMcpDriver();
    if (Panel() && Panel()->IsMaster()) {
        const QString plan = ProgramPaths::ToLocalPath(Panel()->FMCShare() + "plan.cfg");
        const clsIniRw rw;
        rw.WriteKey("Position", "Latitude", Variant::FromDouble(Panel()->MapLat()), plan);
        rw.WriteKey("Position", "Longitude", Variant::FromDouble(Panel()->MapLon()), plan);
    }
    g.CockpitName = cboDir->currentText().isEmpty() ? g.CockpitName : cboDir->currentText();
    ClosePanelWindows();
    WriteFlapsFile(g.CockpitDir);
    g.MainTop = y() * kTwipsPerPixel;
    g.MainLeft = x() * kTwipsPerPixel;
    SaveCfg();
    if (chkStick->isChecked())
        KillAllSticks();
    modLocale::RestoreSeparators();
    QFile::remove(ProgramPaths::InProgramFolder(QStringLiteral("FMS/db/temp.mdb")));
    EndRun();
}

void frmMainClient::mnuFileExit_Click()
{
    if (MsgBox(QStringLiteral("Do you want to exit Vantrel?"), MsgButtons::YesNo, MsgIcon::Exclamation,
               QStringLiteral("Exit program"), this) == MsgResult::Yes)
        cmdExit->click();
}

void frmMainClient::mnuHelpManual_Click()
{
    modMain::OpenDocument("file:///" + ProgramPaths::ProgramFolder() + "/docs/manual.htm");
}

bool frmMainClient::eventFilter(QObject* watched, QEvent* event)
{
    // A list that gets the focus shows its whole current entry as its tip.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QComboBox*>(watched))
            box->setToolTip(box->currentText());
    return QMainWindow::eventFilter(watched, event);
}

void frmMainClient::closeEvent(QCloseEvent* event)
{
    if (quitting_) {
        event->accept();
        return;
    }
    event->ignore();
    QuitDirectly();
}

void frmMainClient::QuitDirectly()
{
    ClosePanelWindows();
    SaveCfg();
    EndRun();
}

void frmMainClient::EndRun()
{
    quitting_ = true;
    close();
    WriteLog(QStringLiteral("Quit"));
    EndProgram(0);
}

void frmMainClient::ReLoadAcft()
{
    ClientGlobals& g = Globals();
    WriteLog(QStringLiteral("Reload aircraft"));
    WriteFlapsFile(g.PreviousCockpitDir.isEmpty() ? g.CockpitDir : g.PreviousCockpitDir);
    g.PreviousCockpitDir.clear();
    SaveCfg();
    setWindowTitle(QStringLiteral("Loading panel......"));
    if (Panel())
        Panel()->SetRadioDigitsOnly(false);
    ClosePanelWindows();
    if (chkStick->isChecked()) {
        chkStick->setChecked(false);
        chkStick_Click();
    }
    Initialise();
}

void frmMainClient::chkStick_Click()
{
    if (chkStick->isChecked())
        InitJoystick();
    // Finding no stick unticks the box again.
    if (chkStick->isChecked()) {
        StartAllSticks();
        cmdStick->setEnabled(true);
    } else {
        cmdStick->setEnabled(false);
        KillAllSticks();
    }
}

void frmMainClient::txtSticks_Change()
{
    if (chkStick->isChecked()) {
        chkStick->setChecked(false);
        chkStick_Click();
    }
    QString text = modClient::FilterNumericText(txtSticks->text(), 1, false);
    int count = text.toInt();
    if (count < 1)
        count = 1;
    if (count > 8)
        count = 8;
    if (txtSticks->text() != QString::number(count)) {
        txtSticks->setText(QString::number(count));
        return;  // the change handler runs again with the kept count
    }
    cboStick->clear();
    for (int i = 1; i <= count; ++i)
        cboStick->addItem(QString::number(i));
    cboStick->setCurrentIndex(0);
}
