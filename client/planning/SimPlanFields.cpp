#include "client/planning/SimPlanFields.h"
#include <cmath>
#include "common/locale/modLocale.h"

namespace SimPlanFields {

namespace {

bool AllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Hemisphere, whole degrees before `mark`, and the rest after the first
// blank; common to both formats.
struct Head {
    int sign = 1;
    bool latitude = false;
    int degrees = 0;
    QString rest;
};

std::optional<Head> ReadHead(QString text, QChar mark)
{
    text.remove(QChar(0x00C2));
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    Head head;
    const QChar hemisphere = text.at(0);
    if (hemisphere == QLatin1Char('S') || hemisphere == QLatin1Char('W'))
        head.sign = -1;
    else if (hemisphere != QLatin1Char('N') && hemisphere != QLatin1Char('E'))
        return std::nullopt;
    head.latitude = hemisphere == QLatin1Char('N') || hemisphere == QLatin1Char('S');
    // The mark stands at the third, fourth or fifth character.
    const qsizetype at = text.indexOf(mark);
    if (at < 2 || at > 4)
        return std::nullopt;
    const QString degrees = text.mid(1, at - 1);
    if (!AllDigits(degrees))
        return std::nullopt;
    head.degrees = degrees.toInt();
    if (head.degrees > (head.latitude ? 90 : 180))
        return std::nullopt;
    head.rest = text;
    SplitField(head.rest, QStringLiteral(" "));
    if (head.rest == text)
        return std::nullopt;  // no blank after the degrees
    head.rest = head.rest.trimmed();
    return head;
}

std::optional<float> Finish(const Head& head, double value)
{
    const double limit = head.latitude ? 90.0 : 180.0;
    if (!std::isfinite(value) || value > limit)
        return std::nullopt;
    return static_cast<float>(head.sign * value);
}

}  // namespace

QString SplitField(QString& text, const QString& separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return text;
    const QString head = text.left(at);
    text = text.mid(at + separator.size());
    return head;
}

QString WaypointTypeFromLetter(const QString& letter)
{
    if (letter == QLatin1String("V"))
        return QStringLiteral("VOR");
    if (letter == QLatin1String("N"))
        return QStringLiteral("NDB");
    if (letter == QLatin1String("A"))
        return QStringLiteral("APT");
    if (letter == QLatin1String("I"))
        return QStringLiteral("INT");
    return {};
}

std::optional<double> PlanNumber(const QString& text)
{
    QString t = text.trimmed();
    const QString regional = modMain::GetDecimalSeparator();
    if (!regional.isEmpty() && regional != QLatin1String(".") && t.contains(regional))
        t.replace(regional, QStringLiteral("."));
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> ParseFsxCoordinate(const QString& text)
{
    const auto head = ReadHead(text, QChar(0x00B0));
    if (!head)
        return std::nullopt;
    QString rest = head->rest;
    const QString minutesText = SplitField(rest, QStringLiteral(" "));
    if (minutesText == rest || !minutesText.endsWith(QLatin1Char('\'')))
        return std::nullopt;
    const QString minutes = minutesText.chopped(1);
    if (!AllDigits(minutes) || minutes.toInt() >= 60)
        return std::nullopt;
    QString secondsText = rest.trimmed();
    if (secondsText.endsWith(QLatin1Char('"')))
        secondsText.chop(1);
    const auto seconds = PlanNumber(secondsText);
    if (!seconds || *seconds < 0 || *seconds >= 60)
        return std::nullopt;
    return Finish(*head, head->degrees + minutes.toInt() / 60.0 + *seconds / 3600.0);
}

std::optional<float> ParseFs9Coordinate(const QString& text)
{
    const auto head = ReadHead(text, QLatin1Char('*'));
    if (!head)
        return std::nullopt;
    const QString minutesText = head->rest.trimmed();
    if (!minutesText.endsWith(QLatin1Char('\'')))
        return std::nullopt;
    const auto minutes = PlanNumber(minutesText.chopped(1));
    if (!minutes || *minutes < 0 || *minutes >= 60)
        return std::nullopt;
    return Finish(*head, head->degrees + *minutes / 60.0);
}

QString TripNameFromTitle(const QString& title, QString* firstWord)
{
    QString rest = title.trimmed();
    const QString w1 = SplitField(rest, QStringLiteral(" "));
    SplitField(rest, QStringLiteral(" "));
    const QString w3 = SplitField(rest, QStringLiteral(" "));
    if (firstWord)
        *firstWord = w1;
    return w1 + w3;
}

}  // namespace SimPlanFields
