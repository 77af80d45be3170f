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
    // The map puts the half size MapRadius at MapSize - MapYOffset units from
    // the aircraft (20 - -10 = 30 on the expanded displays, 20 on the others).
    // The factors put the selected range on the rose: the expanded arc 22
    // units from the aircraft (4 x 30 / 22), the full rose 17 (2 x 20 / 17)
    // and the plan's rose 14.57 (2 x 20 / 14.57).
    if (mode == QLatin1String("PLAN"))
        return 2.745f;
    return dispType == QLatin1String("EXP") ? 4.0f * 30.0f / 22.0f : 2.0f * 20.0f / 17.0f;
}

float MapRadius(int range, float factor, const QString& dispType)
{
    return static_cast<float>(range) * factor / (dispType == QLatin1String("EXP") ? 4.0f : 2.0f);
}

}  // namespace NdModes
