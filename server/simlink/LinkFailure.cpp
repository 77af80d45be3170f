#include "server/simlink/LinkFailure.h"
#include "common/log/Log.h"
#include "platform/app/ProgramEnd.h"
#include "server/state/ClientLinks.h"
#include "server/state/ServerWindow.h"

namespace modMain {

void EndOnLinkFailure(const QString& statusText)
{
    ServerWindow().SetStatusText(1, statusText);
    WriteLog(QStringLiteral("Simulator link lost") + (statusText.isEmpty() ? QString() : ": " + statusText) +
                 ", Kordex ends with status 1",
             Log::Level::Error);
    ClientLinks().SendXterm();
    EndProgram(1);
}

}  // namespace modMain
