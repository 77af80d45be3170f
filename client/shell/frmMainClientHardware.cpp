// The main window's side of the hardware interface: the socket that drivers
// call, the "Hard&ware" menu and the MCP driver as a child program.
#include <QAction>
#include <QFileInfo>
#include "client/hardware/HardwareService.h"
#include "client/hardware/McpDriverProcess.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/PanelCommandsLink.h"
#include "client/shell/frmMainClient.h"
#include "client/state/ClientGlobals.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/InstalledTree.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/hwrpc/HwRpcServer.h"
#include "platform/hwrpc/HwSocketPath.h"

namespace {
QString McpSettingsFile() { return ProgramPaths::InProgramFolder(QStringLiteral("Vantrel.ini")); }

// A port number the driver can open: 1 and up.
bool UsablePort(int32_t port) { return port > 0; }
}  // namespace

void frmMainClient::NoMcpPortMessage()
{
    MsgBox(QStringLiteral("No com port. Is your MCP plugged in? \nIs port value in Vantrel.ini right?"), MsgButtons::Ok,
           MsgIcon::Critical, QString(), this);
}

void frmMainClient::StartHardwareInterface()
{
    if (hwServer_)
        return;
    const auto log = [](const QString& line) { WriteLog(line); };
    if (!HardwarePanel) {
        static PanelCommandsLink link(
            [] {
                frmMainClient* main = frmMainClient::Instance();
                return main ? main->Panel() : nullptr;
            },
            [](const QString& text) {
                if (frmMainClient* main = frmMainClient::Instance())
                    main->SetStatusText(2, text);
                WriteLog(text);
            });
        HardwarePanel = [] { return &link; };
    }
    hwService_ = std::make_shared<HardwareService>(
        textPath_, [this] { return HardwarePanel ? HardwarePanel() : nullptr; }, log);
    hwServer_ = new HwRpcServer(*hwService_, log, this);
    QString error;
    if (!hwServer_->Listen(HwSocketPath::SocketPath(), &error)) {
        WriteLog(QStringLiteral("Hardware interface: ") + error);
        SetStatusText(2, QStringLiteral("Hardware interface: ") + error);
    }
    // A program folder's own driver comes first; an installed client has the
    // installed one beside it.
    QString driver = ProgramPaths::InProgramFolder(QStringLiteral("childapps/pelorin"));
    if (!QFileInfo::exists(driver) && !InstalledTree::Program(QStringLiteral("pelorin")).isEmpty())
        driver = InstalledTree::Program(QStringLiteral("pelorin"));
    mcpDriver_ = new McpDriverProcess(driver, ProgramPaths::ProgramFolder(), this);
    // A driver that ends by itself (no unit, a port it cannot open) is
    // in the log: its own box said why. The notice that follows (status
    // panel and log) tells whether it is started again.
    mcpDriver_->onEnded = [](int exitCode) {
        WriteLog(exitCode < 0 ? QStringLiteral("MCP driver ended abnormally")
                              : QStringLiteral("MCP driver ended (exit code %1)").arg(exitCode));
    };
    mcpDriver_->SetNotice([this](const QString& text) {
        WriteLog(text);
        SetStatusText(2, text);
    });
}

void frmMainClient::StartMcpDriver()
{
    ClientGlobals& g = Globals();
    SettingsReader s(McpSettingsFile());
    g.McpDriverName = s.Text(QStringLiteral("MCP_Driver"));
    if (g.McpDriverName.toUpper() != QStringLiteral("PELORIN")) {
        mnuPelorin->setChecked(false);
        return;
    }
    int32_t port = 0;
    if (s.TryNumber(QStringLiteral("MCP_COM"), &port) && UsablePort(port)) {
        g.McpComPort = port;
        mnuPelorin->setChecked(true);
        LaunchMcpDriver();
        return;
    }
    NoMcpPortMessage();
}

void frmMainClient::Hardware_Click()
{
    ClientGlobals& g = Globals();
    // The entry has already flipped its tick.
    g.McpDriverName = mnuPelorin->isChecked() ? QStringLiteral("Pelorin") : QString();
    if (!mnuPelorin->isChecked())
        return;
    // The file's port is asked for again when it is missing or no port (the
    // settings keep 0 after a run without one); a typed number that is no
    // port is refused as the start-up refuses it.
    int32_t port = 0;
    if (!SettingsReader(McpSettingsFile()).TryNumber(QStringLiteral("MCP_COM"), &port) || !UsablePort(port)) {
        bool ok = false;
        const QString answer = Dialogs().InputBox(QStringLiteral("Please enter the COM port of your MCP:"),
                                                  QStringLiteral("Vantrel"), QString(), &ok, this);
        bool numeric = false;
        port = answer.trimmed().toInt(&numeric);
        if (!ok || !numeric)
            return;
        if (!UsablePort(port)) {
            NoMcpPortMessage();
            return;
        }
    }
    g.McpComPort = port;
    LaunchMcpDriver();
}

void frmMainClient::LaunchMcpDriver()
{
    if (!mcpDriver_)
        return;
    QString error;
    switch (mcpDriver_->Launch(&error)) {
        case McpDriverProcess::Start::Started: {
            // The driver opens MCP_Device when the settings name one, else the port's line.
            const QString device = SettingsReader(McpSettingsFile()).Text(QStringLiteral("MCP_Device")).trimmed();
            WriteLog(QStringLiteral("MCP driver started on port ") + QString::number(Globals().McpComPort) +
                     (device.isEmpty() ? QString() : QStringLiteral(" (device ") + device + QStringLiteral(")")));
            break;
        }
        case McpDriverProcess::Start::AlreadyRunning:
            break;
        case McpDriverProcess::Start::Missing:
        case McpDriverProcess::Start::Failed:
            WriteLog(error);
            SetStatusText(2, error);
            break;
    }
}

void frmMainClient::CloseMcpDriver()
{
    if (mcpDriver_ && mcpDriver_->Close(3000, [this] { hwServer_->ServeWaiting(); }))
        WriteLog(QStringLiteral("MCP driver closed"));
}
