#include "client/designers/DesignerFields.h"

#include <algorithm>
#include <cmath>

#include "client/designers/FlightInstrumentMap.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/locale/modLocale.h"
#include "tridomo/model/TridomoModel.h"

QString DesignerFields::Filtered(QString text, int decimalMode, bool minusAllowed)
{
    for (;;) {
        const QString next = modClient::FilterNumericText(text, decimalMode, minusAllowed);
        if (next == text)
            return text;
        text = next;
    }
}

int DesignerFields::BoxNeedle(const QString& text, int needles)
{
    if (needles <= 0)
        return -1;
    const double n = IsNumericText(text) ? CDbl(text) : 0;
    return n > needles - 1 ? needles - 1 : std::max(0, static_cast<int>(n));
}

int DesignerFields::TypedNeedle(const QString& typed, int needles, QString& shown)
{
    shown = Filtered(typed, 1, false);
    const double n = IsNumericText(shown) ? CDbl(shown) : 0;
    const int needle = n > needles - 1 ? needles - 1 : static_cast<int>(n);
    if (n > needles - 1)
        shown = QString::number(needle);
    return needle;
}

int DesignerFields::DataItem(const std::vector<DesignerDataItem>& items, const QString& parameter)
{
    if (items.empty())
        return -1;
    if (IsNumericText(parameter)) {
        const double slot = CDbl(parameter);
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k].Slot == slot)
                return static_cast<int>(k);
    }
    return static_cast<int>(items.size()) - 1;
}

QString DesignerFields::AngleText(double radians)
{
    const double degrees = std::round(radians * FlightInstrumentMap::kToDegrees * 100) / 100;
    return DoubleText(degrees == 0 ? 0.0 : degrees);
}

void DesignerFields::SetNeedleStyle(TridomoModel& gauge, int needle, int style)
{
    if (needle < 0)
        return;
    gauge.SetNeedleID(static_cast<int16_t>(needle));
    gauge.SetNeedleStyle(static_cast<int16_t>(style));
}

void DesignerFields::SetNeedleColour(TridomoModel& gauge, int needle, int32_t colour)
{
    if (needle < 0)
        return;
    gauge.SetNeedleID(static_cast<int16_t>(needle));
    gauge.SetNeedleColor(colour);
}
