#include "client/hardware/FakePanelCommands.h"
#include <stdexcept>

namespace {
void Check(bool failing)
{
    if (failing)
        throw std::runtime_error("panel failed");
}
}  // namespace

void FakePanelCommands::ExecuteGlobalCodes(int16_t code)
{
    Check(failing);
    calls.append(QStringLiteral("P %1").arg(code));
}

void FakePanelCommands::ExecuteGlobalSwitchCodes(int16_t code, int16_t value)
{
    Check(failing);
    calls.append(QStringLiteral("T %1 %2").arg(code).arg(value));
}

void FakePanelCommands::ExecuteAnalogCodes(int16_t code, float value)
{
    Check(failing);
    calls.append(QStringLiteral("A %1 %2").arg(code).arg(static_cast<double>(value)));
}

void FakePanelCommands::ExecuteLocalCodes(int16_t localCode)
{
    Check(failing);
    calls.append(QStringLiteral("L %1").arg(localCode));
}

float FakePanelCommands::GetParams(const QString& name)
{
    Check(failing);
    return params.value(name, 0.0f);
}
