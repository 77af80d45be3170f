#include "server/shell/frmMainClient.h"
#include "common/classic/Variant.h"
#include "common/ini/clsIniRw.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramEnd.h"
#include "server/cycle/KeptTables.h"
#include "server/shell/ClientLinks.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsSrv.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/modMain.h"
#include "server/simlink/ServerObjects.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#ifndef KORDEX_VERSION
#define KORDEX_VERSION "0.0"
#endif

namespace {
const QString kSection = QStringLiteral("Kordex");
}

frmMainClient::frmMainClient(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainClient"));
    BuildControls();
    AttachServerWindow(this);
}

frmMainClient::~frmMainClient()
{
    if (&ServerWindow() == this)
        AttachServerWindow(nullptr);
}

void frmMainClient::BuildControls()
{
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    const auto box = [&](const char* name, const QString& tip) {
        auto* b = new QLineEdit(central);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->hide();
        return b;
    };
    // The flap box shows only where the server builds the flap table from it;
    // the tank and fuel selector boxes are kept but never shown.
    txtFlaps = box("txtFlaps", QStringLiteral("Enter flap positions comma separated for joystick input (max 16)"));
    txtLeftMain = box("txtLeftMain", QString());
    txtLeftAux = box("txtLeftAux", QString());
    txtRightAux = box("txtRightAux", QString());
    txtRightMain = box("txtRightMain", QString());
    txtFuelL = box("txtFuelL", QString());
    txtFuelR = box("txtFuelR", QString());
    chkFuel = new QCheckBox(QStringLiteral("Enable dual fuel selectors"), central);
    chkFuel->setObjectName(QStringLiteral("chkFuel"));
    chkFuel->setEnabled(false);
    chkFuel->hide();
    cmdExit4 = new QPushButton(QStringLiteral("Exit"), central);
    cmdExit4->setObjectName(QStringLiteral("cmdExit4"));
    cmdExit4->setToolTip(QStringLiteral("Exit program"));
    grid->addWidget(txtFlaps, 0, 0, 1, 2);
    grid->addWidget(cmdExit4, 1, 1);
    grid->setRowStretch(2, 1);
    setCentralWidget(central);

    QMenu* network = menuBar()->addMenu(QStringLiteral("&Network"));
    mnuFindFsuipc = network->addAction(QStringLiteral("&Find FSUIPC"));
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Se&ttings"));
    mnuWriteMcpOffsets = settings->addAction(QStringLiteral("&Write MCP offsets"));
    mnuWriteMcpOffsets->setCheckable(true);

    statusPanel1_ = new QLabel(this);
    statusPanel2_ = new QLabel(this);
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar()->addWidget(statusPanel1_, 1);
    statusBar()->addWidget(statusPanel2_, 1);

    tmrTicks = new QTimer(this);
    tmrTicks->setInterval(400);
    FuelTimer = new QTimer(this);
    FuelTimer->setInterval(30000);
    tmrData = new QTimer(this);
    tmrAfds = new QTimer(this);

    connect(cmdExit4, &QPushButton::clicked, this, &frmMainClient::cmdExit4_Click);
    connect(mnuFindFsuipc, &QAction::triggered, this, &frmMainClient::Network_FindFsuipc_Click);
    connect(mnuWriteMcpOffsets, &QAction::triggered, this, &frmMainClient::Settings_WriteMcpOffsets_Click);
    connect(tmrTicks, &QTimer::timeout, this, &frmMainClient::tmrTicks_Timer);
    connect(FuelTimer, &QTimer::timeout, this, &frmMainClient::FuelTimer_Timer);
    connect(tmrData, &QTimer::timeout, this, [] { modMain::RunDataCycle(); });
    connect(tmrAfds, &QTimer::timeout, this, [] { modMain::AfdsTimerProc(); });
}

QString frmMainClient::SimLinkName(const QStringList& arguments, const QString& iniFile)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--sim-link"));
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    const QString configured = clsIniRw().ReadKey(kSection, QStringLiteral("SimLink"), iniFile).ToText().trimmed();
    return configured.isEmpty() ? LocalSocketTransport::DefaultName() : configured;
}

void frmMainClient::Init()
{
    iniFile_ = ProgramPaths::InProgramFolder(QStringLiteral("Kordex.ini"));
    const Variant tick = clsIniRw().ReadKey(kSection, QStringLiteral("WriteMcpOffsets"), iniFile_);
    mnuWriteMcpOffsets->setChecked(tick.ToText().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                                   (tick.IsNumber() && tick.ToDouble() != 0));
    FuelTimer->start();
}

void frmMainClient::SaveCFG()
{
    SetStatusText(1, QStringLiteral("Save configuration"));
    clsIniRw().WriteKey(kSection, QStringLiteral("WriteMcpOffsets"), Variant::FromBool(WriteMcpOffsets()), iniFile_);
}

void frmMainClient::Form_Load()
{
    QFile::remove(ProgramPaths::InProgramFolder(QStringLiteral("log.txt")));
    Log::SetPath(ProgramPaths::InProgramFolder(QStringLiteral("log.txt")));
    Init();
    setWindowTitle(QStringLiteral("Kordex"));
    show();
    SetStatusText(2, QStringLiteral("Waiting for clients...."));
    QApplication::processEvents();

    SetStatusText(1, QStringLiteral("Init IPC"));
    clsFSUIPC& link = FSUIPC();
    if (!link.LinkOpen())
        link.SetTransport(std::make_unique<LocalSocketTransport>(SimLinkName(QApplication::arguments(), iniFile_)));
    if (!link.Open()) {
        cmdExit4_Click();
        return;
    }
    setWindowTitle(QStringLiteral("Kordex ") + KORDEX_VERSION + " on: " + link.FSVersion() +
                   ", UIPC version: " + link.IPCVersion());
    SetStatusText(1, QStringLiteral("Start "));
    modMain::ConnectSimulator([this] { LoadStepAfterConnection(); });
}

void frmMainClient::LoadStepAfterConnection()
{
    SetStatusText(1, QStringLiteral("Init flaps"));
    SetStatusText(1, QStringLiteral("SetSocks"));
    SetStatusText(1, QStringLiteral("OK"));
    ticks_ = 0;
    tmrTicks->start();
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
    SaveCFG();
    FuelTimer->stop();
    link.Close();
    SetStatusText(1, QStringLiteral("Kordex close"));
    quitting_ = true;
    close();
    WriteLog(QStringLiteral("Quit"));
    EndProgram(0);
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

void frmMainClient::tmrTicks_Timer()
{
    if (++ticks_ < 3 || !Connection().RunningLive)
        return;
    tmrTicks->stop();
    modMain::CheckMasterFmc();
    Afds().Init();
    StartTimer(1, 400);
}

void frmMainClient::FuelTimer_Timer()
{
    IClientLinks& links = ClientLinks();
    for (int i = 0; i < links.ClientCount(); ++i) {
        if (links.IsUp(i)) {
            modMain::AddFuelUsed(Cycle().FuelUsed);
            return;
        }
    }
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

void frmMainClient::Settings_WriteMcpOffsets_Click()
{
    AutoP().Do_Write_Offsets(WriteMcpOffsets() ? 1 : 0);
}

void frmMainClient::SetStatusText(int panel, const QString& text)
{
    if (ApplyStatusText(panel, text, status_))
        (panel == 2 ? statusPanel2_ : statusPanel1_)->setText(text);
}

QString frmMainClient::StatusText(int panel) const
{
    return status_.at(panel == 2 ? 1 : 0);
}

bool frmMainClient::WriteMcpOffsets() const
{
    return mnuWriteMcpOffsets->isChecked();
}

void frmMainClient::ShowFlapBox()
{
    txtFlaps->show();
}

bool frmMainClient::FlapBoxVisible() const
{
    return !txtFlaps->isHidden();
}

void frmMainClient::SetFuelSelectorTexts(const QString& left, const QString& right)
{
    txtFuelL->setText(left);
    txtFuelR->setText(right);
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

QString frmMainClient::TankBoxText(Tank tank) const
{
    return TankBox(tank)->text();
}

QString frmMainClient::TankBoxTip(Tank tank) const
{
    return TankBox(tank)->toolTip();
}

void frmMainClient::StartTimer(int id, int intervalMs)
{
    (id == 1 ? tmrAfds : tmrData)->start(intervalMs);
}

void frmMainClient::KillTimer(int id)
{
    (id == 1 ? tmrAfds : tmrData)->stop();
}

bool frmMainClient::TimerActive(int id) const
{
    return (id == 1 ? tmrAfds : tmrData)->isActive();
}
