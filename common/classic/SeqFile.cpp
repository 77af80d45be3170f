#include "common/classic/SeqFile.h"
#include <QFile>
#include <QFileInfo>
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/files/MarkedSaveFile.h"

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool IsLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

}  // namespace

// A file that a Windows editor marked as UTF-8 (EF BB BF at its head) reads
// as the UTF-8 text it marks.
SeqReader::SeqReader(const QByteArray& bytes)
    : text_(bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : FromCp1252(bytes))
{
}

bool SeqReader::Open(const QString& path, SeqReader& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    out = SeqReader(file.readAll());
    return true;
}

bool SeqReader::Eof() const { return pos_ >= text_.size(); }

void SeqReader::SkipLineEnd()
{
    if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\r')) {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\n'))
            ++pos_;
        ++line_;
    } else if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\n')) {
        ++pos_;
        ++line_;
    }
}

QString SeqReader::ReadField(bool& quoted)
{
    if (Eof())
        throw RuntimeError(ErrInputPastEnd);
    const qsizetype size = text_.size();
    while (pos_ < size && IsBlank(text_[pos_]))
        ++pos_;
    QString field;
    quoted = pos_ < size && text_[pos_] == QLatin1Char('"');
    if (quoted) {
        // A quoted field runs to the next quote, across line ends if it must:
        // Write # puts a text's own line breaks inside the quotes.
        const qsizetype start = ++pos_;
        for (; pos_ < size && text_[pos_] != QLatin1Char('"'); ++pos_) {
            const QChar c = text_[pos_];
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') && (pos_ + 1 >= size || text_[pos_ + 1] != QLatin1Char('\n'))))
                ++line_;
        }
        field = text_.mid(start, pos_ - start);
        if (pos_ < size)
            ++pos_;
        // Whatever stands between the closing quote and the delimiter is dropped.
        while (pos_ < size && text_[pos_] != QLatin1Char(',') && !IsLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < size && text_[pos_] != QLatin1Char(',') && !IsLineEnd(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && IsBlank(text_[end - 1]))
            --end;
        field = text_.mid(start, end - start);
    }
    if (pos_ < size && text_[pos_] == QLatin1Char(','))
        ++pos_;
    else
        SkipLineEnd();
    return field;
}

Variant SeqReader::Input()
{
    bool quoted = false;
    const QString field = ReadField(quoted);
    if (quoted)
        return Variant::FromText(field);
    if (field.isEmpty())
        return Variant();
    if (field.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
        return Variant::FromBool(true);
    if (field.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
        return Variant::FromBool(false);
    // Write # always writes "." whatever the region; a "," cannot be inside
    // an unquoted field, so it never acts as a thousands separator here.
    const QChar point = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    if (IsNumericText(field, point, comma)) {
        try {
            return Variant::FromDouble(CDbl(field, point, comma));
        } catch (const RuntimeError&) {
        }
    }
    return Variant::FromText(field);
}

QString SeqReader::InputText()
{
    bool quoted = false;
    return ReadField(quoted);
}

QString SeqReader::LineInput()
{
    if (Eof())
        throw RuntimeError(ErrInputPastEnd);
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_]))
        ++pos_;
    const QString line = text_.mid(start, pos_ - start);
    SkipLineEnd();
    return line;
}

void SeqWriter::Write(const std::vector<Variant>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text_ += QLatin1Char(',');
        const Variant& v = fields[i];
        switch (v.kind()) {
            case Variant::Kind::Empty:
                break;
            case Variant::Kind::Boolean:
                text_ += v.ToDouble() != 0 ? QLatin1String("#TRUE#") : QLatin1String("#FALSE#");
                break;
            case Variant::Kind::Integer:
            case Variant::Kind::Long:
                text_ += v.ToDotText();
                break;
            case Variant::Kind::Single:
                text_ += WriteNumberText(v.ToDouble(), true);
                break;
            case Variant::Kind::Double:
                text_ += WriteNumberText(v.ToDouble(), false);
                break;
            case Variant::Kind::Text:
                // Quotes inside the text are written as they are (the format has
                // no escape for them), so such a text reads back cut at its quote.
                text_ += QLatin1Char('"') + v.ToText() + QLatin1Char('"');
                break;
        }
    }
    text_ += QLatin1String("\r\n");
}

void SeqWriter::PrintLine(const QString& text) { text_ += text + QLatin1String("\r\n"); }

void SeqWriter::Append(const QString& text) { text_ += text; }

bool SeqWriter::SaveAs(const QString& path) const { return WriteFileAtomically(path, ToCp1252(text_)); }

QString WriteRefusal(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return path + QStringLiteral(": a symbolic link, not written");
    if (!info.exists())
        return {};
    if (!info.isFile())
        return path + QStringLiteral(": not a regular file, not written");
    // The permission bits as well: a rename replaces a read-only file, and
    // access() answers yes for the superuser.
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!info.isWritable() || !QFile::permissions(path).testAnyFlags(kAnyWrite))
        return path + QStringLiteral(": read-only, not written");
    return {};
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* refusal, QString* failure)
{
    const QString why = WriteRefusal(path);
    if (refusal)
        *refusal = why;
    if (failure)
        failure->clear();
    if (!why.isEmpty())
        return false;
    MarkedSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        ok = false;
    } else if (ok) {
        ok = file.commit();
    }
    if (!ok && failure)
        *failure = file.errorString();
    return ok;
}

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}
