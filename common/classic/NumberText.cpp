#include "common/classic/NumberText.h"
#include <cfloat>
#include <cmath>
#include "common/classic/DecimalDigits.h"
#include "common/classic/Regional.h"

namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

QString Latin(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Values the classic runtime never produces from valid input; they still get
// the texts it would show rather than an empty field.
QString NonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("-1.#IND");
    return value < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
}

}  // namespace

QString GeneralNumberText(double value, const NumberForm& form)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0)  // also -0, which the classic runtime shows as "0"
        return QStringLiteral("0");

    const int digits = form.digits < 1 ? 1 : form.digits;
    classic_detail::SignificantDigits rounded = classic_detail::RoundSignificant(value, digits);
    std::string& d = rounded.digits;
    const int exponent = rounded.exponent;
    const size_t lastNonZero = d.find_last_not_of('0');
    d.erase(lastNonZero == std::string::npos ? 1 : lastNonZero + 1);

    QString text;
    if (value < 0)
        text += QLatin1Char('-');
    if (exponent >= digits || exponent < -4) {
        text += QLatin1Char(d[0]);
        if (d.size() > 1) {
            text += form.separator;
            text += Latin(d.substr(1));
        }
        text += QLatin1Char('E');
        text += QLatin1Char(exponent < 0 ? '-' : '+');
        text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent >= 0) {
        const size_t wholeCount = static_cast<size_t>(exponent) + 1;
        if (d.size() <= wholeCount) {
            text += Latin(d);
            text += QString(static_cast<qsizetype>(wholeCount - d.size()), QLatin1Char('0'));
        } else {
            text += Latin(d.substr(0, wholeCount));
            text += form.separator;
            text += Latin(d.substr(wholeCount));
        }
    } else {
        if (form.leadingZero)
            text += QLatin1Char('0');
        text += form.separator;
        text += QString(-exponent - 1, QLatin1Char('0'));
        text += Latin(d);
    }
    return text;
}

QString SingleText(float value, QChar separator)
{
    return GeneralNumberText(static_cast<double>(value), NumberForm{kSingleDigits, separator, true});
}

QString DoubleText(double value, QChar separator)
{
    return GeneralNumberText(value, NumberForm{kDoubleDigits, separator, true});
}

QString SingleText(float value) { return SingleText(value, Regional::Current().Decimal); }
QString DoubleText(double value) { return DoubleText(value, Regional::Current().Decimal); }
QString SingleDotText(float value) { return SingleText(value, QLatin1Char('.')); }
QString DoubleDotText(double value) { return DoubleText(value, QLatin1Char('.')); }

QString WriteNumberText(double value, bool isSingle)
{
    // A single keeps only the digits its float value holds.
    const bool fitsSingle = std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX);
    const double v = isSingle && fitsSingle ? static_cast<double>(static_cast<float>(value)) : value;
    return GeneralNumberText(v, NumberForm{isSingle ? kSingleDigits : kDoubleDigits, QLatin1Char('.'), false});
}

QString StrText(double value, bool isSingle)
{
    const QString text = WriteNumberText(value, isSingle);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

QString PrintNumberText(double value, bool isSingle) { return StrText(value, isSingle) + QLatin1Char(' '); }
