#pragma once
#include <QString>

// The program's log: one line per call, each opened by the local time to the
// millisecond ("2026-12-18T09:10:11.123 "), CR LF line ends, Windows-1252
// text. The file is opened and closed on every call, so the log is complete
// up to the last line whatever ends the program.
//
// Under systemd (JOURNAL_STREAM naming standard error, or a service's run
// without a terminal; KX_LOG_STDERR=1 anywhere) each line also goes to
// standard error, opened by its level in the "<N>" form the
// journal reads ("<3>" error, "<4>" warning, "<6>" information), so
// `journalctl -u kordex` shows the run.
namespace Log {

// Syslog levels, as the journal takes them.
enum class Level { Error = 3, Warning = 4, Notice = 5, Info = 6 };

// The runs kept beside the log: log.txt.1 (the previous run) to log.txt.5.
constexpr int kKeptRuns = 5;

void SetPath(const QString& path);
QString Path();

// Opens the log of a new run at `path`: the previous runs' logs move one
// place down (log.txt -> log.txt.1 -> ... -> log.txt.<kKeptRuns>, the oldest
// dropped), then the lines held for the run are written first. A failure to
// move a log is not an error (a folder the program cannot write is reported
// by its own checks).
void StartRun(const QString& path);

// A line for the log of the run that is about to start (said before the log's
// place is known, such as the program folder chosen).
void HoldForRun(const QString& text, Level level = Level::Info);

// Whether lines also go to standard error; decided once from the
// environment.
bool MirrorsToStandardError();

// A line of the log without its time (for readers of the log); a line
// without a time is returned as it is.
QString TextOf(const QString& line);

// A text from outside (the network, a file) made fit for one line of a log or
// a status bar: control characters written as escapes ("\r", "\n", "\t",
// "\x1B"), so none can end the line or forge another; more than `maxChars`
// characters cut, the cut said ("... (N more characters)").
QString OutsideText(const QString& text, int maxChars = 200);

}  // namespace Log

// Appends one line; false when the file cannot be written (the caller's own
// error handling decides what that means). A message box's line ("Message
// box (...)") counts as a warning, every other line as information.
bool WriteLog(const QString& text);
bool WriteLog(const QString& text, Log::Level level);
