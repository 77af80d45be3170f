#pragma once
// Helpers the instrument procedures share; not for use outside them.
#include <QString>
#include <algorithm>
#include <cmath>
#include <exception>
#include "client/display/DisplayContext.h"
#include "client/display/IInstrumentGauges.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "tridomo/model/TridomoModel.h"

namespace DisplaySupport {

// The number in field `p` of the record; subscript out of range outside
// 0 .. 512, type mismatch for a text that is no number.
inline double Field(const DisplayContext& c, int p)
{
    if (p < 0 || p >= static_cast<int>(c.Fields.size()))
        throw RuntimeError(ErrSubscript);
    return CDbl(c.Fields[static_cast<size_t>(p)]);
}

// A needle's parameter (a field number as the gauge file gives it) as a
// whole number.
inline int Parameter(const QString& text) { return CInt(Val(text)); }

// Sets the selected needle to `v` as a dial's needle stands: on a scale
// whose arc is less than a full turn a value below or above the scale (or
// one that is not a number) rests at the scale's end instead of wrapping
// round the face.
inline void DialNeedle(TridomoModel& d, double v)
{
    d.SetScaleID(d.NeedleScaleID());
    const double lo = std::min(d.ScaleMinValue(), d.ScaleMaxValue());
    const double hi = std::max(d.ScaleMinValue(), d.ScaleMaxValue());
    constexpr double kTurn = 6.283185307179586;
    double arc = d.ScaleStopAngle() - d.ScaleStartAngle();
    if (arc < 0)
        arc += kTurn;
    if (arc > 0 && arc < kTurn - 1e-3 && hi > lo)
        v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    d.SetNeedleValue(v);
}

inline QString Text(double v) { return SingleText(static_cast<float>(v)); }

// The description of whatever a gauge or a conversion raised.
inline QString Description(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const RuntimeError*>(&e))
        return r->Description();
    return QString::fromUtf8(e.what());
}

// Runs one instrument's update. A failure leaves that instrument as it got
// and is reported once per text, so one bad binding neither freezes the rest
// of the panel nor fills the status bar on every tick.
template <class Update>
void Isolated(DisplayContext& c, const QString& name, Update update)
{
    try {
        update();
    } catch (const std::exception& e) {
        c.ReportOnce("Kordex data Error: " + name + ": " + Description(e));
    }
}

// Draws an instrument's gauge, the last step of its update; a failure is
// told as Isolated tells it, when the gauge is drawn (the panel may draw it
// later in the pass).
inline void RenderIsolated(DisplayContext& c, const QString& name, TridomoModel& d)
{
    c.Gauges.Render(d, [tell = c.Teller(), name](const std::exception& e) {
        tell("Kordex data Error: " + name + ": " + Description(e));
    });
}

}  // namespace DisplaySupport
