#include "common/navdb/AiracFields.h"
#include "common/classic/Regional.h"
#include <QLocale>
#include <cmath>

namespace AiracFields {

std::optional<QString> Cut(const QString& line, Column column)
{
    const qsizetype start = column.First - 1;
    if (start < 0 || column.Width <= 0 || line.size() < start + column.Width)
        return std::nullopt;
    return line.mid(start, column.Width);
}

std::optional<double> Number(const QString& field)
{
    QString text = field.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Files written on a PC with "," as decimal separator carry it in their
    // numbers; the regional one is accepted wherever "." is missing.
    const QChar regional = Regional::Current().Decimal;
    if (regional != QLatin1Char('.') && !text.contains(QLatin1Char('.')))
        text.replace(regional, QLatin1Char('.'));
    for (const QChar c : text) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')))
            return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int16_t> Int16(const QString& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    if (!ok || value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

static std::optional<float> Degrees(const QString& field, double limit)
{
    const std::optional<double> value = Number(field);
    if (!value || std::fabs(*value) > limit)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<float> Latitude(const QString& field) { return Degrees(field, 90.0); }
std::optional<float> Longitude(const QString& field) { return Degrees(field, 180.0); }

QString FormatFreq(double value)
{
    return QString::asprintf("%06.2f", static_cast<double>(static_cast<float>(value)));
}

}  // namespace AiracFields
