#include "client/state/PanelState.h"
#include "common/classic/Conversions.h"

int16_t AutopilotFlags::At(int k) const
{
    const int16_t flags[26] = {ApHoldIasByPitch, ApHoldAlt,       ApHoldGlideslope, ApHoldAttitude, ApHoldBackcourse,
                               ApHoldHeading,    ApHoldLocalizer, ApHoldIas,        ApMaster,       ApCmdLeft,
                               ApCwsLeft,        ApCmdRight,      ApHoldNav1,       ApHoldVs,       ApHoldN1,
                               ApCwsRight,       ApAutoThrottle,  ApToga,           ApYawDamper,    ApHoldMach,
                               ApChangeover,     ApLnav,          ApVnav,           ApLevelChange,  ApApproach,
                               ApWingLeveler};
    return k >= 0 && k < 26 ? flags[k] : 0;
}

bool PanelState::Frozen(int n) const
{
    if (n < 1 || n > 20)
        return false;
    const QString& text = Indicators[static_cast<size_t>(n)];
    return IsNumericText(text) && CDbl(text) != 0;
}

std::array<QString, 21> PanelState::MakeIndicators()
{
    std::array<QString, 21> texts;
    texts.fill(QStringLiteral("0"));
    return texts;
}

QString FlightPhaseName(int phase)
{
    static const char* const kPhases[] = {"INIT",       "PREFLIGHT", "TAKEOFF",  "CLIMB",   "CRUISE",
                                          "PREDESCENT", "DESCENT",   "APPROACH", "COMPLETE"};
    return phase >= 0 && phase <= 8 ? QString::fromLatin1(kPhases[phase]) : QString();
}
