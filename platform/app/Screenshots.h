#pragma once
#include <QString>

// For runs without a display: after `afterMs` milliseconds every visible
// top-level window is saved as "<folder>/<program>-<window>.png" and, when
// quit is set, the program ends through its event loop.
void ScheduleScreenshots(const QString& folder, const QString& program, int afterMs, bool quit);

// Reads "--screenshots DIR" and "--run-for MS" from the command line
// (the README's headless run uses them) and schedules the screenshots; such a
// run answers every message box by its default and prints it.
void ScheduleScreenshotsFromArguments(const QStringList& arguments, const QString& program);
