#include "server/simlink/LinkFailure.h"
#include "common/log/Log.h"
#include "platform/app/ProgramEnd.h"
#include "server/state/ClientLinks.h"
#include "server/state/ServerWindow.h"

namespace modMain {

void EndOnLinkFailure(const QString& statusText)
{
    // The failure for the journal first; the status text stays the log's last line.
    WriteLog(QStringLiteral("Simulator link lost, Kordex ends with status 1"), Log::Level::Error);
    ServerWindow().SetStatusText(1, statusText);
    ClientLinks().SendXterm();
    EndProgram(1);
}

}  // namespace modMain
