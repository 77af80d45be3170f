#include "common/classic/Format.h"
#include <QStringList>
#include <cmath>
#include <vector>
#include "common/classic/Conversions.h"
#include "common/classic/DecimalDigits.h"
#include "common/classic/NumberText.h"
#include "common/classic/Regional.h"

namespace {

struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal } kind;
    QString text;               // Literal: the text; Exponent: the letter as written
    bool exponentPlus = false;  // "E+" shows the sign of positive exponents too
    int exponentMinDigits = 0;
};

// Splits "pos;neg;zero" at the semicolons that are not quoted or escaped.
QStringList SplitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        } else if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

std::vector<Token> Tokenize(const QString& section)
{
    std::vector<Token> tokens;
    auto literal = [&tokens](const QString& text) {
        if (!tokens.empty() && tokens.back().kind == Token::Literal)
            tokens.back().text += text;
        else
            tokens.push_back(Token{Token::Literal, text});
    };
    bool seenPoint = false;
    bool seenExponent = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const char16_t u = c.unicode();
        if (seenExponent && (u == '0' || u == '#' || u == '.' || u == ',' || u == '%')) {
            literal(c);  // placeholders after the exponent have nothing left to show
        } else if (u == '0') {
            tokens.push_back(Token{Token::Zero, {}});
        } else if (u == '#') {
            tokens.push_back(Token{Token::Hash, {}});
        } else if (u == '.') {
            if (seenPoint) {
                literal(c);
            } else {
                seenPoint = true;
                tokens.push_back(Token{Token::Point, {}});
            }
        } else if (u == ',') {
            tokens.push_back(Token{Token::Comma, {}});
        } else if (u == '%') {
            tokens.push_back(Token{Token::Percent, {}});
        } else if ((u == 'E' || u == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-'))) {
            Token exponent{Token::Exponent, QString(c)};
            exponent.exponentPlus = section[++i] == QLatin1Char('+');
            while (i + 1 < section.size() &&
                   (section[i + 1] == QLatin1Char('0') || section[i + 1] == QLatin1Char('#'))) {
                if (section[++i] == QLatin1Char('0'))
                    ++exponent.exponentMinDigits;
            }
            tokens.push_back(exponent);
            seenExponent = true;
        } else if (u == '\\') {
            if (i + 1 < section.size())
                literal(section[++i]);
        } else if (u == '"') {
            const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            literal(section.mid(i + 1, end - i - 1));
            i = end;
        } else {
            literal(c);
        }
    }
    return tokens;
}

bool IsDigitToken(const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; }

// One section applied to a magnitude (the sign is handled by the caller).
QString FormatSection(double magnitude, const QString& section, QChar decimal, QChar thousands)
{
    const std::vector<Token> tokens = Tokenize(section);

    // Layout: digit places before and after the point, the places that always
    // show, grouping, and scaling by "%" and by commas ending the whole part.
    int wholePlaces = 0, fractionPlaces = 0, minWhole = 0, minFraction = 0, percents = 0, scaleCommas = 0;
    bool grouping = false, scientific = false, inFraction = false;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind == Token::Point) {
            inFraction = true;
        } else if (t.kind == Token::Exponent) {
            scientific = true;
        } else if (t.kind == Token::Percent) {
            ++percents;
        } else if (IsDigitToken(t) && !scientific) {
            if (inFraction) {
                ++fractionPlaces;
                if (t.kind == Token::Zero)
                    minFraction = fractionPlaces;
            } else {
                ++wholePlaces;
                if (t.kind == Token::Zero && minWhole == 0)
                    minWhole = 1;
                else if (minWhole > 0)
                    ++minWhole;
            }
        } else if (t.kind == Token::Comma && !inFraction && !scientific) {
            bool digitFollows = false;
            for (size_t j = k + 1; j < tokens.size(); ++j) {
                if (tokens[j].kind == Token::Point || tokens[j].kind == Token::Exponent)
                    break;
                digitFollows = digitFollows || IsDigitToken(tokens[j]);
            }
            if (digitFollows)
                grouping = true;
            else if (wholePlaces > 0)
                ++scaleCommas;
        }
    }

    double x = magnitude;
    for (int i = 0; i < percents; ++i)
        x *= 100;
    for (int i = 0; i < scaleCommas; ++i)
        x /= 1000;

    std::string whole, fraction;
    int shownExponent = 0;
    if (scientific) {
        grouping = false;
        const int significant = wholePlaces + fractionPlaces > 0 ? wholePlaces + fractionPlaces : 1;
        if (x != 0) {
            const classic_detail::SignificantDigits d = classic_detail::RoundSignificant(x, significant);
            const size_t wholeCount = static_cast<size_t>(wholePlaces);
            whole = d.digits.substr(0, wholeCount);
            fraction = d.digits.substr(std::min(wholeCount, d.digits.size()));
            shownExponent = d.exponent - (wholePlaces > 0 ? wholePlaces - 1 : -1);
        } else {
            fraction.assign(static_cast<size_t>(fractionPlaces), '0');
        }
    } else {
        const classic_detail::FixedDigits d = classic_detail::RoundFixed(x, fractionPlaces);
        whole = d.whole;
        fraction = d.fraction;
    }
    if (whole.size() < static_cast<size_t>(minWhole))
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    while (fraction.size() > static_cast<size_t>(minFraction) && fraction.back() == '0')
        fraction.pop_back();

    QString out;
    const int wholeCount = static_cast<int>(whole.size());
    // Whole digits are counted from the right; every third gets a separator.
    auto emitWholeDigit = [&](int fromRight) {
        out += QLatin1Char(whole[static_cast<size_t>(wholeCount - 1 - fromRight)]);
        if (grouping && fromRight > 0 && fromRight % 3 == 0)
            out += thousands;
    };
    int wholeIndex = 0, fractionIndex = 0;
    inFraction = false;
    bool afterExponent = false;
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Zero:
            case Token::Hash:
                if (afterExponent)
                    break;
                if (!inFraction) {
                    const int place = wholePlaces - 1 - wholeIndex;
                    if (wholeIndex == 0)  // the first place takes every digit the pattern has no room for
                        for (int j = wholeCount - 1; j > place; --j)
                            emitWholeDigit(j);
                    if (place < wholeCount)
                        emitWholeDigit(place);
                    ++wholeIndex;
                } else {
                    if (fractionIndex < static_cast<int>(fraction.size()))
                        out += QLatin1Char(fraction[static_cast<size_t>(fractionIndex)]);
                    ++fractionIndex;
                }
                break;
            case Token::Point:
                if (wholePlaces == 0)  // ".00" still shows a whole part that is not zero
                    for (int j = wholeCount - 1; j >= 0; --j)
                        emitWholeDigit(j);
                out += decimal;
                inFraction = true;
                break;
            case Token::Comma:
                break;
            case Token::Percent:
                out += QLatin1Char('%');
                break;
            case Token::Exponent:
                out += t.text;
                if (shownExponent < 0)
                    out += QLatin1Char('-');
                else if (t.exponentPlus)
                    out += QLatin1Char('+');
                out += QStringLiteral("%1").arg(std::abs(shownExponent), t.exponentMinDigits, 10, QLatin1Char('0'));
                afterExponent = true;
                break;
            case Token::Literal:
                out += t.text;
                break;
        }
    }
    return out;
}

QString NamedPattern(const QString& pattern)
{
    static const struct {
        const char* name;
        const char* pattern;
    } named[] = {
        {"Fixed", "0.00"},
        {"Standard", "#,##0.00"},
        {"Percent", "0.00%"},
        {"Scientific", "0.00E+00"},
    };
    for (const auto& n : named)
        if (pattern.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(n.pattern);
    return pattern;
}

}  // namespace

QString Format(double value, const QString& pattern, QChar decimal, QChar thousands)
{
    if (pattern.isEmpty() || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return DoubleText(value, decimal);
    const struct {
        const char* name;
        const char* yes;
        const char* no;
    } truthForms[] = {{"Yes/No", "Yes", "No"}, {"True/False", "True", "False"}, {"On/Off", "On", "Off"}};
    for (const auto& f : truthForms)
        if (pattern.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(value != 0 ? f.yes : f.no);
    if (!std::isfinite(value))
        return DoubleText(value, decimal);

    const QStringList sections = SplitSections(NamedPattern(pattern));
    const QString& positive = sections[0];
    if (value < 0) {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return FormatSection(-value, sections[1], decimal, thousands);
        // The sign is decided by the value before rounding, so -0.4 with "0"
        // gives "-0" as the classic runtime does.
        const QString text =
            positive.isEmpty() ? DoubleText(-value, decimal) : FormatSection(-value, positive, decimal, thousands);
        return QLatin1Char('-') + text;
    }
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatSection(0, sections[2], decimal, thousands);
    if (positive.isEmpty())
        return DoubleText(value, decimal);
    return FormatSection(value, positive, decimal, thousands);
}

QString Format(double value, const QString& pattern)
{
    const Regional& regional = Regional::Current();
    return Format(value, pattern, regional.Decimal, regional.Thousands);
}

QString FormatText(const QString& text, const QString& pattern)
{
    if (!IsNumericText(text))
        return text;
    return Format(CDbl(text), pattern);
}
