#pragma once
#include <QString>

// The texts of the link to the server and the names that arrive in them.

enum class ServerText { StopRequest, ConfigurationReply, DataRecord };

// "Xterm" anywhere is a stop request, else a backslash anywhere a
// configuration reply, else a data record.
ServerText ClassifyServerText(const QString& text);

struct ConfigurationReplyFields {
    int SimulatorVersion = 0;  // the first character
    QString Cockpit;
    int EngineCount = 0;       // the first character of its field
    int FlapStep = 0;
    QString Separator;         // the server's decimal separator (the rest)
};

// Reads a configuration reply: version digit, a digit, then the fields
// cockpit, engines, flap increment and separator, each after a backslash. Raises error 13 for a field that is not
// a number and error 9 for a reply with fewer than four backslashes.
ConfigurationReplyFields ParseConfigurationReply(const QString& text);

// "Connection on IP <ip> <interval> <master>".
QString ConnectionRequestText(const QString& ip, int intervalMs, const QString& master);

// The bare joystick reply: "p" and the last digit of the port.
QString StickReplyPrefix(int clientPort);


// The folder directly below `cockpitsFolder` named `name` without regard to
// case, with its spelling on disk; "" when the name is not a valid folder
// name or no such folder exists.
QString ExistingCockpitFolder(const QString& cockpitsFolder, const QString& name);
