#pragma once
#include <QString>
#include <QStringList>

// What an interrupted save leaves behind. Files are saved through a
// temporary file beside them ("<name>.XXXXXX", six letters or digits) that
// is renamed over the file; a program stopped in between (a kill, a crash,
// the power gone) leaves the temporary for ever. Each program removes its
// own at start: only names of files it writes itself, only regular files,
// only in its own folders, and only ones old enough that no save running
// now (another program of the same folder) can still own them.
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

// The folders of one of the programs below its program folder: "vantrel"
// (the client), "kordex" (the server) or "mervale" (the gauge editor).
// Cockpit folders and their subfolders are listed one by one.
QList<Folder> ProgramFolders(const QString& program, const QString& programFolder);

}  // namespace StaleTemporaries
