#include "server/simlink/LinkFailure.h"
#include "platform/app/ProgramEnd.h"
#include "server/state/ClientLinks.h"
#include "server/state/ServerWindow.h"

namespace modMain {

void EndOnLinkFailure(const QString& statusText)
{
    ServerWindow().SetStatusText(1, statusText);
    ClientLinks().SendXterm();
    EndProgram(1);
}

}  // namespace modMain
