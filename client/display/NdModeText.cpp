#include "client/display/NdModeText.h"
#include <cmath>

QString NdModeText::Parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() == 1 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('7'))
        return t;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > 7)
        return {};
    return QString::number(static_cast<int>(v));
}
