#pragma once
#include <QString>

// Where an installed program finds the suite's read-only data, and the
// program folder of a user's own that it works in.
//
// A program runs "installed" when it sits in <prefix>/bin beside
// <prefix>/share/<suite>/ (a package or `cmake --install`); from its build
// folder it does not, and keeps the current folder as its program folder.
namespace InstalledTree {

// <prefix>/share/<suite> of the running program; "" when it runs from a
// build folder.
QString ShareFolder();
// The same for a program at `executable` (tests).
QString ShareFolderOf(const QString& executable);

// An installed program beside the running one ("pelorin" -> <prefix>/bin/pelorin);
// "" from a build folder or when it is not there.
QString Program(const QString& name);

// The program folder a user owns: $XDG_DATA_HOME/<name> (~/.local/share/<name>).
QString UserFolder(const QString& name);

// The share root every installed program of this user takes when started
// without --home and --share-root: $XDG_DATA_HOME/<suite>/net. The server,
// the client and its helpers of one PC meet there with no options (the
// client publishes its folder there, the server reads it).
QString UserShareRoot();

struct FolderChoice {
    QString folder;     // "" when the program keeps today's default
    QString shareRoot;  // "" when the program keeps "<program folder>/net"
    QString note;       // what was chosen or made, for the log
    QString error;      // the sample could not be copied
};

// The program folder of an installed program started without --home: the
// user's own folder `name`, made from the installed sample folder `sample`
// (share/<suite>/<sample>) when it is not there yet. The copy is made under
// a temporary name and renamed into place, so a copy cut short is never taken
// for a program folder. From a build folder, or with --home given, nothing is
// chosen.
// A folder name that is not UTF-8 text (--home, --share-root,
// XDG_DATA_HOME) is refused: `error` says which.
FolderChoice ChooseProgramFolder(const QStringList& arguments, const QString& name, const QString& sample);

// Why the folder names of `arguments` and XDG_DATA_HOME cannot be taken; ""
// when they can.
QString NotUtf8(const QStringList& arguments);

// The same with the share folder and the user folder named (tests).
FolderChoice ChooseFolder(const QString& shareFolder, const QString& userFolder, const QString& sample);

}  // namespace InstalledTree
