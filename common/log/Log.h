#pragma once
#include <QString>

// The program's log: one line per call, each opened by the local time to the
// millisecond ("2026-12-18T09:10:11.123 "), CR LF line ends, Windows-1252
// text. The file is opened and closed on every call, so the log is complete
// up to the last line whatever ends the program.
namespace Log {
void SetPath(const QString& path);
QString Path();
// A line of the log without its time (for readers of the log); a line
// without a time is returned as it is.
QString TextOf(const QString& line);
}  // namespace Log

// Appends one line; false when the file cannot be written (the caller's own
// error handling decides what that means).
bool WriteLog(const QString& text);
