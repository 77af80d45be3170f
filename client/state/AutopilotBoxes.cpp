#include "client/state/AutopilotBoxes.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"

AutopilotBoxes AutopilotBoxes::From(const PanelState& s, const QString& phase)
{
    const AutopilotFlags& a = s.Ap;
    AutopilotBoxes b;
    b.Checks = {
        {QStringLiteral("ApConn"), a.ApMaster != 0},      {QStringLiteral("ApLeft"), a.ApCmdLeft != 0},
        {QStringLiteral("ApCnt"), a.ApCmdCenter != 0},    {QStringLiteral("ApRgt"), a.ApCmdRight != 0},
        {QStringLiteral("AtArm"), a.ApAutoThrottle != 0}, {QStringLiteral("N1"), a.ApHoldN1 != 0},
        {QStringLiteral("Spd"), a.ApHoldIasByPitch != 0}, {QStringLiteral("AtSpd"), a.ApHoldIas != 0},
        {QStringLiteral("Vorloc"), a.ApHoldNav1 != 0},    {QStringLiteral("App"), a.ApApproach != 0},
        {QStringLiteral("HdgSel"), a.ApHoldHeading != 0}, {QStringLiteral("Alt"), a.ApHoldAlt != 0},
        {QStringLiteral("Vspd"), a.ApHoldVs != 0},        {QStringLiteral("TOGA"), a.ApToga != 0},
        {QStringLiteral("LNAV"), a.ApLnav != 0},          {QStringLiteral("VNAV"), a.ApVnav != 0},
        {QStringLiteral("Lvlchg"), a.ApLevelChange != 0},
    };
    b.Texts = {
        {QStringLiteral("txtMcpAlt"), SingleText(s.ApAltitude)},
        // The heading comes through the simulator's factor with a trace of
        // noise (16384 / 182.0444 is 90.00002): whole degrees, as the MCP shows.
        {QStringLiteral("txtMcpHdg"), QString::number(CInt(static_cast<double>(s.ApHeading)))},
        {QStringLiteral("txtMcpN1"), SingleText(s.ApRpm)},
        {QStringLiteral("txtMcpSpd"), SingleText(s.ApAirspeed)},
        {QStringLiteral("txtMcpVspd"), SingleText(s.ApVerticalSpeed)},
        {QStringLiteral("txtMcpCrs"), SingleText(s.ApCourse)},
        {QStringLiteral("txtPhase"), phase.left(16)},
    };
    return b;
}
