#include "common/classic/Conversions.h"
#include "common/classic/Regional.h"
#include "common/classic/RuntimeError.h"
#include "common/link/CommandItem.h"
#include "server/dispatch/Dispatch.h"
#include "server/state/KeptTables.h"

namespace modMain {

void ProcessLocalStick(ServerObjects& o, const QString& text)
{
    QStringView rest(text);
    const QChar decimal = Regional::Current().Decimal;
    const QChar thousands = decimal == ',' ? QChar('.') : QChar(',');
    auto next = [&rest](QStringView* token) {
        const qsizetype blank = rest.indexOf(' ');
        if (blank < 0)
            return false;
        *token = rest.left(blank);
        rest = rest.mid(blank + 1);
        return true;
    };
    while (!rest.isEmpty()) {
        QStringView kind, code, value;
        if (!next(&kind) || !next(&code) || !next(&value))
            return;
        // An axis code without a conversion has no value; the item is
        // passed over and the ones behind it still run.
        if (value.isEmpty())
            continue;
        Link::CommandItem item;
        item.Kind = kind.toString();
        try {
            item.Code = CInt(code.toString());
            item.Value = CSng(CDbl(value.toString(), decimal, thousands));
        } catch (const RuntimeError&) {
            return;
        }
        DispatchCommandItem(o, item);
    }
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
        case 46: return standby[StandbySlot::Com1];
        case 95: return standby[StandbySlot::Nav1];
        case 100: return standby[StandbySlot::Nav2];
        case 12: return standby[StandbySlot::Adf];
        case 120: return standby[8];
        default: break;
        }
    }
    return static_cast<float>(state);
}

}  // namespace modJoyst
