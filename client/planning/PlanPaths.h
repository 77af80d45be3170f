#pragma once
#include <QString>

// Aircraft and trip names come from plan.cfg and the CDU, on a share every
// cockpit PC may write, and become file names below the FMS folder. Only one
// plain name is taken: no separators, no "." or "..", no drive colon, no
// control characters.
namespace PlanPaths {
bool IsPlainName(const QString& name);
// "<share>acft/<name>/"; the folder's letter case is matched against what is
// on disk ("acft" or "Acft"). Empty for a name that is not plain.
QString AircraftFolder(const QString& share, const QString& name);
// "<share>acft/<name>/<name>.<extension>", or empty as above.
QString AircraftFile(const QString& share, const QString& name, const QString& extension);
// "<share>plan/<name>.trp", or empty as above.
QString TripFile(const QString& share, const QString& name);
}  // namespace PlanPaths
