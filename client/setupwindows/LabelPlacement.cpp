#include "client/setupwindows/LabelPlacement.h"

namespace LabelPlacement {

Kind KindOf(const QString& name)
{
    if (!name.startsWith(QLatin1String("Mfd")))
        return name.startsWith(QLatin1String("CustomLbl")) ? Kind::CustomLabel : Kind::CustomValue;
    return name.startsWith(QLatin1String("MfdActiveLbl")) ? Kind::MfdLabel : Kind::MfdValue;
}

QString Title(const QString& name, int index)
{
    switch (KindOf(name)) {
        case Kind::CustomValue:
            return QStringLiteral("Custom Value: ") + name + QString::number(index + 1);
        case Kind::CustomLabel:
            return QStringLiteral("Custom label: ") + name + QString::number(index + 1);
        case Kind::MfdLabel:
            return QStringLiteral("MFD label: ") + name + QString::number(index + 1);
        case Kind::MfdValue:
            break;
    }
    return QStringLiteral("MFD value (fixed): ") + name + QString::number(index);
}

bool IsSlot(const QString& text, int* slot)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok && slot)
        *slot = n;
    return ok;
}

}  // namespace LabelPlacement
