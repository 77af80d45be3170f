#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// One ini file held in memory; the private-profile calls
// (common/ini/PrivateProfile.h) are this document loaded, changed and stored,
// so these are the ini rules of every program:
// - section and key names compare without regard to case; only the first
//   section and the first key of a name count;
// - values lose the blanks around them and one pair of enclosing double
//   quotes, and read at most `kMaxValue` characters;
// - a write replaces a key's line in place keeping its stored name, adds a new
//   key after the section's last line that is not blank and a new section at
//   the end;
// - lines that are not changed keep their bytes (odd encodings, lone LF line
//   ends, lines that are neither header nor key), new lines are Windows-1252
//   with CR LF;
// - a file that begins with the UTF-8 mark (EF BB BF, as Windows editors
//   write it) is read as UTF-8, keeps its mark and gets its new lines in
//   UTF-8;
// - names and values the format cannot hold are refused, nothing changed.
//
// A gauge file holds a few thousand keys: its readers and writers parse it
// once here and store it once, where the profile calls would read or rewrite
// the whole file for every key.
class IniDocument {
public:
    static constexpr int kMaxValue = 255;
    static constexpr int kMaxSection = 1024;
    // No settings or gauge file comes near this; a bigger one is refused
    // (and told in the log once) rather than parsed.
    static constexpr qsizetype kMaxFileSize = 1024 * 1024;

    // Files that cannot be read are never rewritten; a file above the size
    // limit is one of them.
    enum class LoadResult { Read, Missing, Unreadable };

    // Reads the file (a local path). A missing or unreadable file gives an
    // empty document.
    LoadResult Load(const QString& path);
    // The file's bytes as Load takes them; empty unless Read.
    static LoadResult ReadFile(const QString& path, QByteArray* bytes);
    // Parses bytes as a file's content.
    void Parse(const QByteArray& bytes);

    // "" for a missing section or key.
    QString Get(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    // The section's lines that are not blank (comments too), trimmed, each
    // followed by one NUL character; at most `kMaxSection` characters.
    QString GetSection(const QString& section) const;

    // False, with nothing changed, for names or values the file format cannot
    // hold.
    bool Set(const QString& section, const QString& key, const QString& value);
    // Replaces the section's lines, up to its last one that is not blank, by
    // the NUL-separated lines given (blank entries skipped); a missing section
    // is added at the end. False, with nothing changed, for a name or a line
    // that would not read back as given.
    bool SetSection(const QString& section, const QString& lines);
    // True when a line went, false when there was no such key.
    bool DeleteKey(const QString& section, const QString& key);
    // The header and every line up to the next header; true when it was there.
    bool DeleteSection(const QString& section);

    QByteArray Bytes() const;
    // Writes through a temporary file renamed into place; false when the file
    // may not be replaced (read-only, a symbolic link, not a file: told in
    // the log) or the folder cannot be written.
    // `why`, when given, gets the reason of a failure ("" on success).
    bool Store(const QString& path, QString* why = nullptr) const;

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

    static LoadResult TooLarge(const QString& path);
    Line MakeLine(const QByteArray& raw) const;
    Line NewLine(const QString& text) const;
    QByteArray Encoded(const QString& text) const;
    int FindSection(const QString& name) const;
    static int FindKey(const Section& section, QStringView key);
    static int LastFilledLine(const Section& section);
    Line* LastLine();
    void AppendSection(const QString& name, std::vector<Line> body);
    void IndexSections();

    QByteArray bytes_;                  // the file as read; unchanged lines refer to it
    bool utf8_ = false;                 // the file began with the UTF-8 mark
    std::vector<Line> preamble_;        // lines before the first section
    std::vector<Section> sections_;     // in file order, duplicates included
    QHash<QString, int> sectionIndex_;  // folded name -> first section of that name
    // Readers ask for the keys of one section in a row.
    mutable QString lastSection_;
    mutable int lastSectionIndex_ = -1;
};
