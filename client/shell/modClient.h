#pragma once
#include <QString>
#include <QStringList>

class KeyTable;

namespace modClient {
// The start procedure: checks the installation, prepares the working files,
// loads the colour presets and the key table and shows the main window.
// Returns when the window is shown; the event loop runs the rest.
void Main();
// Returns when a file or folder of that path exists; otherwise the box
// "<path> not found" titled "File error", and the program ends.
void RequireFile(const QString& path);
// Returns when the folder can be written (write) or the file read (read);
// otherwise the folder-access box, and the program ends.
void TestFolderAccess(const QString& path, bool write);
// The file the write test uses: named after this PC and this run, so PCs
// (and programs) that test one shared folder at once never meet.
QString AccessTestFileName();
// The platform components the client needs at run time; the first missing
// one's name, or "" when all are there.
QString MissingComponent();
// Remote sub-panel switching: by list index, and by an axis value 4..32767
// that cuts the axis travel into one band per sub-panel.
void SelectSubpanel(int index);
void SelectSubpanelByAxis(int value);
}  // namespace modClient

namespace modMain {
// The panel tick's callback.
void PanelTimerProc();
void LoadKeyConfig();
void SaveKeyConfig();
}  // namespace modMain

// The key assignments, one table for the run.
KeyTable& Keys();
