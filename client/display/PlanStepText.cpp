#include "client/display/PlanStepText.h"
#include <cmath>

std::optional<int> PlanStepText::Parse(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double whole = std::nearbyint(v);
    if (whole < 0 || whole > 32767)
        return std::nullopt;
    return static_cast<int>(whole);
}
