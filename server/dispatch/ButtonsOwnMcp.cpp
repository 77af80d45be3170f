#include <cmath>
#include <functional>
#include "common/commands/CommandCodes.h"
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/state/Guidance.h"
#include "server/state/KeptTables.h"

using namespace Commands;

// The buttons and knobs of the server's own MCP. They never write the
// simulator themselves: the own autopilot's setters copy targets into it and
// light the lamps.

namespace modMain {
namespace {
std::function<void()>& McpDisplayRefresh()
{
    static std::function<void()> refresh;
    return refresh;
}
}  // namespace

void SetMcpDisplayRefresh(std::function<void()> refresh) { McpDisplayRefresh() = std::move(refresh); }

void RefreshMcpDisplay()
{
    if (McpDisplayRefresh())
        McpDisplayRefresh()();
}
}  // namespace modMain

namespace DispatchSupport {
namespace {

int16_t Flip(int16_t state) { return static_cast<int16_t>(Toggled(state)); }

void DropVnav(ServerObjects& o)
{
    if (o.Afds().VNAV() > 0)
        o.Afds().VNAV(0);
}

// VOR/LOC by the NAV1 receiver: with a signal, the glideslope value decides
// between NAV1 and localizer hold; without one both drop.
void VorLoc(ServerObjects& o)
{
    const NavReceiver& nav1 = Cycle().NavReceiverTable.at(1);
    clsXAutoP& ap = o.XAutoP();
    if (nav1.SignalFlag != 0 && nav1.GlideslopeValue > 0) {
        ap.apLocalizerHold(0);
        ap.apNav1Hold(Flip(ap.apNav1Hold()));
    } else if (nav1.SignalFlag != 0 && nav1.GlideslopeValue == 0) {
        ap.apNav1Hold(0);
        ap.apLocalizerHold(Flip(ap.apLocalizerHold()));
    } else {
        ap.apLocalizerHold(0);
        ap.apNav1Hold(0);
    }
}

void Approach(ServerObjects& o)
{
    const NavReceiver& nav1 = Cycle().NavReceiverTable.at(1);
    clsXAutoP& ap = o.XAutoP();
    if (nav1.SignalFlag != 0 && nav1.GlideslopeValue > 0)
        ap.apApproachHold(Flip(ap.apApproachHold()));
    else
        ap.apApproachHold(0);
}

// Altitude hold far from the hold altitude (more than half a minute of the
// present climb or descent) becomes a level change; either way the hold
// altitude is where the aircraft is now.
void AltitudeHold(ServerObjects& o)
{
    DropVnav(o);
    clsXAutoP& ap = o.XAutoP();
    ap.apAltitudeHold(Flip(ap.apAltitudeHold()));
    if (ap.apAltitudeHold() != 1)
        return;
    const double altitude = Cycle().CurrentAltitude;
    const double d = std::fabs(ap.apAltitude() - altitude);
    if (std::fabs(o.Afds().MeasuredVerticalSpeed()) / 2 < d) {
        ap.apAltitudeHold(0);
        ap.apLevelChange(1);
    }
    ap.apAltitude(Sng(altitude));
}

// With a channel engaged LVL CHG pressed flies a level change to the MCP
// altitude, begun afresh when one is flown already: the altitude dialled to
// the other side of the aircraft and LVL CHG pressed, the climb turns into
// a descent at idle. Pressed again it once switched the level change off
// and left no pitch mode flying. Without a channel it is switched on and
// off.
void LevelChange(ServerObjects& o)
{
    clsXAutoP& ap = o.XAutoP();
    if (ap.ApEngaged() != 0)
        ap.apLevelChange(1);
    else
        ap.apLevelChange(Flip(ap.apLevelChange()));
}

void VerticalSpeedHold(ServerObjects& o)
{
    DropVnav(o);
    clsXAutoP& ap = o.XAutoP();
    ap.apVSpeedHold(Flip(ap.apVSpeedHold()));
    if (ap.apVSpeedHold() == 1) {
        ap.apVertSpeed(Cycle().CurrentVerticalSpeed);
        modMain::RefreshMcpDisplay();
    }
}

void StepCourse(ServerObjects& o, float by)
{
    clsXAutoP& ap = o.XAutoP();
    ap.apCourse(Sng(static_cast<double>(ap.apCourse()) + by));
    Cycle().NavReceiverTable.at(1).Course = Int16(ap.apCourse());
}

// The speed window shows Mach while the changeover is set.
void StepSpeedWindow(ServerObjects& o, float mach, float knots)
{
    clsXAutoP& ap = o.XAutoP();
    if (o.XAutoT().apChangeover() != 0)
        ap.ApMachNumber(Sng(static_cast<double>(ap.ApMachNumber()) + mach));
    else
        ap.apMcpAirSpeed(Sng(static_cast<double>(ap.apMcpAirSpeed()) + knots));
}

void StepN1Targets(ServerObjects& o, float by)
{
    std::vector<EngineState>& engines = Cycle().EngineStateTable;
    const auto step = [&](size_t engine) {
        engines.at(engine).N1Target = Sng(static_cast<double>(engines.at(engine).N1Target) + by);
    };
    switch (o.Afds().N1SwitchStatus()) {
        case N1Selector::Engine2:
            step(2);
            break;
        case N1Selector::Engine1:
            step(1);
            break;
        case N1Selector::BothEngines:
            step(1);
            step(2);
            break;
        default:
            break;
    }
}

}  // namespace

bool OwnMcpButton(ServerObjects& o, int16_t code)
{
    clsXAutoP& ap = o.XAutoP();
    clsXAutoT& at = o.XAutoT();
    clsAfds& afds = o.Afds();
    const auto add = [](float value, double by) { return Sng(static_cast<double>(value) + by); };
    switch (code) {
        case ButtonCode::McpApDisconnect:
            ap.apMaster(Flip(ap.apMaster()));
            if (ap.apMaster() == 0) {
                modMain::ToggleCmd(o, 1);
                modMain::ToggleCmd(o, 2);
            }
            return true;
        case ButtonCode::McpAtArm:
            at.apAutoThrottle(Flip(at.apAutoThrottle()));
            return true;
        case ButtonCode::McpN1:
            afds.SetEngineN1TargetClimb();
            at.apRpmHold(Flip(at.apRpmHold()));
            return true;
        case ButtonCode::McpSpeed:
            DropVnav(o);
            at.apAirspeedHoldByRpm(Flip(at.apAirspeedHoldByRpm()));
            return true;
        case ButtonCode::McpChangeover:
            at.apChangeover(Flip(at.apChangeover()));
            return true;
        case ButtonCode::McpLevelChange:
            DropVnav(o);
            LevelChange(o);
            return true;
        case ButtonCode::McpVnav:
            afds.VNAV(Flip(afds.VNAV()));
            return true;
        case ButtonCode::McpLnav:
            // Pressed again while armed: disarmed.
            afds.LNAV(afds.LNAV() > 0 || afds.LnavArmed() ? 0 : 1);
            return true;
        case ButtonCode::McpVorLoc:
            VorLoc(o);
            return true;
        case ButtonCode::McpApproach:
            Approach(o);
            return true;
        case ButtonCode::McpHeadingSelect:
            if (afds.LNAV() > 0 || afds.LnavArmed())
                afds.LNAV(0);
            ap.apHeadingHold(Flip(ap.apHeadingHold()));
            return true;
        case ButtonCode::McpAltitudeHold:
            AltitudeHold(o);
            return true;
        case ButtonCode::McpVerticalSpeed:
            VerticalSpeedHold(o);
            return true;
        case ButtonCode::N1SelectorRight:
            if (afds.N1SwitchStatus() < 4)
                afds.N1SwitchStatus(static_cast<int16_t>(afds.N1SwitchStatus() + 1));
            return true;
        case ButtonCode::N1SelectorLeft:
            if (afds.N1SwitchStatus() > 0)
                afds.N1SwitchStatus(static_cast<int16_t>(afds.N1SwitchStatus() - 1));
            return true;
        case ButtonCode::McpCmdA:
            modMain::ToggleCmd(o, 1);
            return true;
        case ButtonCode::McpCmdC:
            ap.apCmdCenter(Flip(ap.apCmdCenter()));
            return true;
        case ButtonCode::McpCmdB:
            modMain::ToggleCmd(o, 2);
            return true;
        case ButtonCode::McpCwsA:
            modMain::ToggleCws(o, 1);
            return true;
        case ButtonCode::McpCwsB:
            modMain::ToggleCws(o, 2);
            return true;
        case ButtonCode::N1TargetUp:
            StepN1Targets(o, 0.1f);
            return true;
        case ButtonCode::N1TargetDown:
            StepN1Targets(o, -0.1f);
            return true;
        // The knobs: an even code raises the window, the odd one after it lowers it.
        case ButtonCode::McpBankLimitUp:
        case ButtonCode::McpBankLimitDown:
            ap.apBankLimit(add(ap.apBankLimit(), code == ButtonCode::McpBankLimitUp ? 1 : -1));
            return true;
        case ButtonCode::McpCourseUp:
        case ButtonCode::McpCourseDown:
            StepCourse(o, code == ButtonCode::McpCourseUp ? 1.0f : -1.0f);
            return true;
        case ButtonCode::McpCourseUpFast:
        case ButtonCode::McpCourseDownFast:
            StepCourse(o, code == ButtonCode::McpCourseUpFast ? 10.0f : -10.0f);
            return true;
        case ButtonCode::McpAltitudeUp:
        case ButtonCode::McpAltitudeDown:
        case ButtonCode::McpAltitudeUpFast:
        case ButtonCode::McpAltitudeDownFast:
            ap.apMcpAltitude(
                add(ap.apMcpAltitude(), (code % 2 == 0 ? 1 : -1) * (code >= ButtonCode::McpAltitudeUpFast ? 100 : 10)));
            return true;
        case ButtonCode::McpSpeedUp:
        case ButtonCode::McpSpeedDown:
        case ButtonCode::McpSpeedUpFast:
        case ButtonCode::McpSpeedDownFast: {
            const float sign = code % 2 == 0 ? 1.0f : -1.0f;
            if (code >= ButtonCode::McpSpeedUpFast)
                StepSpeedWindow(o, sign * 0.1f, sign * 10);
            else
                StepSpeedWindow(o, sign * 0.01f, sign);
            return true;
        }
        case ButtonCode::McpHeadingUp:
        case ButtonCode::McpHeadingDown:
        case ButtonCode::McpHeadingUpFast:
        case ButtonCode::McpHeadingDownFast:
            ap.apHeading(
                add(ap.apHeading(), (code % 2 == 0 ? 1 : -1) * (code >= ButtonCode::McpHeadingUpFast ? 10 : 1)));
            return true;
        case ButtonCode::McpVerticalSpeedUp:
        case ButtonCode::McpVerticalSpeedDown:
        case ButtonCode::McpVerticalSpeedUpFast:
        case ButtonCode::McpVerticalSpeedDownFast:
            ap.apVertSpeed(add(ap.apVertSpeed(),
                               (code % 2 == 0 ? 1 : -1) * (code >= ButtonCode::McpVerticalSpeedUpFast ? 100 : 50)));
            return true;
        case ButtonCode::McpToGa:
            ap.apToGa(1);
            return true;
        case ButtonCode::FmsExecute:
            // Set, not toggled: two plans executed between two guidance
            // steps must not cancel each other.
            afds.ExecFlightplan(1);
            return true;
        case ButtonCode::MinimumsReset:
            afds.Minimums(0);
            return true;
        case ButtonCode::MinimumsDown:
            afds.Minimums(Int16(afds.Minimums() - 100));
            return true;
        case ButtonCode::MinimumsUp:
            afds.Minimums(Int16(afds.Minimums() + 100));
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport

namespace modMain {

void ToggleCmd(ServerObjects& o, int16_t side)
{
    if (side != 1 && side != 2)
        return;
    clsXAutoP& ap = o.XAutoP();
    const bool left = side == 1;
    const auto pressed = [&] { return left ? ap.apCmdLeft() : ap.apCmdRight(); };
    const auto other = [&] { return left ? ap.apCmdRight() : ap.apCmdLeft(); };
    const auto setPressed = [&](int16_t v) { left ? ap.apCmdLeft(v) : ap.apCmdRight(v); };
    const auto setOther = [&](int16_t v) { left ? ap.apCmdRight(v) : ap.apCmdLeft(v); };
    if (pressed() == 1) {
        setPressed(0);
        if (other() == 1)
            setOther(0);
        ap.ApEngaged(0);
        if (ap.apToGa() > 0)
            ap.apToGa(0);
        return;
    }
    if (pressed() == 0 && ap.apMaster() == 1 && other() == 0) {
        ap.apCwsLeft(0);
        ap.apCwsRight(0);
        setPressed(1);
        ap.ApEngaged(1);
    }
}

void ToggleCws(ServerObjects& o, int16_t side)
{
    if (side != 1 && side != 2)
        return;
    clsXAutoP& ap = o.XAutoP();
    const bool left = side == 1;
    const auto pressed = [&] { return left ? ap.apCwsLeft() : ap.apCwsRight(); };
    const auto other = [&] { return left ? ap.apCwsRight() : ap.apCwsLeft(); };
    const auto setPressed = [&](int16_t v) { left ? ap.apCwsLeft(v) : ap.apCwsRight(v); };
    if (pressed() == 1) {
        setPressed(0);
        ap.ApEngaged(0);
        if (ap.apToGa() > 0)
            ap.apToGa(0);
        return;
    }
    if (pressed() == 0 && ap.apMaster() == 1 && other() == 0) {
        ap.apCmdLeft(0);
        ap.apCmdRight(0);
        setPressed(1);
        ap.ApEngaged(1);
    }
}

}  // namespace modMain
