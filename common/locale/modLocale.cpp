#include "common/locale/modLocale.h"
#include "common/classic/Regional.h"

namespace {
struct SavedThousands {
    bool changed = false;
    QChar previous;
};

SavedThousands& Saved()
{
    static SavedThousands saved;
    return saved;
}
}  // namespace

QString modMain::GetDecimalSeparator()
{
    const QChar d = Regional::Current().Decimal;
    return d.isNull() ? QString() : QString(d);
}

void modLocale::SetZentavoSeparators()
{
    Regional& r = Regional::Current();
    Saved().changed = false;
    QChar replacement;
    if (r.Decimal == ',' && r.Thousands != '.')
        replacement = '.';
    else if (r.Decimal == '.' && r.Thousands != ',')
        replacement = ',';
    else
        return;
    Saved().previous = r.Thousands;
    Saved().changed = true;
    r.Thousands = replacement;
}

void modLocale::RestoreSeparators()
{
    if (!Saved().changed)
        return;
    Regional::Current().Thousands = Saved().previous;
    Saved().changed = false;
    Saved().previous = QChar();
}

bool modLocale::SeparatorsChanged() { return Saved().changed; }

QString modClient::FilterNumericText(const QString& text, int decimalMode, bool minusAllowed)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    const QString withoutLast = text.left(text.size() - 1);
    const QChar first = text.at(0);
    if (!(first.isDigit() && first.unicode() < 128) && !(minusAllowed && first == '-'))
        return withoutLast;
    const QString sep = modMain::GetDecimalSeparator();
    int separators = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= '0' && c <= '9')
            continue;
        if (!sep.isEmpty() && c == sep.at(0)) {
            ++separators;
            if (decimalMode == 1 || (decimalMode == 0 && separators > 1))
                return withoutLast;
            continue;
        }
        return withoutLast;
    }
    return text;
}
