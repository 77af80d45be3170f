#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// One entry of a command code table (butsort.txt, localsort.txt, ...): the
// command's name and its code. Codes of 2000 and above are local commands.
struct CommandTableEntry {
    QString Name;
    int16_t Code = 0;

    bool operator==(const CommandTableEntry&) const = default;
    // A name that begins with "#" marks a comment, not a command.
    bool IsComment() const { return Name.startsWith(QLatin1Char('#')); }
};

// A command code table: one pair a line, the name in double quotes, a comma
// and the code ("AP master",13). A line that is not such a pair (a missing
// or extra field, a code that is not a 16-bit whole number) is skipped and
// told with the file's name and the line's number.
struct CommandTable {
    std::vector<CommandTableEntry> Entries;  // in file order, comments included
    QStringList Errors;                      // "butsort.txt line 7: ..."

    static CommandTable Read(const QByteArray& bytes, const QString& fileName);
    // False when the file cannot be opened; `table` is then left empty.
    static bool ReadFile(const QString& path, CommandTable& table);
    // The entries that are commands, comments left out.
    std::vector<CommandTableEntry> Commands() const;
};
