#include "common/navdb/SplitLine.h"

QStringList SplitLine(const QString& text, const QString& separator)
{
    QStringList items;
    if (separator.isEmpty())
        return {text.trimmed()};
    QString rest = text;
    qsizetype at = rest.indexOf(separator);
    while (at >= 0) {
        items.append(rest.left(at));
        rest = rest.mid(at + separator.size()).trimmed();
        at = rest.indexOf(separator);
    }
    items.append(rest.trimmed());
    return items;
}
