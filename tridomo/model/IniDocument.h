#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// One ini file held in memory with exactly the rules of the private-profile
// calls (common/ini/PrivateProfile.h): names compare without regard to case,
// only the first section and the first key of a name count, values lose the
// blanks around them and one pair of enclosing double quotes and are cut to
// 255 characters; a write replaces a key's line in place keeping its stored
// name, adds a new key after the section's last filled line and a new section
// at the end; untouched lines keep their bytes.
//
// A gauge file holds a few thousand keys. The profile calls read or rewrite
// the whole file for every key; the gauge file reader and writers parse it
// once here and store it once, atomically.
class IniDocument {
public:
    enum class LoadResult { Read, Missing, Unreadable };

    // Reads the file (a local path). A missing file gives an empty document.
    LoadResult Load(const QString& path);
    // Parses bytes as a file's content.
    void Parse(const QByteArray& bytes);

    QString Get(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    // False, with nothing changed, for names or values the file format cannot
    // hold (the profile call refuses the same).
    bool Set(const QString& section, const QString& key, const QString& value);

    QByteArray Bytes() const;
    // Writes through a temporary file renamed into place; false when the file
    // may not be replaced (read-only) or the folder cannot be written.
    bool Store(const QString& path) const;

private:
    struct Line {
        QByteArray raw;  // as stored, with its line end when it has one
        QString text;    // decoded, without line end, blanks around trimmed
        // A key line "name = value": the name is text[0, nameLength), the
        // value text[valueStart, valueStart + valueLength), both without the
        // blanks around them. nameLength is -1 for other lines.
        int nameLength = -1;
        int valueStart = 0;
        int valueLength = 0;

        QStringView Name() const { return QStringView(text).left(nameLength); }
        QString Value() const { return text.mid(valueStart, valueLength); }
    };
    struct Section {
        Line header;
        std::vector<Line> body;
    };

    static Line MakeLine(const QByteArray& raw);
    static Line NewLine(const QString& text);
    const Section* FindSection(const QString& name) const;
    static int FindKey(const Section& section, QStringView key);
    Line* LastLine();

    QByteArray bytes_;                  // the file as read; unchanged lines refer to it
    std::vector<Line> preamble_;        // lines before the first section
    std::vector<Section> sections_;     // in file order, duplicates included
    QHash<QString, int> sectionIndex_;  // folded name -> first section of that name
    // Readers ask for the keys of one section in a row.
    mutable QString lastSection_;
    mutable int lastSectionIndex_ = -1;
};
