#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The one-line files of the master's FMS folder: ND_<HOST> (1 when a newly
// executed plan waits, 0 once read), ACTIVE (the ident of the active
// waypoint), STEP (a legs index) and NDMODE (the ND mode 1..7). Anyone who
// can reach the share can plant them, so a reader takes only the first
// comma- or line-separated item of a short file and checks it; a writer
// replaces the file whole through a temporary file, so a reader never sees
// a part of it.
namespace FmsLineFile {

inline constexpr qint64 kMaxBytes = 4096;
inline constexpr int kMaxIdent = 5;

// The first item: up to the first comma or line end, without blanks or
// enclosing double quotes.
QString FirstItem(const QByteArray& bytes);
// The first item of the file; empty when it is missing, unreadable or
// longer than kMaxBytes.
QString ReadFirstItem(const QString& path);

// A whole number from min to max ("3", " 1 ", "2.0"); nothing for anything else.
std::optional<int> ParseNumber(const QString& item, int min, int max);
// A waypoint ident: one to five letters, digits or "/-" after trimming;
// nothing for anything else.
std::optional<QString> ParseIdent(const QString& item);
// The flag of ND_<HOST>: its number, nothing for a file that holds none.
inline std::optional<int> ParseFlag(const QString& item) { return ParseNumber(item, 0, 32767); }

// A number as one printed line (" 1 ").
QString NumberLine(int value);
// Replaces the file with one line and CR LF; false with a message when the
// folder cannot be written (the old file then stays whole).
bool Write(const QString& path, const QString& line, QString& error);

}  // namespace FmsLineFile
