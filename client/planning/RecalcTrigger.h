#pragma once
#include <QString>
#include <cstdint>

// The reasons of the panel tick on the FMS master to run the planning
// recalculation: the record names an active waypoint (not empty) other than
// the panel's, and its flap lever stands elsewhere than the stored index
// (which then takes the record's value). Each reason is one run.
namespace RecalcTrigger {
int Runs(const QString& recordActive, const QString& panelActive, int16_t recordFlaps, int16_t& flapIndex);
}
