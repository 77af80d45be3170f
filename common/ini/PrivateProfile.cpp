#include "common/ini/PrivateProfile.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "common/classic/Cp1252.h"
#include "common/classic/SeqFile.h"

// Edits keep every line they do not touch byte for byte (odd encodings, lone
// LF line ends, lines we cannot parse), so the file is handled as raw lines
// and only the lines we parse are decoded.
namespace {

struct Line {
    QByteArray raw;  // the line as stored, with its line end if it has one
    QString text;    // decoded content without line end, blanks and TABs trimmed
};

enum class FileState { Missing, Read, Unreadable };

const QByteArray kLineEnd = "\r\n";

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Line MakeLine(const QByteArray& raw) {
    QByteArray content = raw;
    if (content.endsWith('\n')) content.chop(1);
    if (content.endsWith('\r')) content.chop(1);
    return Line{raw, TrimBlanks(FromCp1252(content))};
}

Line NewLine(const QString& text) {
    return Line{ToCp1252(text) + kLineEnd, text};
}

FileState LoadLines(const QString& file, std::vector<Line>& lines) {
    lines.clear();
    QFileInfo info(file);
    if (!info.exists()) return FileState::Missing;
    QFile f(file);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) return FileState::Unreadable;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return FileState::Unreadable;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        qsizetype next = nl < 0 ? bytes.size() : nl + 1;
        lines.push_back(MakeLine(bytes.mid(start, next - start)));
        start = next;
    }
    return FileState::Read;
}

// A read-only ini file stays as it is, as it would on Windows; the permission
// bits are checked as well because a rename replaces a read-only file, and
// access() answers yes for the superuser.
bool MayReplace(const QString& file) {
    QFileInfo info(file);
    if (!info.exists()) return true;
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isWritable() && QFile::permissions(file).testAnyFlags(kAnyWrite);
}

bool StoreLines(const QString& file, const std::vector<Line>& lines) {
    if (!MayReplace(file)) return false;
    QByteArray bytes;
    for (const Line& l : lines) bytes += l.raw;
    return WriteFileAtomically(file, bytes);
}

bool IsHeader(const Line& l) {
    return l.text.startsWith(QLatin1Char('['));
}

QString HeaderName(const Line& l) {
    qsizetype close = l.text.indexOf(QLatin1Char(']'));
    return TrimBlanks(l.text.mid(1, close < 0 ? -1 : close - 1));
}

bool IsComment(const Line& l) {
    return l.text.startsWith(QLatin1Char(';'));
}

// "name=value" split at the first "="; comments and lines without "=" are no keys.
bool SplitKey(const Line& l, QString* name, QString* value) {
    if (IsHeader(l) || IsComment(l)) return false;
    qsizetype eq = l.text.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    if (name) *name = TrimBlanks(l.text.left(eq));
    if (value) *value = TrimBlanks(l.text.mid(eq + 1));
    return true;
}

// Index of the first header of that name; later duplicates are never used.
int FindSection(const std::vector<Line>& lines, const QString& section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsHeader(lines[i]) && SameName(HeaderName(lines[i]), section)) return static_cast<int>(i);
    return -1;
}

int SectionEnd(const std::vector<Line>& lines, int header) {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines.size() && !IsHeader(lines[i])) ++i;
    return static_cast<int>(i);
}

int FindKey(const std::vector<Line>& lines, int header, const QString& key, QString* storedName = nullptr,
            QString* value = nullptr) {
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        QString name;
        if (SplitKey(lines[static_cast<size_t>(i)], &name, value) && SameName(name, key)) {
            if (storedName) *storedName = name;
            return i;
        }
    }
    return -1;
}

// The section's last line that is not blank (its header when it has none).
int LastFilledLine(const std::vector<Line>& lines, int header) {
    int last = header;
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i)
        if (!lines[static_cast<size_t>(i)].text.isEmpty()) last = i;
    return last;
}

void EnsureLineEnd(Line& l) {
    if (!l.raw.endsWith('\n')) l.raw += kLineEnd;
}

// Inserts new lines after line `after` (-1: at the start).
void InsertAfter(std::vector<Line>& lines, int after, const std::vector<Line>& added) {
    if (after >= 0) EnsureLineEnd(lines[static_cast<size_t>(after)]);
    lines.insert(lines.begin() + (after + 1), added.begin(), added.end());
}

void AppendSection(std::vector<Line>& lines, const QString& section, const std::vector<Line>& body) {
    std::vector<Line> added{NewLine(QLatin1Char('[') + section + QLatin1Char(']'))};
    added.insert(added.end(), body.begin(), body.end());
    InsertAfter(lines, static_cast<int>(lines.size()) - 1, added);
}

bool HasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

// Names that would read back as something else (a header, a comment, a
// different key) or break the line structure are refused rather than written.
bool ValidSection(const QString& section) {
    return !section.isEmpty() && !HasLineBreak(section) && !section.contains(QLatin1Char(']'));
}

bool ValidKey(const QString& key) {
    return !key.isEmpty() && !HasLineBreak(key) && !key.contains(QLatin1Char('=')) &&
           !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'));
}

QString Unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

namespace PrivateProfile {

QString GetString(const QString& section, const QString& key, const QString& file) {
    std::vector<Line> lines;
    if (LoadLines(file, lines) != FileState::Read) return {};
    const int header = FindSection(lines, TrimBlanks(section));
    if (header < 0) return {};
    QString value;
    if (FindKey(lines, header, TrimBlanks(key), nullptr, &value) < 0) return {};
    return Unquoted(value).left(kMaxValue);
}

QString GetSection(const QString& section, const QString& file) {
    std::vector<Line> lines;
    if (LoadLines(file, lines) != FileState::Read) return {};
    const int header = FindSection(lines, TrimBlanks(section));
    if (header < 0) return {};
    QString result;
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end && result.size() < kMaxSection; ++i) {
        const QString& text = lines[static_cast<size_t>(i)].text;
        if (!text.isEmpty()) result += text + QChar(0);
    }
    return result.left(kMaxSection);
}

bool WriteString(const QString& section, const QString& key, const QString& value, const QString& file) {
    const QString s = TrimBlanks(section);
    const QString k = TrimBlanks(key);
    if (!ValidSection(s) || !ValidKey(k) || HasLineBreak(value)) return false;
    std::vector<Line> lines;
    if (LoadLines(file, lines) == FileState::Unreadable) return false;
    const int header = FindSection(lines, s);
    if (header < 0) {
        AppendSection(lines, s, {NewLine(k + QLatin1Char('=') + value)});
        return StoreLines(file, lines);
    }
    QString storedName;
    const int at = FindKey(lines, header, k, &storedName);
    if (at >= 0) {
        Line& l = lines[static_cast<size_t>(at)];
        const QString text = storedName + QLatin1Char('=') + value;
        QByteArray lineEnd = l.raw.endsWith("\r\n") ? kLineEnd : l.raw.endsWith('\n') ? QByteArray("\n") : QByteArray();
        l = Line{ToCp1252(text) + lineEnd, text};
    } else {
        InsertAfter(lines, LastFilledLine(lines, header), {NewLine(k + QLatin1Char('=') + value)});
    }
    return StoreLines(file, lines);
}

bool DeleteKey(const QString& section, const QString& key, const QString& file) {
    std::vector<Line> lines;
    const FileState state = LoadLines(file, lines);
    if (state != FileState::Read) return state == FileState::Missing;
    const int header = FindSection(lines, TrimBlanks(section));
    if (header < 0) return true;
    const int at = FindKey(lines, header, TrimBlanks(key));
    if (at < 0) return true;
    lines.erase(lines.begin() + at);
    return StoreLines(file, lines);
}

bool DeleteSection(const QString& section, const QString& file) {
    std::vector<Line> lines;
    const FileState state = LoadLines(file, lines);
    if (state != FileState::Read) return state == FileState::Missing;
    const int header = FindSection(lines, TrimBlanks(section));
    if (header < 0) return true;
    lines.erase(lines.begin() + header, lines.begin() + SectionEnd(lines, header));
    return StoreLines(file, lines);
}

bool WriteSection(const QString& section, const QString& lines, const QString& file) {
    const QString s = TrimBlanks(section);
    if (!ValidSection(s)) return false;
    std::vector<Line> body;
    for (const QString& entry : lines.split(QChar(0))) {
        const QString text = TrimBlanks(entry);
        if (text.isEmpty()) continue;
        if (HasLineBreak(text) || text.startsWith(QLatin1Char('['))) return false;
        body.push_back(NewLine(text));
    }
    std::vector<Line> fileLines;
    if (LoadLines(file, fileLines) == FileState::Unreadable) return false;
    const int header = FindSection(fileLines, s);
    if (header < 0) {
        AppendSection(fileLines, s, body);
        return StoreLines(file, fileLines);
    }
    // Blank lines that part this section from the next one stay where they are.
    const int last = LastFilledLine(fileLines, header);
    fileLines.erase(fileLines.begin() + header + 1, fileLines.begin() + last + 1);
    InsertAfter(fileLines, header, body);
    return StoreLines(file, fileLines);
}

}  // namespace PrivateProfile
