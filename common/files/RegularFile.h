#pragma once
#include <QByteArray>
#include <QString>

// Reads of files that another PC or user may have put in place (the FMS
// master's shared folder, the server's AIRAC share): a symbolic link is never
// followed and only a regular file is read, so a planted link cannot make a
// program read (and report) some other file, and a FIFO or device cannot hang
// or flood it.
namespace RegularFile {

// Reads at most `limit` + 1 bytes of `path` (one more than allowed, so the
// caller can tell a file that is too large). False with the reason in `why`
// ("is a symbolic link, not followed", "is not a regular file", "cannot be
// read") and `bytes` untouched.
bool Read(const QString& path, qint64 limit, QByteArray& bytes, QString* why = nullptr);

// The size and modification time of a regular file, not through a link; a
// changed stamp means the file was written again. `valid` is false for a
// missing file, a link or anything not a regular file.
struct Stamp {
    bool valid = false;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};
Stamp StampOf(const QString& path);

// At most `max` characters of a file's text fit to quote in a log line:
// printable ASCII only, everything else shown as "?".
QString Excerpt(const QByteArray& bytes, int max = 16);
QString Excerpt(const QString& text, int max = 16);

}  // namespace RegularFile
