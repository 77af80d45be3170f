#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "common/classic/Variant.h"

// One key assignment: which command a key code gives, with the command's
// name and the key's text kept for the dialogs.
struct KeyRow {
    Variant commandCode;  // below 2000 cockpit command, 2000 and up local command, 9999 deleted
    Variant keyCode;
    Variant commandName;
    Variant keyText;
};

// The key assignments of the client, as kept in keyconfig.txt. Rows are
// numbered from 1; row 0 exists, stays empty and matches no key.
class KeyTable {
public:
    static constexpr int kDeletedRow = 9999;

    // A comment line of the file, kept to be written back where it was.
    struct Comment {
        QString line;    // as it stands in the file
        int rowsBefore;  // data rows of the table that come before it
    };

    KeyTable();

    // Replaces the table with the file's rows. False when the file cannot be
    // read; the table is then left as it was. Lines that are not rows are
    // skipped and told in `errors` ("keyconfig.txt line 7: ..."). A file
    // larger than `kMaxFileSize` is not read (told in `errors`): no key table
    // comes near it, and a damaged one would take memory many times its size.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;
    bool Load(const QString& path, QStringList* errors = nullptr);
    // Rewrites the file (atomically) without the rows marked deleted.
    bool Save(const QString& path) const;

    int Rows() const { return static_cast<int>(rows_.size()) - 1; }
    // Appends a row and gives its number.
    int AddRow(const KeyRow& row);
    KeyRow& Row(int index);
    const KeyRow& Row(int index) const;
    // The first row for that key code, 0 when none; deleted rows match nothing.
    int FindKeyCode(int keyCode) const;
    void Clear();

    const std::vector<Comment>& Comments() const { return comments_; }

private:
    std::vector<KeyRow> rows_;
    std::vector<Comment> comments_;
};
