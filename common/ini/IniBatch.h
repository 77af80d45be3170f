#pragma once
#include <QString>

#include "common/classic/Variant.h"
#include "common/ini/IniDocument.h"

// Several changes to one ini file, written in one atomic store: a save of a
// whole update (a settings page, a section of keys) never leaves the file
// half written, and rewrites it once instead of once per key. The file is
// read when the batch starts; Commit stores it through a temporary file.
// Keys and values follow the rules of clsIniRw (numbers with ".").
class IniBatch {
public:
    // Reads the file; a missing file starts empty and is created on Commit.
    explicit IniBatch(const QString& file);

    // False when the file exists but cannot be read (too large, not a file):
    // nothing is then written.
    bool IsOpen() const { return open_; }
    const QString& File() const { return file_; }

    // Each change is false, leaving the batch as it was, for a name or value
    // the file format cannot hold.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteKey(const QString& section, const QString& key, const Variant& value);
    // Replaces the section by the NUL-separated "key=value" lines given.
    bool WriteSection(const QString& section, const QString& lines);
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);

    // Reads as the file will read once committed.
    QString GetString(const QString& section, const QString& key) const;
    Variant ReadKey(const QString& section, const QString& key) const;

    // Stores every change in one write; false when the batch is not open or
    // the file may not be replaced (read-only, a symbolic link: told in the
    // log). Without changes nothing is written and the answer is true.
    bool Commit();
    // Why the last Commit failed ("No space left on device"); "" after one
    // that worked.
    const QString& Why() const { return why_; }

private:
    QString file_;
    IniDocument doc_;
    bool open_ = false;
    bool changed_ = false;
    QString why_;
};
