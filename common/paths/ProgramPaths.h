#pragma once
#include <QString>

// Where a program's files are and how stored paths find them on disk.
namespace ProgramPaths {

// The program folder (--home DIR, default the current folder); absolute, no
// trailing slash.
void SetProgramFolder(const QString& folder);
QString ProgramFolder();
// A path below the program folder ("txt/log.txt" -> "<home>/txt/log.txt").
QString InProgramFolder(const QString& relative);

// A path as stored in our files (Windows form: "\" separators, UNC shares,
// names authored on a case-insensitive file system) turned into a path on
// this machine: "\" becomes "/", UNC paths map onto the share root, and each
// existing folder level is matched without regard to case. Relative paths stay
// relative. A UNC path that cannot be mapped gives "".
QString ToLocalPath(const QString& storedPath);

// The same matching for a local path that may differ in letter case only.
QString ResolveCase(const QString& localPath);

// Reads "--home DIR" and "--share-root DIR" from the command line; without
// --home the program folder is `defaultHome` when one is given (an installed
// program's own folder), else the current folder; without --share-root the
// share root is `defaultShareRoot` when one is given (the one every installed
// program of this user shares), else "<home>/net".
void ApplyArguments(const QStringList& arguments, const QString& defaultHome = QString(),
                    const QString& defaultShareRoot = QString());

}  // namespace ProgramPaths
