#include "common/classic/Conversions.h"
#include <locale.h>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include "common/classic/Regional.h"
#include "common/classic/RuntimeError.h"

namespace {

enum class ParseResult { Number, NotNumber, Overflow };

// strtod follows the process locale, which Qt sets from the environment; the
// texts built here always use "." so they are read under the C locale.
double ReadCText(const std::string& text, bool& overflow)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double value = strtod_l(text.c_str(), nullptr, cLocale);
    overflow = std::isinf(value);
    return value;
}

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsExponentLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u == 'E' || u == 'e' || u == 'D' || u == 'd';
}

// The whole text must be one number: blanks around, one sign before or after,
// digits with thousands separators in the whole part, at most one decimal
// separator, an optional exponent.
ParseResult ParseRegional(const QString& text, QChar decimal, QChar thousands, double& value)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    auto isSign = [](QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); };
    if (i < end && isSign(text[i])) {
        negative = text[i] == QLatin1Char('-');
        ++i;
        while (i < end && IsBlank(text[i]))
            ++i;
    } else if (end > i && isSign(text[end - 1])) {
        negative = text[end - 1] == QLatin1Char('-');
        --end;
        while (end > i && IsBlank(text[end - 1]))
            --end;
    }
    std::string clean;
    int digits = 0;
    bool seenDecimal = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            clean += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == decimal && !seenDecimal) {
            seenDecimal = true;
            clean += '.';
        } else if (c == thousands && !seenDecimal && digits > 0) {
            // grouping carries no value
        } else {
            break;
        }
    }
    if (digits == 0)
        return ParseResult::NotNumber;
    if (i < end && IsExponentLetter(text[i])) {
        ++i;
        clean += 'e';
        if (i < end && isSign(text[i]))
            clean += static_cast<char>(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits)
            clean += static_cast<char>(text[i].unicode());
        if (exponentDigits == 0)
            return ParseResult::NotNumber;
    }
    if (i != end)
        return ParseResult::NotNumber;
    bool overflow = false;
    value = ReadCText(clean, overflow);
    if (overflow)
        return ParseResult::Overflow;
    if (negative)
        value = -value;
    return ParseResult::Number;
}

double Checked(double rounded, double low, double high)
{
    if (std::isnan(rounded) || rounded < low || rounded > high)
        throw RuntimeError(ErrOverflow);
    return rounded;
}

// "&H" / "&O" numbers are 16-bit when they fit in 16 bits and 32-bit when
// they fit in 32, so "&HFFFF" is -1 as the classic runtime reads it.
double ReadRadix(const QString& text, qsizetype i, int radix)
{
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        int d = -1;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        if (d < 0 || d >= radix)
            break;
        value = value * static_cast<quint64>(radix) + static_cast<quint64>(d);
        if (value > 0xFFFFFFFFull)
            throw RuntimeError(ErrOverflow);
    }
    if (value <= 0xFFFF)
        return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

double RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction < 0.5)
        return down;
    if (fraction > 0.5)
        return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

int16_t CInt(double value) { return static_cast<int16_t>(Checked(RoundHalfEven(value), -32768.0, 32767.0)); }

int32_t CLng(double value) { return static_cast<int32_t>(Checked(RoundHalfEven(value), -2147483648.0, 2147483647.0)); }

uint8_t CByte(double value) { return static_cast<uint8_t>(Checked(RoundHalfEven(value), 0.0, 255.0)); }

float CSng(double value)
{
    if (std::isinf(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        throw RuntimeError(ErrOverflow);
    return static_cast<float>(value);
}

bool IsNumericText(const QString& text, QChar decimal, QChar thousands)
{
    double value = 0;
    return ParseRegional(text, decimal, thousands, value) == ParseResult::Number;
}

bool IsNumericText(const QString& text)
{
    const Regional& regional = Regional::Current();
    return IsNumericText(text, regional.Decimal, regional.Thousands);
}

double CDbl(const QString& text, QChar decimal, QChar thousands)
{
    double value = 0;
    switch (ParseRegional(text, decimal, thousands, value)) {
        case ParseResult::Number:
            return value;
        case ParseResult::Overflow:
            throw RuntimeError(ErrOverflow);
        case ParseResult::NotNumber:
            break;
    }
    throw RuntimeError(ErrTypeMismatch);
}

double CDbl(const QString& text)
{
    const Regional& regional = Regional::Current();
    return CDbl(text, regional.Decimal, regional.Thousands);
}

int16_t CInt(const QString& text) { return CInt(CDbl(text)); }
int32_t CLng(const QString& text) { return CLng(CDbl(text)); }
float CSng(const QString& text) { return CSng(CDbl(text)); }

double Val(const QString& text)
{
    QString packed;
    packed.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            packed += c;

    if (packed.size() >= 2 && packed[0] == QLatin1Char('&')) {
        const char16_t kind = packed[1].toUpper().unicode();
        if (kind == 'H')
            return ReadRadix(packed, 2, 16);
        if (kind == 'O')
            return ReadRadix(packed, 2, 8);
    }

    std::string clean;
    qsizetype i = 0;
    const qsizetype end = packed.size();
    if (i < end && (packed[i] == QLatin1Char('-') || packed[i] == QLatin1Char('+')))
        clean += static_cast<char>(packed[i++].unicode());
    int digits = 0;
    bool seenPoint = false;
    for (; i < end; ++i) {
        const QChar c = packed[i];
        if (IsDigit(c)) {
            clean += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            clean += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it ("1e" reads as 1).
    if (i < end && IsExponentLetter(packed[i])) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < end && (packed[j] == QLatin1Char('-') || packed[j] == QLatin1Char('+')))
            exponent += static_cast<char>(packed[j++].unicode());
        const qsizetype firstDigit = j;
        for (; j < end && IsDigit(packed[j]); ++j)
            exponent += static_cast<char>(packed[j].unicode());
        if (j > firstDigit)
            clean += exponent;
    }
    bool overflow = false;
    const double value = ReadCText(clean, overflow);
    if (overflow)
        throw RuntimeError(ErrOverflow);
    return value;
}

double Fix(double value) { return std::trunc(value); }

double IntPart(double value) { return std::floor(value); }
