#pragma once
#include <QString>
#include <functional>
#include "platform/app/ProgramOptions.h"
#include "platform/app/TerminationSignals.h"

// What the command line and the world outside ask of a run, the same for
// every windowed program:
// - nobody at the screen (no display, or --screenshots): every message box is
//   printed and answered by its default;
// - every message box's text goes to the log;
// - --screenshots saves each window, --run-for ends the program after its
//   time, both through the program's own Exit;
// - TERM, INT and HUP end the program through `onSignal`;
// - with --screenshots, USR1 saves the pictures again at once and the run
//   goes on (a test takes them at the moment it wants).
// Make it after the QApplication and keep it for the whole run.
class ProgramRun {
public:
    struct Hooks {
        std::function<void(const QString&)> log;
        // The program's Exit; false when there is no window to end yet.
        std::function<bool()> exit;
        // Asked to end from outside; ends through Exit when not given.
        std::function<void(int signal)> onSignal;
    };
    ProgramRun(const ProgramOptions& options, const QString& program, Hooks hooks);

private:
    TerminationSignals ending_;
};
