#pragma once
#include <QString>
#include <QStringList>

// What an interrupted save leaves behind. Files are saved through a
// temporary file beside them, "<name>.kxsave-XXXXXX" (MarkedSaveFile: the
// mark and six letters or digits, a name nothing but our saves makes), that
// is renamed over the file; a program stopped in between (a kill, a crash,
// the power gone) leaves the temporary for ever. Each program hands in its
// own folders and names at start, and only marked temporaries of those names
// are removed, only regular files, and only ones old enough that no save
// running now (another program of the same folder) can still own them. A
// file of the user's ("Vantrel.ini.backup") is never one.
namespace StaleTemporaries {

constexpr qint64 kMinAgeMs = 60 * 1000;

// One folder and the files of it that the program writes: names with the
// wildcards "*" and "?" ("*.ini", "ND_*"), whose temporaries are removed,
// and exact names of other leftovers ("zentavo.mdb.new").
struct Folder {
    QString path;
    QStringList ownNames;
    QStringList leftovers;
};

// True when `fileName` is a temporary of a name matching `ownNames`.
bool IsTemporaryOf(const QString& fileName, const QStringList& ownNames);

// Removes the stale temporaries and leftovers of each folder (not of its
// subfolders); a folder that is a link is not entered, a link or a folder
// is never removed. `nowMs`: the time to judge the age by (0: now). The
// paths removed.
QStringList Remove(const QList<Folder>& folders, qint64 nowMs = 0);

// Each cockpit folder below the program folder's "Cockpits" and each folder
// right below it (gauges, sticks), listed one by one with the names of
// `ownNames`; a folder that is a link is left out. Each program hands in
// its own folders, these among them.
QList<Folder> CockpitFolders(const QString& programFolder, const QStringList& ownNames);

}  // namespace StaleTemporaries
