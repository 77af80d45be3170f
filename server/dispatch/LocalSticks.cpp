#include "common/classic/Regional.h"
#include "common/commands/CommandCodes.h"
#include "common/joysticks/StickItems.h"
#include "common/link/CommandItem.h"
#include "server/dispatch/Dispatch.h"
#include "server/state/KeptTables.h"

using namespace Commands;

namespace modMain {

void ProcessLocalStick(ServerObjects& o, const QString& text)
{
    for (const Link::CommandItem& item : StickItems::Read(text, Regional::Current().Decimal))
        DispatchCommandItem(o, item);
}

}  // namespace modMain

namespace modJoyst {

SimValue AxisToSimValue(int code, float value, const FlapContext& flaps)
{
    return StickConversion::AxisToSimValue(StickProgram::Server, code, value, flaps);
}

float ButtonValue(int simulatorVersion, int code, int state)
{
    // Simulators without standby radios take the server's own standby list.
    if (simulatorVersion < 2) {
        const auto& standby = Cycle().StandbyValues;
        switch (code) {
            case ButtonCode::Com1Swap:
                return standby[StandbySlot::Com1];
            case ButtonCode::Nav1Swap:
                return standby[StandbySlot::Nav1];
            case ButtonCode::Nav2Swap:
                return standby[StandbySlot::Nav2];
            case ButtonCode::Adf1OnOff:
                return standby[StandbySlot::Adf];
            case ButtonCode::TransponderOnOff:
                return standby[8];
            default:
                break;
        }
    }
    return static_cast<float>(state);
}

}  // namespace modJoyst
