#include "tridomo/model/IniDocument.h"

#include <QFile>
#include <QFileInfo>

#include "common/classic/Cp1252.h"
#include "common/classic/SeqFile.h"
#include "common/ini/PrivateProfile.h"

namespace {

const QByteArray kLineEnd = "\r\n";

// The key of the name indexes: names compare without regard to case. Gauge
// files use ASCII names, which fold without the full Unicode tables.
QString Folded(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return name.toCaseFolded();
        if (u >= 'A' && u <= 'Z') c = QChar(u + ('a' - 'A'));
    }
    return folded;
}

bool IsHeader(const QString& text) {
    return text.startsWith(QLatin1Char('['));
}

QString HeaderName(const QString& text) {
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    return TrimBlanks(text.mid(1, close < 0 ? -1 : close - 1));
}

bool HasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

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

// The same test the profile calls make before they replace a file.
bool MayReplace(const QString& file) {
    QFileInfo info(file);
    if (!info.exists()) return true;
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isFile() && info.isWritable() && QFile::permissions(file).testAnyFlags(kAnyWrite);
}

void EnsureLineEnd(QByteArray& raw) {
    if (!raw.endsWith('\n')) raw += kLineEnd;
}

// Splits a key line at its first "=", as the profile calls do; headers and
// comments are no keys.
void SplitKey(const QString& text, int& nameLength, int& valueStart, int& valueLength) {
    nameLength = -1;
    if (IsHeader(text) || text.startsWith(QLatin1Char(';'))) return;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0) return;
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype nameEnd = eq;
    while (nameEnd > 0 && blank(text[nameEnd - 1])) --nameEnd;
    qsizetype begin = eq + 1;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    nameLength = static_cast<int>(nameEnd);
    valueStart = static_cast<int>(begin);
    valueLength = static_cast<int>(end - begin);
}

bool SameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y) continue;
        if (x < 0x80 && y < 0x80) {
            const char16_t lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
            const char16_t ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
            if (lx != ly) return false;
        } else if (a[i].toCaseFolded() != b[i].toCaseFolded()) {
            return false;
        }
    }
    return true;
}

}  // namespace

IniDocument::Line IniDocument::MakeLine(const QByteArray& raw) {
    qsizetype length = raw.size();
    if (length > 0 && raw[length - 1] == '\n') --length;
    if (length > 0 && raw[length - 1] == '\r') --length;
    Line line{raw, TrimBlanks(FromCp1252(QByteArray::fromRawData(raw.constData(), length)))};
    SplitKey(line.text, line.nameLength, line.valueStart, line.valueLength);
    return line;
}

IniDocument::Line IniDocument::NewLine(const QString& text) {
    Line line{ToCp1252(text) + kLineEnd, text};
    SplitKey(line.text, line.nameLength, line.valueStart, line.valueLength);
    return line;
}

IniDocument::LoadResult IniDocument::Load(const QString& path) {
    Parse(QByteArray());
    QFileInfo info(path);
    if (!info.exists()) return LoadResult::Missing;
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) return LoadResult::Unreadable;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return LoadResult::Unreadable;
    Parse(bytes);
    return LoadResult::Read;
}

void IniDocument::Parse(const QByteArray& bytes) {
    preamble_.clear();
    sections_.clear();
    sectionIndex_.clear();
    lastSection_.clear();
    lastSectionIndex_ = -1;
    // Lines point into the file's bytes until they are changed.
    bytes_ = bytes;
    const char* data = bytes_.constData();
    qsizetype start = 0;
    while (start < bytes_.size()) {
        const qsizetype nl = bytes_.indexOf('\n', start);
        const qsizetype next = nl < 0 ? bytes_.size() : nl + 1;
        Line line = MakeLine(QByteArray::fromRawData(data + start, next - start));
        start = next;
        if (IsHeader(line.text)) {
            const QString name = Folded(HeaderName(line.text));
            if (!sectionIndex_.contains(name)) sectionIndex_.insert(name, static_cast<int>(sections_.size()));
            sections_.push_back(Section{std::move(line), {}});
        } else if (sections_.empty()) {
            preamble_.push_back(std::move(line));
        } else {
            sections_.back().body.push_back(std::move(line));
        }
    }
}

const IniDocument::Section* IniDocument::FindSection(const QString& name) const {
    if (lastSectionIndex_ >= 0 && name == lastSection_) return &sections_[static_cast<size_t>(lastSectionIndex_)];
    const auto it = sectionIndex_.constFind(Folded(TrimBlanks(name)));
    if (it == sectionIndex_.constEnd()) return nullptr;
    lastSection_ = name;
    lastSectionIndex_ = *it;
    return &sections_[static_cast<size_t>(*it)];
}

int IniDocument::FindKey(const Section& section, QStringView key) {
    for (size_t i = 0; i < section.body.size(); ++i) {
        const Line& line = section.body[i];
        if (line.nameLength >= 0 && SameName(line.Name(), key)) return static_cast<int>(i);
    }
    return -1;
}

bool IniDocument::HasSection(const QString& section) const {
    return FindSection(section) != nullptr;
}

QString IniDocument::Get(const QString& section, const QString& key) const {
    const Section* s = FindSection(section);
    if (!s) return {};
    const int at = FindKey(*s, TrimBlanks(key));
    if (at < 0) return {};
    return Unquoted(s->body[static_cast<size_t>(at)].Value()).left(PrivateProfile::kMaxValue);
}

IniDocument::Line* IniDocument::LastLine() {
    if (!sections_.empty()) {
        Section& last = sections_.back();
        return last.body.empty() ? &last.header : &last.body.back();
    }
    return preamble_.empty() ? nullptr : &preamble_.back();
}

bool IniDocument::Set(const QString& section, const QString& key, const QString& value) {
    const QString s = TrimBlanks(section);
    const QString k = TrimBlanks(key);
    if (!ValidSection(s) || !ValidKey(k) || HasLineBreak(value)) return false;

    const Section* found = FindSection(s);
    if (!found) {
        if (Line* last = LastLine()) EnsureLineEnd(last->raw);
        sectionIndex_.insert(Folded(s), static_cast<int>(sections_.size()));
        sections_.push_back(Section{NewLine(QLatin1Char('[') + s + QLatin1Char(']')), {}});
        sections_.back().body.push_back(NewLine(k + QLatin1Char('=') + value));
        lastSectionIndex_ = -1;  // the vector may have moved
        return true;
    }
    Section& target = sections_[static_cast<size_t>(found - sections_.data())];
    const int at = FindKey(target, k);
    if (at >= 0) {
        Line& line = target.body[static_cast<size_t>(at)];
        const QString text = line.Name().toString() + QLatin1Char('=') + value;
        const QByteArray lineEnd = line.raw.endsWith("\r\n") ? kLineEnd
                                   : line.raw.endsWith('\n') ? QByteArray("\n")
                                                             : QByteArray();
        line = NewLine(text);
        line.raw = ToCp1252(text) + lineEnd;
        return true;
    }
    // After the last line that is not blank: blank lines that part this
    // section from the next stay below the new key.
    int last = -1;
    for (size_t i = 0; i < target.body.size(); ++i)
        if (!target.body[i].text.isEmpty()) last = static_cast<int>(i);
    EnsureLineEnd(last < 0 ? target.header.raw : target.body[static_cast<size_t>(last)].raw);
    target.body.insert(target.body.begin() + (last + 1), NewLine(k + QLatin1Char('=') + value));
    return true;
}

QByteArray IniDocument::Bytes() const {
    QByteArray bytes;
    for (const Line& l : preamble_) bytes += l.raw;
    for (const Section& s : sections_) {
        bytes += s.header.raw;
        for (const Line& l : s.body) bytes += l.raw;
    }
    return bytes;
}

bool IniDocument::Store(const QString& path) const {
    if (!MayReplace(path)) return false;
    return WriteFileAtomically(path, Bytes());
}
