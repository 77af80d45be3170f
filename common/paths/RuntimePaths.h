#pragma once
#include <QString>

// Places of this user's running programs, never in the shared temporary
// folder where any other user could take the name first.
namespace RuntimePaths {

// The user's runtime folder: XDG_RUNTIME_DIR, else a folder of this user's
// own (mode 0700) in the temporary folder; "" when no such folder can be had.
QString RuntimeFolder();

// The local socket of the simulator link when none is named: the server's
// --sim-link and the stand-in simulator's --name agree on it. "" when there
// is no runtime folder.
QString SimulatorLinkSocket();

// A link socket as a user names it (--sim-link, SimLink= in Kordex.ini, the
// stand-in's and fglink's --name): a bare name ("kordex-sim") lies in the
// runtime folder, as the default does, so every end finds the same socket;
// a path (one with a "/") stays as it is.
QString SimulatorLinkPath(const QString& name);

}  // namespace RuntimePaths
