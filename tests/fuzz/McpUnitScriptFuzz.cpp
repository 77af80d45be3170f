// The scripted MCP unit's script: any text reads or is refused with a line,
// and the steps of each message waited for come out in time order.
#include <cstdlib>
#include "peers/mcpunit/McpUnitScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    QList<McpUnitStep> steps;
    QString error;
    if (!McpUnitScript::Parse(Fuzz::Bytes(data, size), &steps, &error))
        return error.startsWith(QStringLiteral("line ")) ? 0 : (std::abort(), 0);
    for (qsizetype i = 1; i < steps.size(); ++i)
        if ((steps[i].after == steps[i - 1].after && steps[i].atMs < steps[i - 1].atMs) || steps[i].atMs < 0)
            std::abort();
    return 0;
}
