#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The texts of the client link as the server reads and writes them.

struct ConnectionRequest {
    QString ClientAddress;  // token 4, as the client names itself
    int IntervalMs = 0;     // token 5
    QString MasterPc;       // token 6
};

// "Connection on IP <address> <interval> <master PC>". Nothing when the text
// is not a request, has fewer than six tokens, or its interval is not a whole
// number from 0 to 32767.
std::optional<ConnectionRequest> ParseConnectionRequest(const QString& text);

// The version, one more digit, then cockpit, engines, flap increment and
// decimal separator, each after a backslash. The client reads only the first
// character as the version; a version of 10 or more (Prepar3D) would read as
// 1, X-Plane, so it goes out as 9 (newer than FSX) with its last digit after it.
QString ConfigurationReplyText(int version, const QString& cockpit, int engines, int flapIncrement,
                               const QString& decimalSeparator);

struct CommandItem {
    QString Kind;  // "E", "T", "P", or anything else for analog
    int16_t Code = 0;
    float Value = 0;
};

// The items of a command reply ("p" and one character, then "<kind> <code>
// <value> " items). Splitting stops at the first incomplete item, and at an
// item whose code or value is not a number (the rest of the reply is
// dropped); `complete` says whether the whole text was read.
std::vector<CommandItem> SplitCommandReply(const QString& text, QChar decimalSeparator, bool* complete = nullptr);

// Remote text for the status bar and the log: control characters replaced
// by blanks, at most `maxLength` characters.
QString PrintableText(const QString& text, int maxLength = 160);
