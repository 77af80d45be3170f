#pragma once
#include <QHostAddress>
#include <QList>
#include <QString>

// Names that come from files, the network or the user and become paths.

// One folder or file name: not empty, no path separators or characters that
// file systems refuse, no blanks at either end, not "." or "..".
bool IsFolderName(const QString& name);
// One host name or dotted address: letters, digits, "-" and ".", at most 253.
bool IsHostName(const QString& name);
// This PC's own address: the first IPv4 address that is not the loopback, or
// the loopback when there is no other.
QString OwnIPv4Address();
// The first IPv4 address of those a name resolved to, or empty when it has
// none (the link and the shares speak IPv4 only).
QString FirstIPv4(const QList<QHostAddress>& addresses);
