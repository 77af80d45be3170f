#include <cmath>
#include "common/classic/Conversions.h"
#include "common/commands/CommandCodes.h"
#include "common/keys/KeyNames.h"
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

using namespace Commands;
using namespace DispatchSupport;

namespace {

// The client's key code is 1000 x (shift state + 1) + key, shift state bits
// 1 Shift, 2 Ctrl, 4 Alt. Only a shift state the client can send and a key
// the key-name table names go to the simulator; Ctrl+Alt+Shift goes as
// Ctrl+Alt.
void SendKeystroke(ServerObjects& o, int16_t code)
{
    const int flags = static_cast<int>(IntPart(code / 1000.0)) - 1;
    const int key = code - 1000 - 1000 * flags;
    if (flags > 7)
        return;
    const QString name = KeyName(key, true);
    if (name.isEmpty())
        return;
    for (const QChar c : name) {
        if (c.isNull() || c.category() == QChar::Other_Control)
            return;
    }
    const int sent = flags == 7 ? 6 : flags;
    int32_t result = 0;
    o.FSUIPC().SendKey(1000 * (sent + 1) + key, result);
}

// The ADF compass card, kept in whole turns: 355 + 10 is 5, 0 - 1 is 359.
void TurnAdfCard(float by)
{
    float& card = Cycle().RadioValues[RadioSlot::AdfCard];
    double r = std::fmod(static_cast<double>(card) + by, 360.0);
    if (r < 0)
        r += 360;
    card = Sng(r);
}

// Codes that change kept values only.
bool KeptValueButton(int16_t code)
{
    CycleState& s = Cycle();
    auto& control = s.ControlValues;
    switch (code) {
        case ButtonCode::AdfCardDown10:
            TurnAdfCard(-10);
            return true;
        case ButtonCode::AdfCardUp10:
            TurnAdfCard(10);
            return true;
        case ButtonCode::AdfCardDown1:
            TurnAdfCard(-1);
            return true;
        case ButtonCode::AdfCardUp1:
            TurnAdfCard(1);
            return true;
        case ButtonCode::PanelLights:
            control[ControlSlot::PanelLights] = Toggled(control[ControlSlot::PanelLights]);
            return true;
        case ButtonCode::FlightDirectorLeft:
        case ButtonCode::FlightDirectorRight: {
            int16_t& fd = DispatchKept().FlightDirectorFlag;
            fd = static_cast<int16_t>(Toggled(fd));
            return true;
        }
        case ButtonCode::ControlValue21Down:
            control[ControlSlot::ControlValue21] = Sng(static_cast<double>(control[ControlSlot::ControlValue21]) - 5);
            return true;
        case ButtonCode::ControlValue21Up:
            control[ControlSlot::ControlValue21] = Sng(static_cast<double>(control[ControlSlot::ControlValue21]) + 5);
            return true;
        case ButtonCode::AsiPressureUp:
            s.AsiPressureValue = Sng(static_cast<double>(s.AsiPressureValue) + 0.1);
            return true;
        case ButtonCode::AsiPressureDown:
            s.AsiPressureValue = Sng(static_cast<double>(s.AsiPressureValue) - 0.1);
            return true;
        default:
            return false;
    }
}

void Button(ServerObjects& o, int16_t code, float value)
{
    if (code > ButtonCode::KeystrokeBase) {
        SendKeystroke(o, code);
        return;
    }
    if (code == ButtonCode::PanelSwap) {
        Cycle().ControlValues[ControlSlot::PanelSwap] = 1;
        return;
    }
    if (code < 0)
        return;
    // A code no family claims does nothing.
    if (KeptValueButton(code) || OwnMcpButton(o, code) || SimAutopilotButton(o, code) || RadioButton(o, code))
        return;
    AircraftButton(o, code, value);
}

}  // namespace

namespace modMain {

void SetButtonValues(ServerObjects& o, int16_t code, float value)
{
    Trap("SetButtonValues", [&] { Button(o, code, value); });
}

}  // namespace modMain
