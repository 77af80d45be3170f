#include "common/navdb/AiracFields.h"
#include <QLocale>
#include <charconv>
#include <cmath>
#include "common/classic/Regional.h"

namespace AiracFields {

std::optional<QString> Cut(const QString& line, Column column)
{
    const qsizetype start = column.First - 1;
    if (start < 0 || column.Width <= 0 || line.size() < start + column.Width)
        return std::nullopt;
    return line.mid(start, column.Width);
}

std::optional<QStringView> View(const QString& line, Column column)
{
    const qsizetype start = column.First - 1;
    if (start < 0 || column.Width <= 0 || line.size() < start + column.Width)
        return std::nullopt;
    return QStringView(line).mid(start, column.Width);
}

std::optional<double> Number(QStringView field)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Files written on a PC with "," as decimal separator carry it in their
    // numbers; the regional one is accepted wherever "." is missing.
    const QChar regional = Regional::Current().Decimal;
    const bool useRegional = regional != QLatin1Char('.') && !text.contains(QLatin1Char('.'));
    // The digits go through a small buffer of their own into from_chars,
    // which reads "." whatever the process's locale and allocates nothing.
    char digits[64];
    if (text.size() >= static_cast<qsizetype>(sizeof digits)) {
        // No field of these files is that long; read as it always was.
        QString copy = text.toString();
        if (useRegional)
            copy.replace(regional, QLatin1Char('.'));
        for (const QChar c : copy)
            if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')))
                return std::nullopt;
        bool ok = false;
        const double value = QLocale::c().toDouble(copy, &ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value;
    }
    qsizetype n = 0;
    for (QChar c : text) {
        if (useRegional && c == regional)
            c = QLatin1Char('.');
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+'))
            return std::nullopt;
        digits[n++] = static_cast<char>(u);
    }
    const char* begin = digits;
    const char* end = digits + n;
    // A plus sign is allowed before the number, as "+" before a minus is not.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-' && begin[1] != '+')
        ++begin;
    double value = 0;
    const auto [at, fault] = std::from_chars(begin, end, value);
    if (fault != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int16_t> Int16(QStringView field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    if (!ok || value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

static std::optional<float> Degrees(QStringView field, double limit)
{
    const std::optional<double> value = Number(field);
    if (!value || std::fabs(*value) > limit)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<float> Latitude(QStringView field) { return Degrees(field, 90.0); }
std::optional<float> Longitude(QStringView field) { return Degrees(field, 180.0); }

QString FormatFreq(double value) { return QString::asprintf("%06.2f", static_cast<double>(static_cast<float>(value))); }

QString Text(const QString& text, int width) { return text.left(width).leftJustified(width); }

QString Fixed(double value, int width, int decimals)
{
    for (int d = decimals; d >= 0; --d) {
        const QString text = QString::asprintf("%*.*f", width, d, value);
        if (text.size() <= width)
            return text;
    }
    return QString(width, QLatin1Char('#'));
}

}  // namespace AiracFields
