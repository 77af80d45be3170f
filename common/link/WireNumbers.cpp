#include "common/link/WireNumbers.h"

namespace Link {

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Where the word's decimal separator is, or -1 when the word is no number
// written with `separator` or has none.
qsizetype SeparatorOfNumber(const QString& text, qsizetype begin, qsizetype end, QChar separator)
{
    qsizetype i = begin;
    if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    qsizetype at = -1;
    for (; i < end; ++i) {
        if (IsDigit(text[i]))
            ++digits;
        else if (text[i] == separator && at < 0)
            at = i;
        else
            break;
    }
    if (digits == 0 || at < 0)
        return -1;
    if (i < end && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            ++i;
        const qsizetype exponent = i;
        while (i < end && IsDigit(text[i]))
            ++i;
        if (i == exponent)
            return -1;
    }
    return i == end ? at : -1;
}

}  // namespace

QString WithDecimalSeparator(const QString& text, QChar from, QChar to)
{
    if (from.isNull() || to.isNull() || from == to)
        return text;
    QString out = text;
    qsizetype begin = 0;
    while (begin <= out.size()) {
        qsizetype end = out.indexOf(QLatin1Char(' '), begin);
        if (end < 0)
            end = out.size();
        if (const qsizetype at = SeparatorOfNumber(out, begin, end, from); at >= 0)
            out[at] = to;
        begin = end + 1;
    }
    return out;
}

}  // namespace Link
