#include "common/joysticks/StickItems.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"

namespace StickItems {

std::vector<Link::CommandItem> Read(const QString& text, QChar decimal)
{
    std::vector<Link::CommandItem> items;
    QStringView rest(text);
    const QChar thousands = decimal == ',' ? QChar('.') : QChar(',');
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
            break;
        if (value.isEmpty())
            continue;
        Link::CommandItem item;
        item.Kind = kind.toString();
        try {
            item.Code = CInt(code.toString());
            item.Value = CSng(CDbl(value.toString(), decimal, thousands));
        } catch (const RuntimeError&) {
            break;
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace StickItems
