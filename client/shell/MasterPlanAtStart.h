#pragma once
#include <QString>

// What the FMS master does at its start with the plan its last run left in
// its FMS folder. Its CDU starts with no route, so that plan is no longer the
// master's: flown on by the server, or shown on the other cockpits, it would
// be a route no CDU holds and none can change. It is set aside (EXEC.last,
// PROF.last, for the crew to look at), an empty plan takes its place and
// every other cockpit's flag is set, so they read the empty plan at once.
namespace MasterPlanAtStart {

// `fmsFolder`: the master's FMS folder (local path); `ownFlag`: this PC's
// flag file name ("ND_PC1"), left alone. Returns what to tell the crew, or
// "" when no plan with legs was there (nothing is written then).
QString RetireLastRunsPlan(const QString& fmsFolder, const QString& ownFlag);

// How the text of a plan cleared begins (the other texts tell a plan kept).
inline constexpr const char* kClearedText = "No executed route on this FMS master";

}  // namespace MasterPlanAtStart
