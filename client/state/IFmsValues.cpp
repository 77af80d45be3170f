#include "client/state/IFmsValues.h"

QString StoredFmsValues::PhaseOfFlight() const
{
    static const char* const kPhases[] = {"INIT",    "PREFLIGHT", "TAKEOFF",  "CLIMB",   "CRUISE",
                                          "PREDESCENT", "DESCENT", "APPROACH", "COMPLETE"};
    return phase_ >= 0 && phase_ <= 8 ? QString::fromLatin1(kPhases[phase_]) : QString();
}
