#include "common/ini/IniDocument.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include "common/classic/Cp1252.h"
#include "common/classic/SeqFile.h"
#include "common/log/Log.h"

namespace {

const QByteArray kLineEnd = "\r\n";
// A Windows editor marks a UTF-8 file with these bytes at its head.
const QByteArray kUtf8Mark = "\xEF\xBB\xBF";

// The key of the section index: names compare without regard to case, by
// the same simple case folding QString's case-insensitive compare uses. Ini
// names are mostly ASCII, which folds without the Unicode tables.
QString Folded(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return name.toCaseFolded();
        if (u >= 'A' && u <= 'Z')
            c = QChar(u + ('a' - 'A'));
    }
    return folded;
}

bool SameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        const char16_t ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (lx != ly)
            return false;
    }
    return true;
}

bool IsHeader(const QString& text) { return text.startsWith(QLatin1Char('[')); }

QString HeaderName(const QString& text)
{
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    return TrimBlanks(text.mid(1, close < 0 ? -1 : close - 1));
}

bool HasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

// Names that would read back as something else (a header, a comment, a
// different key) or break the line structure are refused rather than written.
bool ValidSection(const QString& section)
{
    return !section.isEmpty() && !HasLineBreak(section) && !section.contains(QLatin1Char(']'));
}

bool ValidKey(const QString& key)
{
    return !key.isEmpty() && !HasLineBreak(key) && !key.contains(QLatin1Char('=')) &&
           !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'));
}

QString Unquoted(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

void EnsureLineEnd(QByteArray& raw)
{
    if (!raw.endsWith('\n'))
        raw += kLineEnd;
}

// Splits a key line at its first "="; headers and comments are no keys.
void SplitKey(const QString& text, int& nameLength, int& valueStart, int& valueLength)
{
    nameLength = -1;
    if (IsHeader(text) || text.startsWith(QLatin1Char(';')))
        return;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype nameEnd = eq;
    while (nameEnd > 0 && blank(text[nameEnd - 1]))
        --nameEnd;
    qsizetype begin = eq + 1;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    nameLength = static_cast<int>(nameEnd);
    valueStart = static_cast<int>(begin);
    valueLength = static_cast<int>(end - begin);
}

}  // namespace

IniDocument::Line IniDocument::MakeLine(const QByteArray& raw) const
{
    qsizetype length = raw.size();
    if (length > 0 && raw[length - 1] == '\n')
        --length;
    if (length > 0 && raw[length - 1] == '\r')
        --length;
    // The mark itself stays in the line's bytes (so a stored file keeps it)
    // but is no part of its text.
    qsizetype begin = 0;
    if (utf8_ && raw.startsWith(kUtf8Mark))
        begin = kUtf8Mark.size();
    const QByteArray content = QByteArray::fromRawData(raw.constData() + begin, std::max<qsizetype>(0, length - begin));
    Line line{raw, TrimBlanks(utf8_ ? QString::fromUtf8(content) : FromCp1252(content))};
    SplitKey(line.text, line.nameLength, line.valueStart, line.valueLength);
    return line;
}

// A new line reads as the stored file will read it (characters outside the
// code page become "?", blanks around go), so the document never answers
// differently from the file it stores.
IniDocument::Line IniDocument::NewLine(const QString& text) const { return MakeLine(Encoded(text) + kLineEnd); }

QByteArray IniDocument::Encoded(const QString& text) const { return utf8_ ? text.toUtf8() : ToCp1252(text); }

IniDocument::LoadResult IniDocument::ReadFile(const QString& path, QByteArray* bytes)
{
    bytes->clear();
    QFileInfo info(path);
    if (!info.exists())
        return LoadResult::Missing;
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    if (info.size() > kMaxFileSize)
        return TooLarge(path);
    // Read in pieces the size the file had, so a small file never costs a
    // buffer of the limit's size; up to one byte beyond the limit tells a
    // file that grew past it since it was looked at.
    const qint64 piece = std::max<qint64>(info.size() + 1, 4096);
    while (bytes->size() <= kMaxFileSize) {
        const QByteArray more = f.read(std::min<qint64>(piece, kMaxFileSize + 1 - bytes->size()));
        if (more.isEmpty())
            break;
        bytes->append(more);
    }
    if (f.error() != QFileDevice::NoError)
        return LoadResult::Unreadable;
    if (bytes->size() > kMaxFileSize)
        return TooLarge(path);
    return LoadResult::Read;
}

IniDocument::LoadResult IniDocument::TooLarge(const QString& path)
{
    // Told once per file: every key read of the programs would repeat it.
    static QMutex mutex;
    static QSet<QString> told;
    QMutexLocker lock(&mutex);
    if (!told.contains(path)) {
        told.insert(path);
        WriteLog(QStringLiteral("%1: larger than %2 KB, not read").arg(path).arg(kMaxFileSize / 1024));
    }
    return LoadResult::Unreadable;
}

IniDocument::LoadResult IniDocument::Load(const QString& path)
{
    QByteArray bytes;
    const LoadResult result = ReadFile(path, &bytes);
    Parse(bytes);
    return result;
}

void IniDocument::Parse(const QByteArray& bytes)
{
    preamble_.clear();
    sections_.clear();
    // A file marked as UTF-8 reads and gets its new lines in UTF-8.
    utf8_ = bytes.startsWith(kUtf8Mark);
    // Lines point into the file's bytes until they are changed.
    bytes_ = bytes;
    const char* data = bytes_.constData();
    qsizetype start = 0;
    while (start < bytes_.size()) {
        const qsizetype nl = bytes_.indexOf('\n', start);
        const qsizetype next = nl < 0 ? bytes_.size() : nl + 1;
        Line line = MakeLine(QByteArray::fromRawData(data + start, next - start));
        start = next;
        if (IsHeader(line.text))
            sections_.push_back(Section{std::move(line), {}});
        else if (sections_.empty())
            preamble_.push_back(std::move(line));
        else
            sections_.back().body.push_back(std::move(line));
    }
    IndexSections();
}

void IniDocument::IndexSections()
{
    sectionIndex_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) {
        const QString name = Folded(HeaderName(sections_[i].header.text));
        if (!sectionIndex_.contains(name))
            sectionIndex_.insert(name, static_cast<int>(i));
    }
    lastSection_.clear();
    lastSectionIndex_ = -1;
}

int IniDocument::FindSection(const QString& name) const
{
    if (lastSectionIndex_ >= 0 && name == lastSection_)
        return lastSectionIndex_;
    const auto it = sectionIndex_.constFind(Folded(TrimBlanks(name)));
    if (it == sectionIndex_.constEnd())
        return -1;
    lastSection_ = name;
    lastSectionIndex_ = *it;
    return *it;
}

int IniDocument::FindKey(const Section& section, QStringView key)
{
    for (size_t i = 0; i < section.body.size(); ++i) {
        const Line& line = section.body[i];
        if (line.nameLength >= 0 && SameName(line.Name(), key))
            return static_cast<int>(i);
    }
    return -1;
}

// Blank lines that part a section from the next one stay below what is added.
int IniDocument::LastFilledLine(const Section& section)
{
    int last = -1;
    for (size_t i = 0; i < section.body.size(); ++i)
        if (!section.body[i].text.isEmpty())
            last = static_cast<int>(i);
    return last;
}

bool IniDocument::HasSection(const QString& section) const { return FindSection(section) >= 0; }

QString IniDocument::Get(const QString& section, const QString& key) const
{
    const int s = FindSection(section);
    if (s < 0)
        return {};
    const Section& found = sections_[static_cast<size_t>(s)];
    const int at = FindKey(found, TrimBlanks(key));
    if (at < 0)
        return {};
    return Unquoted(found.body[static_cast<size_t>(at)].Value()).left(kMaxValue);
}

QString IniDocument::GetSection(const QString& section) const
{
    const int s = FindSection(section);
    if (s < 0)
        return {};
    QString result;
    for (const Line& line : sections_[static_cast<size_t>(s)].body) {
        if (result.size() >= kMaxSection)
            break;
        if (!line.text.isEmpty())
            result += line.text + QChar(0);
    }
    return result.left(kMaxSection);
}

IniDocument::Line* IniDocument::LastLine()
{
    if (!sections_.empty()) {
        Section& last = sections_.back();
        return last.body.empty() ? &last.header : &last.body.back();
    }
    return preamble_.empty() ? nullptr : &preamble_.back();
}

void IniDocument::AppendSection(const QString& name, std::vector<Line> body)
{
    if (Line* last = LastLine())
        EnsureLineEnd(last->raw);
    const QString folded = Folded(name);
    if (!sectionIndex_.contains(folded))
        sectionIndex_.insert(folded, static_cast<int>(sections_.size()));
    sections_.push_back(Section{NewLine(QLatin1Char('[') + name + QLatin1Char(']')), std::move(body)});
}

bool IniDocument::Set(const QString& section, const QString& key, const QString& value)
{
    const QString s = TrimBlanks(section);
    const QString k = TrimBlanks(key);
    if (!ValidSection(s) || !ValidKey(k) || HasLineBreak(value))
        return false;

    const int found = FindSection(s);
    if (found < 0) {
        std::vector<Line> body;
        body.push_back(NewLine(k + QLatin1Char('=') + value));
        AppendSection(s, std::move(body));
        return true;
    }
    Section& target = sections_[static_cast<size_t>(found)];
    const int at = FindKey(target, k);
    if (at >= 0) {
        Line& line = target.body[static_cast<size_t>(at)];
        const QByteArray lineEnd = line.raw.endsWith("\r\n") ? kLineEnd
                                   : line.raw.endsWith('\n') ? QByteArray("\n")
                                                             : QByteArray();
        QByteArray mark;
        if (utf8_ && line.raw.startsWith(kUtf8Mark))
            mark = kUtf8Mark;
        line = MakeLine(mark + Encoded(line.Name().toString() + QLatin1Char('=') + value) + lineEnd);
        return true;
    }
    const int last = LastFilledLine(target);
    EnsureLineEnd(last < 0 ? target.header.raw : target.body[static_cast<size_t>(last)].raw);
    target.body.insert(target.body.begin() + (last + 1), NewLine(k + QLatin1Char('=') + value));
    return true;
}

bool IniDocument::SetSection(const QString& section, const QString& lines)
{
    const QString s = TrimBlanks(section);
    if (!ValidSection(s))
        return false;
    std::vector<Line> body;
    for (const QString& entry : lines.split(QChar(0))) {
        const QString text = TrimBlanks(entry);
        if (text.isEmpty())
            continue;
        if (HasLineBreak(text) || IsHeader(text))
            return false;
        body.push_back(NewLine(text));
    }
    const int found = FindSection(s);
    if (found < 0) {
        AppendSection(s, std::move(body));
        return true;
    }
    Section& target = sections_[static_cast<size_t>(found)];
    EnsureLineEnd(target.header.raw);
    target.body.erase(target.body.begin(), target.body.begin() + (LastFilledLine(target) + 1));
    target.body.insert(target.body.begin(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
    return true;
}

bool IniDocument::DeleteKey(const QString& section, const QString& key)
{
    const int found = FindSection(section);
    if (found < 0)
        return false;
    Section& target = sections_[static_cast<size_t>(found)];
    const int at = FindKey(target, TrimBlanks(key));
    if (at < 0)
        return false;
    target.body.erase(target.body.begin() + at);
    return true;
}

bool IniDocument::DeleteSection(const QString& section)
{
    const int found = FindSection(section);
    if (found < 0)
        return false;
    sections_.erase(sections_.begin() + found);
    // A later section of the same name is the one that counts now.
    IndexSections();
    return true;
}

QByteArray IniDocument::Bytes() const
{
    QByteArray bytes;
    // The mark goes with the first line; when that line went, it stays.
    const Line* first = !preamble_.empty()  ? &preamble_.front()
                        : sections_.empty() ? nullptr
                                            : &sections_.front().header;
    if (utf8_ && first && !first->raw.startsWith(kUtf8Mark))
        bytes += kUtf8Mark;
    for (const Line& l : preamble_)
        bytes += l.raw;
    for (const Section& s : sections_) {
        bytes += s.header.raw;
        for (const Line& l : s.body)
            bytes += l.raw;
    }
    return bytes;
}

bool IniDocument::Store(const QString& path, QString* why) const
{
    QString refusal, failure;
    const bool stored = WriteFileAtomically(path, Bytes(), &refusal, &failure);
    if (why)
        *why = !refusal.isEmpty() ? refusal : failure;
    if (stored)
        return true;
    if (!refusal.isEmpty())
        WriteLog(refusal);
    else if (!failure.isEmpty())
        WriteLog(path + QStringLiteral(": not saved: ") + failure);
    return false;
}
