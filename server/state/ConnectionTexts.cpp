#include "server/state/ConnectionTexts.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include <QStringList>
#include <cmath>

std::optional<ConnectionRequest> ParseConnectionRequest(const QString& text)
{
    if (!text.startsWith(QStringLiteral("Connection on")))
        return std::nullopt;
    const QStringList tokens = text.split(' ');
    if (tokens.size() < 6)
        return std::nullopt;
    bool ok = false;
    const double interval = tokens[4].toDouble(&ok);
    if (!ok || !std::isfinite(interval))
        return std::nullopt;
    const double rounded = RoundHalfEven(interval);
    if (rounded < 0 || rounded > 32767)
        return std::nullopt;
    ConnectionRequest r;
    r.ClientAddress = tokens[3];
    r.IntervalMs = static_cast<int>(rounded);
    r.MasterPc = tokens[5];
    return r;
}

QString ConfigurationReplyText(int version, const QString& cockpit, int engines, int flapIncrement,
                               const QString& decimalSeparator)
{
    const QString v = version >= 10 ? "9" + QString::number(version % 10) : QString::number(version) + "0";
    return v + "\\" + cockpit + "\\" + QString::number(engines) + "\\" + QString::number(flapIncrement) + "\\" +
           decimalSeparator;
}

std::vector<CommandItem> SplitCommandReply(const QString& text, QChar decimalSeparator, bool* complete)
{
    std::vector<CommandItem> items;
    QString rest = text.mid(2);
    const QChar thousands = decimalSeparator == ',' ? QChar('.') : QChar(',');
    auto next = [&rest](QString* token) {
        const qsizetype blank = rest.indexOf(' ');
        if (blank < 0)
            return false;
        *token = rest.left(blank);
        rest = rest.mid(blank + 1);
        return true;
    };
    if (complete)
        *complete = false;
    while (!rest.isEmpty()) {
        QString kind, code, value;
        if (!next(&kind) || !next(&code) || !next(&value))
            return items;
        CommandItem item;
        item.Kind = kind;
        try {
            item.Code = CInt(code);
            item.Value = static_cast<float>(CDbl(value, decimalSeparator, thousands));
        } catch (const RuntimeError&) {
            return items;
        }
        items.push_back(item);
    }
    if (complete)
        *complete = true;
    return items;
}

QString PrintableText(const QString& text, int maxLength)
{
    QString out = text.left(maxLength);
    for (QChar& c : out)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = ' ';
    return out;
}
