#pragma once
#include <QString>

// Remote text for the status bar and the log: control characters replaced
// by blanks, at most `maxLength` characters.
QString PrintableText(const QString& text, int maxLength = 160);
