#include "common/link/CommandReply.h"

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"

namespace Link {

QString WriteCommandReply(const QString& pendingItem) { return "p " + pendingItem; }

QString JoystickReplyPrefix(int clientPort) { return "p" + QString::number(clientPort).right(1); }

QString WriteJoystickReply(int clientPort, const std::vector<CommandItem>& items, QChar decimalSeparator)
{
    QString text = JoystickReplyPrefix(clientPort);
    for (const CommandItem& item : items)
        text += WriteCommandItem(item, decimalSeparator);
    return text;
}

bool IsCommandReply(const QString& text) { return text.startsWith('p'); }

CommandReplyItems ReadCommandReply(const QString& text, QChar decimalSeparator)
{
    return ReadCommandItems(QStringView(text).mid(qMin<qsizetype>(2, text.size())), decimalSeparator);
}

CommandReplyItems ReadCommandItems(QStringView rest, QChar decimalSeparator, bool skipEmptyValues)
{
    CommandReplyItems out;
    const QChar thousands = decimalSeparator == ',' ? QChar('.') : QChar(',');
    auto next = [&rest](QStringView* token) {
        const qsizetype blank = rest.indexOf(' ');
        if (blank < 0)
            return false;
        *token = rest.left(blank);
        rest = rest.mid(blank + 1);
        return true;
    };
    while (!rest.isEmpty()) {
        QStringView kind, code, value;
        if (!next(&kind) || !next(&code) || !next(&value))
            return out;
        if (skipEmptyValues && value.isEmpty())
            continue;
        CommandItem item;
        item.Kind = kind.toString();
        try {
            item.Code = CInt(code.toString());
            // Beyond the single range the classic conversion overflows
            // rather than sending infinity on to the dispatch.
            item.Value = CSng(CDbl(value.toString(), decimalSeparator, thousands));
        } catch (const RuntimeError&) {
            return out;
        }
        out.Items.push_back(item);
    }
    out.Complete = true;
    return out;
}

}  // namespace Link
