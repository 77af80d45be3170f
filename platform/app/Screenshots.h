#pragma once
#include <QString>

// For runs without a display: after `afterMs` milliseconds every visible
// top-level window is saved as "<folder>/<program>-<window>.png" and, when
// quit is set, the program ends through its event loop.
void ScheduleScreenshots(const QString& folder, const QString& program, int afterMs, bool quit);
