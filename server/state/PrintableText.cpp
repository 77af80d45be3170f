#include "server/state/PrintableText.h"

QString PrintableText(const QString& text, int maxLength)
{
    QString out = text.left(maxLength);
    for (QChar& c : out)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = ' ';
    return out;
}
