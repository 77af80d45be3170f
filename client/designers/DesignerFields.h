#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "client/designers/IDesignerSession.h"

class TridomoModel;

// What the 3D gauge designers share in reading their fields: the value box
// filter, the needle the needle number box names, the data item a needle
// reads, and the needle settings that are written at once.
class DesignerFields {
public:
    // A value box's filter run until it holds: each pass takes off the last
    // character or gives "0".
    static QString Filtered(QString text, int decimalMode, bool minusAllowed);

    // The needle the box text names, brought into the gauge's `needles`;
    // -1 for a gauge without needles.
    static int BoxNeedle(const QString& text, int needles);
    // The needle a typed number selects among `needles` (at least one);
    // `shown` is what the box shows then: the filtered text, or the last
    // needle's number when the typed one is past it.
    static int TypedNeedle(const QString& typed, int needles, QString& shown);

    // The list item whose slot a needle's parameter names; the last item
    // when none does, -1 for an empty list.
    static int DataItem(const std::vector<DesignerDataItem>& items, const QString& parameter);

    // An angle the gauge keeps in radians, as its box shows it: degrees to
    // two decimals (224.999993738791 shows 225), so the box holds a number
    // one can read whole.
    static QString AngleText(double radians);

    // The style or colour of the needle in the box, written at once; a gauge
    // without needles (`needle` -1) is left alone.
    static void SetNeedleStyle(TridomoModel& gauge, int needle, int style);
    static void SetNeedleColour(TridomoModel& gauge, int needle, int32_t colour);
};
