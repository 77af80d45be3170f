#include "common/link/CommandItem.h"

#include "common/classic/NumberText.h"

namespace Link {

QString WriteCommandItem(const CommandItem& item, QChar decimalSeparator)
{
    return item.Kind + " " + QString::number(item.Code) + " " + SingleText(item.Value, decimalSeparator) + " ";
}

QString ButtonItem(int16_t code) { return WriteCommandItem({QStringLiteral("P"), code, 0}, '.'); }

QString ToggleItem(int16_t code, float value, QChar decimalSeparator)
{
    return WriteCommandItem({QStringLiteral("T"), code, value}, decimalSeparator);
}

QString AnalogItem(int16_t code, float value, QChar decimalSeparator)
{
    return WriteCommandItem({QStringLiteral("A"), code, value}, decimalSeparator);
}

}  // namespace Link
