#pragma once
// Helpers the instrument procedures share; not for use outside them.
#include <QString>
#include <exception>
#include "client/display/DisplayContext.h"
#include "client/display/IInstrumentGauges.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"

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
