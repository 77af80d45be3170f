#include "client/panel/NdModes.h"

namespace NdModes {

QString ModeCode(const QString& dispType, const QString& mode)
{
    if (dispType == QLatin1String("1"))
        return QStringLiteral("7");
    int base = 0;
    if (dispType == QLatin1String("EXP"))
        base = 0;
    else if (dispType == QLatin1String("CENT"))
        base = 3;
    else
        return {};
    if (mode == QLatin1String("APP"))
        return QString::number(base + 1);
    if (mode == QLatin1String("VOR"))
        return QString::number(base + 2);
    if (mode == QLatin1String("MAP"))
        return QString::number(base + 3);
    return {};
}

float MapFactor(const QString& dispType, const QString& mode)
{
    if (mode == QLatin1String("PLAN"))
        return 2.745f;
    return dispType == QLatin1String("EXP") ? 3.7737f : 3.43f;
}

float MapRadius(int range, float factor, const QString& dispType)
{
    return static_cast<float>(range) * factor / (dispType == QLatin1String("EXP") ? 4.0f : 2.0f);
}

}  // namespace NdModes
