#pragma once
#include <QString>

class QLocalServer;

// The simulator's end of the server's simulator link: a local server under
// `name` (a QLocalServer name or a full socket path), for every program that
// answers the link (the stand-in simulator, the FlightGear adapter). A name
// another simulator answers on is refused; a socket of this user's that
// nobody answers on, left by an earlier run, is taken over; any other file at
// the name is someone's data and is left alone. `server` listens there;
// false with `error` set when the name cannot be taken.
bool ListenOnLink(QLocalServer& server, const QString& name, QString* error);

// The file a link name stands for: QLocalServer's own rule, a bare name lives
// in the temporary folder.
QString LinkSocketPath(const QString& name);
