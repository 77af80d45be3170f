#pragma once
#include <QString>

// The program's log: one line per call, no time stamp, no level, CR LF line
// ends, Windows-1252 text. The file is opened and closed on every call, so
// the log is complete up to the last line whatever ends the program.
namespace Log {
void SetPath(const QString& path);
QString Path();
}  // namespace Log

// Appends one line; false when the file cannot be written (the caller's own
// error handling decides what that means).
bool WriteLog(const QString& text);
