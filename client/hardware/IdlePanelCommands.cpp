#include "client/hardware/IdlePanelCommands.h"
#include "client/state/ClientGlobals.h"

float IdlePanelCommands::GetParams(const QString& name)
{
    if (name == QStringLiteral("Get_MCP_COM"))
        return static_cast<float>(Globals().McpComPort);
    return 0.0f;
}
