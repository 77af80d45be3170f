#include "client/fms/FmsText.h"

#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/Format.h"
#include "common/classic/NumberText.h"
#include "common/helpers/modClientHelpers.h"
#include "common/helpers/modMainHelpers.h"

namespace FmsText {

QString BoxPrompt(int n) { return QString(std::max(n, 0), kBox); }

bool HasBoxPair(const QString& text) { return text.contains(BoxPrompt(2)); }

bool IsPlaceholder(const QString& text) { return text.contains(QLatin1String("---")) || HasBoxPair(text); }

QString FormatLatLon(float value, const QString& kind)
{
    const bool lat = kind == QLatin1String("Lat");
    QChar letter;
    if (value > 0) {
        letter = lat ? QLatin1Char('N') : QLatin1Char('E');
    } else {
        letter = lat ? QLatin1Char('S') : QLatin1Char('W');
        value = -value;
    }
    const double whole = Fix(value);
    const float minutes = modClient::RoundToDecimals(static_cast<float>((value - whole) * 60.0), 1);
    return QString(letter) + Format(whole, lat ? QStringLiteral("00") : QStringLiteral("000")) + kDegree +
           SingleDotText(minutes);
}

bool IsRunwayNumber(const QString& text)
{
    bool result = true;
    for (int i = 1; i <= text.size(); ++i) {
        const QString head = text.left(i);
        bool digits = true;
        for (QChar c : head)
            digits = digits && c.isDigit() && c.unicode() < 128;
        if (digits)
            continue;
        if (i != 3)
            return false;
        const QChar side = text.at(2);
        if (side != QLatin1Char('C') && side != QLatin1Char('L') && side != QLatin1Char('R'))
            result = false;
    }
    return result;
}

QString NumberText(double value) { return SingleText(static_cast<float>(value)); }

QString OneDecimal(double value) { return SingleText(modClient::RoundToDecimals(static_cast<float>(value), 1)); }

QString N1Pair(float n1)
{
    const QString one = OneDecimal(n1);
    return one + QLatin1Char('/') + one;
}

namespace {

// Minutes since midnight of a clock given as hours + minutes / 100.
int ClockMinutes(float gmt)
{
    const double hours = IntPart(gmt);
    return static_cast<int>(hours) * 60 + static_cast<int>(std::lround((gmt - hours) * 100.0));
}

}  // namespace

QString CrossingText(float hours, float gmt, int distance)
{
    int total = ClockMinutes(gmt) + static_cast<int>(std::lround(static_cast<double>(hours) * 60.0));
    total = ((total % 1440) + 1440) % 1440;
    return Format(total / 60, QStringLiteral("00")) + Format(total % 60, QStringLiteral("00")) + QStringLiteral("z/") +
           QString::number(distance);
}

QString PosTimeText(float gmt, int seconds, int month, int day)
{
    const double h = IntPart(gmt);
    const int m = CInt((static_cast<double>(gmt) - h) * 100.0);
    const int tenths = static_cast<int>(std::floor(seconds / 10.0 + 0.5));
    return Format(h, QStringLiteral("00")) + Format(m, QStringLiteral("00")) + QLatin1Char('.') +
           QString::number(tenths) + QString::number(month) + QLatin1Char('/') + QString::number(day);
}

bool ParseCruiseLevel(const QString& text, int32_t& level, QString& shown)
{
    shown.clear();
    if (text.size() == 5 && text.startsWith(QLatin1String("FL")) && IsNumericText(text.mid(2))) {
        level = static_cast<int32_t>(CLng(modMain::TextAfter(text, QLatin1Char('L'))));
        return true;
    }
    if (!IsNumericText(text))
        return false;
    if (text.size() == 3) {
        level = CLng(text);
        shown = QStringLiteral("FL") + text;
        return true;
    }
    if (text.size() > 3) {
        const double feet = CDbl(text);
        level = CLng(feet / 100.0);
        shown = QStringLiteral("FL") + NumberText(feet / 100.0);
        return true;
    }
    return false;
}

}  // namespace FmsText
