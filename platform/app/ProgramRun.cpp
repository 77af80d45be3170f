#include "platform/app/ProgramRun.h"
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <memory>
#include "platform/app/Screenshots.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/HeadlessDialogs.h"
#include "platform/dialogs/LoggedDialogs.h"

namespace {

void EndThrough(const std::function<bool()>& exit)
{
    if (!exit || !exit())
        QApplication::exit(0);
}

}  // namespace

ProgramRun::ProgramRun(const ProgramOptions& options, const QString& program, Hooks hooks)
    : ending_([hooks, folder = options.screenshots, program](int signal) {
          if (signal == SIGUSR1) {
              // Pictures of the windows now, as the run goes on.
              if (!folder.isEmpty())
                  ScheduleScreenshots(folder, program, 0, false);
              return;
          }
          if (hooks.onSignal) {
              hooks.onSignal(signal);
              return;
          }
          if (hooks.log)
              hooks.log("Signal " + QString::number(signal) + ": Exit");
          EndThrough(hooks.exit);
      })
{
    UseHeadlessDialogsWithoutDisplay();
    int runFor = options.runForMs;
    if (!options.screenshots.isEmpty()) {
        SetDialogs(std::make_unique<HeadlessDialogs>());
        if (runFor <= 0)
            runFor = 4000;
        ScheduleScreenshots(options.screenshots, program, runFor, false);
    }
    if (hooks.log)
        LogMessageBoxes(hooks.log);
    if (runFor > 0) {
        // Registered after the screenshots of the same moment, so they come first.
        QTimer::singleShot(runFor, qApp, [runFor, hooks] {
            if (hooks.log)
                hooks.log("Run for " + QString::number(runFor) + " ms: Exit");
            EndThrough(hooks.exit);
        });
    }
}
