// The navigation instruments: ADF or RMI, directional gyro, magnetic
// compass, HSI and the two VOR indicators.
#include <cmath>
#include "client/display/DisplaySupport.h"
#include "client/display/GlassDisplays.h"
#include "tridomo/model/TridomoModel.h"

using namespace DisplaySupport;

namespace {

double Bearing(double b) { return b < 0 ? b + 360 : b; }

void Tics(TridomoModel& d, std::initializer_list<int> tics, double v)
{
    for (int n : tics) {
        d.SetTicID(static_cast<int16_t>(n));
        d.SetTicValue(v);
    }
}

void BugValue(TridomoModel& d, int n, double v)
{
    d.SetBugID(static_cast<int16_t>(n));
    d.SetBugValue(v);
}

void Caption(TridomoModel& d, int n, const QString& text)
{
    d.SetCaptionID(static_cast<int16_t>(n));
    d.SetCaption(text);
}

void Icon(TridomoModel& d, int n, bool on)
{
    d.SetIconID(static_cast<int16_t>(n));
    d.SetIconOn(on);
}

double ScaledNeedle(TridomoModel& d, int n, double range, double deviation)
{
    d.SetNeedleID(static_cast<int16_t>(n));
    return d.NeedleScalar() * range / 254 * deviation;
}

void NeedleValue(TridomoModel& d, int n, double v)
{
    d.SetNeedleID(static_cast<int16_t>(n));
    d.SetNeedleValue(v);
}

void Adf(GlassContext& g, TridomoModel& d)
{
    PanelState& s = g.State;
    if (d.AdfInRmiMode())
        s.AdfCard = s.HeadingSmooth;
    if (s.Frozen(1))
        return;
    BugValue(d, 0, Bearing(s.AdfBearing) + s.AdfCard);
    Tics(d, {0, 1, 2}, -s.AdfCard);
    if (d.HasBackImage())
        d.SetBackPicValue(-s.AdfCard);
    const NavReceiver& n2 = s.NavReceivers[2];
    BugValue(d, 1, n2.ToFrom != 0 ? n2.Radial + 180.0 : s.AdfCard + 90.0);
}

void Gyro(const GlassContext& g, TridomoModel& d)
{
    const PanelState& s = g.State;
    const double h = -s.HeadingSmooth - s.GyroChart;
    Tics(d, {0, 1, 2}, h);
    BugValue(d, 0, s.ApHeading);
    if (d.HasBackImage())
        d.SetBackPicValue(h);
}

void Compass(const GlassContext& g, TridomoModel& d)
{
    const PanelState& s = g.State;
    const double t = s.HeadingSmooth - 90.0;
    d.SetTicID(0);
    d.SetTicValue(t);
    d.SetTicOrthoValue(s.BallDeflection / 3.0 - 90);
    // The card's minute-driven swing goes to the compass's first bug.
    d.SetBugID(0);
    d.SetBugValue(s.LocalTimeMinutes - (t + 270));
    d.SetBugOrthoValue(90 - s.BallDeflection / 3.0 - t);
    d.SetTicID(1);
    d.SetTicValue(t);
    d.SetTicOrthoValue(s.BallDeflection / 3.0 - 90);
}

void Hsi(const GlassContext& g, TridomoModel& d)
{
    const PanelState& s = g.State;
    const int receiver = s.HsiVor != 0 ? 2 : 1;
    const NavReceiver& r = s.NavReceivers[static_cast<size_t>(receiver)];
    const NavReceiver& other = s.NavReceivers[static_cast<size_t>(3 - receiver)];
    const NavReceiver& n1 = s.NavReceivers[1];
    const float dmeSpeed = receiver == 2 ? s.Dme2Speed : s.Dme1Speed;

    Tics(d, {0, 1, 2}, -s.HeadingSmooth);
    BugValue(d, 7, Bearing(s.ApHeading));
    if (d.HasBackImage())
        d.SetBackPicValue(-s.HeadingSmooth);
    d.SetCaptionID(6);
    d.SetCaptionColor(receiver == 2 ? 0x0080FF : 0x00FF00);
    d.SetCaption(receiver == 2 ? QStringLiteral("VOR2") : QStringLiteral("VOR1"));
    // The TO and FROM flags keep their state while the receiver has no signal.
    if (r.ToFrom != 0) {
        d.SetIconID(3);
        d.SetIconValue(0);
        Icon(d, 1, r.ToFrom == 1);
        Icon(d, 2, r.ToFrom != 1);
    } else {
        d.SetIconID(3);
        d.SetIconValue(310.0);
    }
    double course = r.Obs;
    if (course > 360)
        course -= 360;
    if (course < 0)
        course += 360;
    Caption(d, 5, QString::number(r.Obs));
    BugValue(d, 4, course);
    BugValue(d, 5, course + 180);
    d.SetBugID(6);
    d.SetBugOrthoValue(course + 90);
    d.SetBugValue(270 + r.Needle * 60.0 / 254);
    Tics(d, {4, 5}, course + 90 - s.HeadingSmooth);
    d.SetIconID(4);
    if (n1.GsActive < 1) {
        d.SetIconValue(50.0);
        NeedleValue(d, 0, 0);
    } else {
        d.SetIconValue(0);
        NeedleValue(d, 0, -n1.GsNeedle * 128.0 / 118);
    }
    Caption(d, 0, QStringLiteral("DME") + QString::number(receiver));
    Caption(d, 1, SingleText(r.DmeDistance));
    if (g.In.HsiTimeToGo == 1) {
        Caption(d, 2, QStringLiteral("TTG"));
        // Below a knot of closing speed there is no time to go to show.
        const bool closing = s.CurrentTAS > 0 && dmeSpeed >= 1;
        Caption(d, 3,
                closing ? QString::number(static_cast<long long>(std::floor(r.DmeDistance * 60.0 / dmeSpeed + 0.5)))
                        : QStringLiteral("0"));
    } else {
        Caption(d, 2, QStringLiteral("TAS"));
        Caption(d, 3, SingleText(dmeSpeed));
    }
    BugValue(d, 0, other.Radial + 180.0);
    BugValue(d, 1, other.Radial);
    const double adf = Bearing(s.AdfBearing);
    BugValue(d, 2, adf + s.HeadingSmooth);
    BugValue(d, 3, adf + s.HeadingSmooth + 180);
}

void Vor(TridomoModel& d, const NavReceiver& r, bool glideslope)
{
    const bool legacy = d.CodeBase() == QLatin1String("Legacy");
    const bool signal = r.ToFrom != 0;
    if (!legacy) {
        d.SetMaskpicValue(-r.Obs);
        if (signal) {
            Icon(d, 2, r.ToFrom == 1);
            Icon(d, 3, r.ToFrom != 1);
            Icon(d, 0, false);
            const double v = ScaledNeedle(d, 1, 36, r.Needle);
            d.SetNeedleValue(v);
        } else {
            Icon(d, 2, false);
            Icon(d, 3, false);
            Icon(d, 0, true);
            NeedleValue(d, 1, 0);
        }
        if (!glideslope)
            return;
        d.SetIconID(1);
        if (r.GsActive > 0) {
            d.SetIconColor(0xFFFFFF);
            d.SetIconOn(true);
            const double v = ScaledNeedle(d, 2, 40, -r.GsNeedle);
            d.SetNeedleValue(v);
        } else {
            d.SetIconColor(0x0000FF);
            d.SetIconOn(true);
            NeedleValue(d, 2, 0);
        }
        return;
    }
    Tics(d, {0, 1}, -r.Obs);
    d.SetIconID(0);
    if (signal) {
        Caption(d, 0, r.ToFrom == 1 ? QStringLiteral("TO") : QStringLiteral("FROM"));
        d.SetIconColor(0xC0C0C0);
        const double v = ScaledNeedle(d, 1, 36, r.Needle);
        d.SetNeedleValue(v);
    } else {
        Caption(d, 0, QStringLiteral("OFF"));
        d.SetIconColor(0x0000FF);
        NeedleValue(d, 1, 0);
    }
    if (!glideslope)
        return;
    // Without a glideslope the flag shows and the needle is stowed: a
    // centred needle would read as on the glideslope.
    if (r.GsActive > 0) {
        Icon(d, 1, false);
        Caption(d, 2, QString());
        const double v = ScaledNeedle(d, 2, 40, -r.GsNeedle);
        d.SetNeedleValue(v);
        d.SetNeedleOn(true);
    } else {
        Icon(d, 1, true);
        Caption(d, 2, QStringLiteral("GS"));
        NeedleValue(d, 2, 0);
        d.SetNeedleOn(false);
    }
}

// One instrument: its elements, then its picture, each kept apart so that
// a gauge file without an element the instrument writes still shows what
// was set and leaves the other instruments alone.
template <class Body>
void Instrument(GlassContext& g, const char* name, int freeze, bool renderFrozen, Body body)
{
    IInstrumentGauges& gauges = g.Base.Gauges;
    const QString control = QLatin1String(name);
    TridomoModel* d = gauges.Dial(control);
    if (!d || !gauges.Visible(control))
        return;
    const bool frozen = freeze > 0 && g.State.Frozen(freeze);
    if (frozen && !renderFrozen)
        return;
    const auto trapped = [&](const auto& f) {
        try {
            f();
        } catch (const std::exception& e) {
            g.Base.ReportOnce(QStringLiteral("DisplayNav Error: ") + control + ": " + Description(e));
        }
    };
    trapped([&] { body(*d); });
    trapped([&] { gauges.Render(*d); });
}

}  // namespace

namespace Instruments {

void DisplayNav(GlassContext& g)
{
    // The ADF's own freeze is checked inside: the card still follows the
    // heading in RMI mode and the gauge is drawn.
    Instrument(g, "AdfInd", 0, true, [&](TridomoModel& d) { Adf(g, d); });
    Instrument(g, "DirInd", 11, false, [&](TridomoModel& d) { Gyro(g, d); });
    Instrument(g, "WetComp", 7, false, [&](TridomoModel& d) { Compass(g, d); });
    Instrument(g, "HSInd", 0, false, [&](TridomoModel& d) { Hsi(g, d); });
    Instrument(g, "Vor1", 12, false, [&](TridomoModel& d) { Vor(d, g.State.NavReceivers[1], true); });
    Instrument(g, "Vor2", 13, false, [&](TridomoModel& d) { Vor(d, g.State.NavReceivers[2], false); });
}

}  // namespace Instruments
