#include "client/state/LabelColourPair.h"

namespace LabelColourPair {

namespace {
std::optional<int32_t> Colour(const QString& word)
{
    if (word.isEmpty() || word.size() > 8)
        return std::nullopt;
    for (const QChar c : word)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int32_t value = word.toInt();
    if (value > 0x00FFFFFF)
        return std::nullopt;
    return value;
}
}  // namespace

QString FirstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QString SecondWord(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : FirstWord(text.mid(blank + 1));
}

std::optional<Colours> Read(const QString& text)
{
    const std::optional<int32_t> active = Colour(FirstWord(text));
    const std::optional<int32_t> inactive = Colour(SecondWord(text));
    if (!active || !inactive)
        return std::nullopt;
    return Colours{*active, *inactive};
}

bool IsPair(const QString& text) { return text.contains(QLatin1Char(' ')) && Read(text).has_value(); }

QString Make(int32_t active, int32_t inactive)
{
    if (active == inactive)
        return {};
    return QString::number(active) + QLatin1Char(' ') + QString::number(inactive);
}

QString InactiveText(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : SecondWord(text);
}

}  // namespace LabelColourPair
