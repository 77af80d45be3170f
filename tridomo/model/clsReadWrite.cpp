#include "tridomo/model/clsReadWrite.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "common/ini/PrivateProfile.h"
#include "common/paths/ProgramPaths.h"
#include "tridomo/model/modPublic.h"

clsReadWrite::clsReadWrite() = default;
clsReadWrite::~clsReadWrite() = default;

QString clsReadWrite::LocalPath(const QString& file) { return ProgramPaths::ToLocalPath(file); }

IniDocument* clsReadWrite::Batch(const QString& file, QString* localPath) const
{
    if (doc_ && file == docFile_)
        return doc_.get();
    *localPath = LocalPath(file);
    return doc_ && *localPath == docPath_ ? doc_.get() : nullptr;
}

bool clsReadWrite::IsNumber(const QString& text, double* value)
{
    // Optional blanks, an optional sign, digits with at most one ".", an
    // optional exponent, optional blanks; never a leading ".".
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == QLatin1Char(' '))
        ++i;
    while (end > i && text[end - 1] == QLatin1Char(' '))
        --end;
    if (i < end && text[i] == QLatin1Char('.'))
        return false;
    std::string clean;
    clean.reserve(static_cast<size_t>(end - i));
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        clean += static_cast<char>(text[i++].unicode());
    int digits = 0;
    bool point = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            clean += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            clean += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < end && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        clean += 'e';
        ++i;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            clean += static_cast<char>(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < end && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i, ++exponentDigits)
            clean += static_cast<char>(text[i].unicode());
        if (exponentDigits == 0)
            return false;
    }
    if (i != end)
        return false;
    if (!value)
        return true;
    // Read under the C locale: "." whatever the region. Beyond the number
    // range is an overflow, as the classic conversion raises it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double number = strtod_l(clean.c_str(), nullptr, cLocale);
    if (std::isinf(number))
        throw RuntimeError(ErrOverflow);
    *value = number;
    return true;
}

QString clsReadWrite::ValueText(const Variant& value)
{
    // Only a number's own text can carry a regional comma; texts are stored
    // exactly as given.
    if (value.IsNumber())
        return modPublic::CommaToPoint(value.ToDotText(), QLatin1Char(','), QLatin1Char('.'));
    return value.ToText();
}

QString clsReadWrite::ReadSection(const QString& section, const QString& file) const
{
    return PrivateProfile::GetSection(section, LocalPath(file));
}

bool clsReadWrite::WriteSection(const QString& section, const QString& text, const QString& file)
{
    return PrivateProfile::WriteSection(section, text, LocalPath(file));
}

QString clsReadWrite::ReadText(const QString& section, const QString& key, const QString& file) const
{
    QString path;
    if (const IniDocument* doc = Batch(file, &path))
        return doc->Get(section, key);
    return PrivateProfile::GetString(section, key, path);
}

Variant clsReadWrite::ReadKey(const QString& section, const QString& key, const QString& file) const
{
    const QString text = ReadText(section, key, file);
    double number = 0;
    try {
        if (IsNumber(text, &number))
            return Variant::FromDouble(number);
    } catch (const RuntimeError&) {
        // Digits beyond the number range stay text; the caller's conversion
        // reports the overflow for the key it needs.
    }
    return Variant::FromText(text);
}

bool clsReadWrite::WriteKey(const QString& section, const QString& key, const Variant& value, const QString& file)
{
    QString path;
    const QString text = ValueText(value);
    if (IniDocument* doc = Batch(file, &path))
        return doc->Set(section, key, text);
    return PrivateProfile::WriteString(section, key, text, path);
}

bool clsReadWrite::DeleteKey(const QString& section, const QString& key, const QString& file)
{
    return PrivateProfile::DeleteKey(section, key, LocalPath(file));
}

bool clsReadWrite::HasSection(const QString& section, const QString& file) const
{
    QString path;
    if (const IniDocument* doc = Batch(file, &path))
        return doc->HasSection(section);
    return !PrivateProfile::GetSection(section, path).isEmpty();
}

bool clsReadWrite::HasKey(const QString& section, const QString& key, const QString& file) const
{
    QString path;
    const IniDocument* doc = Batch(file, &path);
    const QString lines = doc ? doc->GetSection(section) : PrivateProfile::GetSection(section, path);
    for (const QString& line : lines.split(QChar(0), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool clsReadWrite::Open(const QString& file, BatchStart start)
{
    Close();
    auto doc = std::make_unique<IniDocument>();
    const QString path = LocalPath(file);
    const IniDocument::LoadResult loaded = doc->Load(path);
    if (loaded == IniDocument::LoadResult::Unreadable)
        return false;
    openedExisting_ = loaded == IniDocument::LoadResult::Read;
    if (start == BatchStart::NewFile)
        doc->Parse(QByteArray());
    doc_ = std::move(doc);
    docFile_ = file;
    docPath_ = path;
    return true;
}

bool clsReadWrite::Commit()
{
    why_.clear();
    if (!doc_)
        return false;
    const bool stored = doc_->Store(docPath_, &why_);
    Close();
    return stored;
}

void clsReadWrite::Close()
{
    doc_.reset();
    docFile_.clear();
    docPath_.clear();
    openedExisting_ = false;
}
