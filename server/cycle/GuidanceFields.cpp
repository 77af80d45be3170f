#include "server/cycle/GuidanceFields.h"

#include <initializer_list>

#include "common/classic/Conversions.h"
#include "server/guidance/ServerObjects.h"
#include "server/state/Guidance.h"

namespace {

// Sum of state x bit value in 16-bit signed arithmetic, bit values 1..128 in
// the order given.
int16_t FlagWord(std::initializer_list<int16_t> states)
{
    int16_t word = 0;
    int16_t bit = 1;
    for (int16_t state : states) {
        word = CInt(word + CInt(state * bit));
        bit = static_cast<int16_t>(bit * 2);
    }
    return word;
}

}  // namespace

GuidanceFields ReadGuidanceFields(ServerObjects& objects)
{
    GuidanceFields g;
    const clsXAutoP& ap = objects.XAutoP();
    const clsXAutoT& at = objects.XAutoT();
    const clsAfds& afds = objects.Afds();
    g.apAirspeedHoldByPitch = ap.apAirspeedHoldByPitch();
    g.apAltitudeHold = ap.apAltitudeHold();
    g.apGlideslopeHold = ap.apGlideslopeHold();
    g.apAttitudeHold = ap.apAttitudeHold();
    g.apBackCourseHold = ap.apBackCourseHold();
    g.apHeadingHold = ap.apHeadingHold();
    g.apLocalizerHold = ap.apLocalizerHold();
    g.apAirspeedHoldByRpm = at.apAirspeedHoldByRpm();
    g.apMaster = ap.apMaster();
    g.apCmdLeft = ap.apCmdLeft();
    g.apCwsLeft = ap.apCwsLeft();
    g.apCmdRight = ap.apCmdRight();
    g.apNav1Hold = ap.apNav1Hold();
    g.apVSpeedHold = ap.apVSpeedHold();
    g.apRpmHold = at.apRpmHold();
    g.apCwsRight = ap.apCwsRight();
    g.apAutoThrottle = at.apAutoThrottle();
    g.apToGa = ap.apToGa();
    g.apChangeover = at.apChangeover();
    g.apMachNumberHoldByRpm = at.apMachNumberHoldByRpm();
    g.LNAV = afds.LNAV();
    g.VNAV = afds.VNAV();
    g.apLevelChange = ap.apLevelChange();
    g.apApproachHold = ap.apApproachHold();
    g.apMcpAltitude = ap.apMcpAltitude();
    g.apCourse = ap.apCourse();
    g.ApMachNumber = ap.ApMachNumber();
    g.apMcpAirSpeed = ap.apMcpAirSpeed();
    g.apVertSpeed = ap.apVertSpeed();
    g.apRpm = at.apRpm();
    g.LnavCriteria = afds.LnavCriteria();
    g.MessageId = afds.MessageId();
    g.PhaseOfFlightEnum = afds.PhaseOfFlightEnum();
    g.DxToNextWaypoint = afds.DxToNextWaypoint();
    g.CrsToNextWaypoint = afds.CrsToNextWaypoint();
    g.ATEngagedMode = afds.ATEngagedMode().toLatin1();
    g.RollEngagedMode = afds.RollEngagedMode().toLatin1();
    g.PitchEngagedMode = afds.PitchEngagedMode().toLatin1();
    g.RollArmedMode = afds.RollArmedMode().toLatin1();
    g.PitchArmedMode = afds.PitchArmedMode().toLatin1();
    g.CwsRollEngagedMode = afds.CwsRollEngagedMode().toLatin1();
    g.CwsPitchEngagedMode = afds.CwsPitchEngagedMode().toLatin1();
    g.AutopilotMode = afds.AutopilotMode().toLatin1();
    g.Minimums = afds.Minimums();
    g.ActiveWpt = afds.ActiveWpt().toLatin1();
    return g;
}

namespace {
// The autothrottle's speed and N1 modes light their lamps while the
// autothrottle flies them: a mode selected with the autothrottle off holds
// nothing, and its annunciation is blank.
int16_t Flown(const GuidanceFields& g, int16_t mode) { return g.apAutoThrottle > 0 ? mode : int16_t{0}; }
}  // namespace

int16_t ApFlags1(const GuidanceFields& g)
{
    return FlagWord({g.apAirspeedHoldByPitch, g.apAltitudeHold, g.apGlideslopeHold, g.apAttitudeHold,
                     g.apBackCourseHold, g.apHeadingHold, g.apLocalizerHold, Flown(g, g.apAirspeedHoldByRpm)});
}

int16_t ApFlags2(const GuidanceFields& g)
{
    return FlagWord({g.apMaster, g.apCmdLeft, g.apCwsLeft, g.apCmdRight, g.apNav1Hold, g.apVSpeedHold,
                     Flown(g, g.apRpmHold), g.apCwsRight});
}

int16_t ApFlags3(const GuidanceFields& g, int16_t autoCoordination, bool xPlane)
{
    return FlagWord({g.apAutoThrottle, g.apToGa, autoCoordination, xPlane ? g.apMachNumberHoldByRpm : g.apChangeover,
                     g.LNAV, g.VNAV, g.apLevelChange, g.apApproachHold});
}
