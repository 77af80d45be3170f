#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include "client/commands/CommandTable.h"

class KeyTable;

// The work of the key command dialog without its window: two command lists
// (global from butsort.txt, local from localsort.txt), the selected command,
// the key captured in the key box, and the edits of the live key table.
class KeyCommandEditor {
public:
    enum class List { Global, Local };
    enum class Assigned { Done, NoKey, Declined };

    KeyCommandEditor(KeyTable& table, std::vector<CommandTableEntry> global, std::vector<CommandTableEntry> local);

    const std::vector<CommandTableEntry>& Entries(List list) const;
    List ActiveList() const { return active_; }
    int Selected(List list) const;
    // The option buttons: one list at a time.
    void UseList(List list);
    // A click on an entry of the active list. The key box then shows the
    // command's first key; a key must be pressed again before Assign.
    void Select(int entry);
    // The key text of the selected command's first row, "" when none.
    QString SelectedKeyText() const;

    // A key pressed in the key box: the text the box shows. Ctrl+V shows
    // "Ctrl-V" and captures nothing; Shift, Ctrl or Alt alone give "" and
    // leave the box as it was.
    QString Capture(int virtualKey, int shiftState);
    int CapturedKeyCode() const { return captured_; }
    bool HasFreshKey() const { return fresh_; }

    // Binds the captured key to the selected command. A key in use by
    // another command is taken over only when `overwrite` answers yes.
    Assigned AssignKey(const std::function<bool()>& overwrite);
    // Marks the selected command's first row deleted and selects entry 0.
    void DeleteAssignment();
    // "Ctrl-Alt-B\t\t\tAP master" for each row whose code a list knows.
    QStringList ViewLines() const;

private:
    const CommandTableEntry* SelectedEntry() const;

    KeyTable& table_;
    std::vector<CommandTableEntry> global_, local_;
    List active_ = List::Global;
    int selectedGlobal_ = -1, selectedLocal_ = -1;
    int captured_ = 0;
    bool fresh_ = false;
};
