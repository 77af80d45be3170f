#pragma once
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

// The server's start procedure and its connection step.
namespace modMain {

// The start procedure: one instance only, platform and folder checks, then
// the main window, whose load step goes on with the start-up.
void Main();
// The lock that makes this the only server of its program folder, or null
// when another running server holds it.
std::unique_ptr<QLockFile> ClaimInstanceLock(const QString& programFolder);
// The platform component the server needs that is missing, or "".
QString MissingComponent();
// Returns when the folder can be written; otherwise the folder-access box and
// the end of the program.
void TestFolderAccess(const QString& folder);

// The connection step. When the simulator has to be waited for, it returns
// at once and finishes from the wait's timer; `done` runs when it has
// finished (right away when there is no wait). A call while a step is still
// waiting only adds its `done` to that step.
void ConnectSimulator(std::function<void()> done = {});
bool ConnectionWaiting();
// One poll of the wait (what the 500 ms timer runs).
void PollSimulator();
// The wait's interval (500 ms; tests shorten it).
void SetSimulatorPollInterval(int ms);
// Drops a wait in progress and its pending `done` calls (tests).
void CancelConnectionWait();

// The FMS master of the connected clients: a conflict stops the guidance
// timer; otherwise the window takes the first connected client's name.
void CheckMasterFmc();

}  // namespace modMain
