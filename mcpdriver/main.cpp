#include <QApplication>
#include <cstdio>
#include "common/ini/PrivateProfile.h"
#include "common/paths/ProgramPaths.h"
#include "mcpdriver/McpDriver.h"
#include "mcpdriver/frmSerial.h"
#include "platform/app/GaugeFonts.h"
#include "platform/app/InstalledTree.h"
#include "platform/app/ProgramOptions.h"
#include "platform/app/ProgramRun.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/hwrpc/HwRpcClient.h"
#include "platform/hwrpc/HwSocketPath.h"
#include "platform/serial/QtSerialPort.h"

int main(int argc, char** argv)
{
    const ProgramOptions options = ReadProgramOptions(
        argc, argv, QStringLiteral("pelorin"),
        QStringLiteral("Pelorin: links an MCP unit on a serial port to the Vantrel client on this PC."), {});
    PinGaugeFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorin"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed and started without --home: the user's own program folder.
    const InstalledTree::FolderChoice folder = InstalledTree::ChooseProgramFolder(
        QApplication::arguments(), QStringLiteral("vantrel"), QStringLiteral("Vantrel"));
    if (!folder.error.isEmpty()) {
        std::fprintf(stderr, "pelorin: %s\n", qPrintable(folder.error));
        return 1;
    }
    ProgramPaths::ApplyArguments(QApplication::arguments(), folder.folder, folder.shareRoot);
    if (!folder.note.isEmpty())
        std::fprintf(stderr, "pelorin: %s\n", qPrintable(folder.note));

    HwRpcClient link;
    QtSerialPort port;
    // The port's device when it is not the usual /dev/ttyS<n-1> (a USB adapter, a test line).
    const QString device = PrivateProfile::GetString(QStringLiteral("Vantrel"), QStringLiteral("MCP_Device"),
                                                     ProgramPaths::InProgramFolder(QStringLiteral("Vantrel.ini")));
    McpDriver driver(port, link, device);
    frmSerial window(driver);
    driver.onShow = [&window](const QString& line) { window.ShowLine(line); };
    driver.onEnd = [](int code) { QApplication::exit(code); };
    driver.onLog = [](const QString& line) { std::fprintf(stderr, "pelorin: %s\n", qPrintable(line)); };

    const ProgramRun run(options, QStringLiteral("pelorin"),
                         {.log = [](const QString& line) { std::fprintf(stderr, "pelorin: %s\n", qPrintable(line)); },
                          .exit =
                              [&window] {
                                  window.close();
                                  return true;
                              },
                          .onSignal = {}});

    QString error;
    if (!link.Connect(HwSocketPath::SocketPath(), &error)) {
        MsgBox(McpDriver::ErrorText(McpDriver::kErrCannotCreateObject, error), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("Pelorin"));
        return 1;
    }
    if (!driver.Start())
        return 1;
    return QApplication::exec();
}
