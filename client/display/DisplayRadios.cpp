// The DME and marker displays, the small annunciators and indicators, and
// the two autopilot panels.
#include <algorithm>
#include <cmath>
#include "client/display/DisplaySupport.h"
#include "client/display/Instruments.h"
#include "client/state/InstrumentValues.h"
#include "common/classic/Regional.h"
#include "common/helpers/modClientHelpers.h"
#include "common/helpers/modMainHelpers.h"
#include "platform/agauge/IAGauge.h"

using namespace DisplaySupport;

namespace {

IAGauge* Shown(DisplayContext& c, const char* name, int index = 0)
{
    IAGauge* g = c.Gauges.Box(QLatin1String(name), index);
    return g && g->Visible() ? g : nullptr;
}

void Line(IAGauge& g, int line, double value)
{
    g.SetNeedleID(line);
    g.SetNeedleValue(value);
}

void TicColour(IAGauge& g, int tic, int32_t colour)
{
    g.SetTicID(tic);
    g.SetTicColor(static_cast<OleColor>(colour));
}

void Caption(IAGauge& g, int caption, const QString& text, int32_t colour)
{
    g.SetCaptionID(caption);
    g.SetCaption(text);
    g.SetCaptionColor(static_cast<OleColor>(colour));
}

QString Formatted(double value, int whole, int decimals)
{
    QString text = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype digits = point < 0 ? text.size() : point;
    if (digits < whole)
        text.prepend(QString(whole - digits, QLatin1Char('0')));
    if (decimals > 0)
        text.replace(QLatin1Char('.'), Regional::Current().Decimal);
    return value < 0 ? "-" + text : text;
}

// Hidden by moving above the panel; back by the same move.
void ShowByTop(IAGauge& g, bool show)
{
    if (show ? g.Top() < 0 : g.Top() > 0)
        g.SetTop(-g.Top());
}

void Dme(DisplayContext& c, IAGauge& g)
{
    const PanelState& s = c.State;
    const int k = s.DmeStatus == 1 ? 1 : 2;
    const double d = s.NavReceivers[static_cast<size_t>(k)].DmeDistance;
    const double v = k == 1 ? s.Dme1Speed : s.Dme2Speed;
    Line(g, 0, d);
    Line(g, 1, v);
    // The record's speed carries 0.0001 so it divides; a station without a
    // speed has no time to go.
    double minutes = 0;
    if (s.CurrentTAS > 0 && std::fabs(v) >= 0.001)
        minutes = modClient::RoundHalfUp(static_cast<float>(d * 60 / v)).ToDouble();
    Line(g, 2, minutes);
    g.SetTicID(2);
    g.SetTicInnerRadius(k == 1 ? 0.76 : 1.29);
    g.SetTicOuterRadius(k == 1 ? 1.0 : 1.53);
}

void Markers(DisplayContext& c, IAGauge& g)
{
    const PanelState& s = c.State;
    const NavReceiver& nav = s.NavReceivers[1];
    const struct {
        int16_t flag;
        int32_t lit, unlit;
    } lamps[3] = {
        {nav.InnerMarker, c.Settings.DefaultLampColour, 0x808080},
        {nav.OuterMarker, 0xFF0000, 0x800000},
        {nav.MiddleMarker, 0x0080FF, 0x004080},
    };
    for (int t = 0; t < 3; ++t)
        TicColour(g, t, lamps[t].flag == 1 ? lamps[t].lit : lamps[t].unlit);
    if (s.BatterySwitch == 0)
        for (int t = 0; t < 3; ++t)
            TicColour(g, t, 0);
}

void Trim(DisplayContext& c, IAGauge& g)
{
    const PanelState& s = c.State;
    g.SetScaleID(1);
    g.SetCaptionID(1);
    const bool reversed = g.Caption() == QLatin1String("1");
    const double x = s.Trim * 2.0 / 16383.0;
    g.SetScalePosition(reversed ? 0.1 - x : 0.1 + x);
    const AutopilotFlags& a = s.Ap;
    const bool held = a.ApHoldAlt || a.ApHoldGlideslope || a.ApHoldAttitude || a.ApHoldLocalizer;
    TicColour(g, 9, held ? 0x0000FF : c.Settings.DefaultLampColour);
}

void GenAnn(DisplayContext& c, IAGauge& g)
{
    const PanelState& s = c.State;
    const int32_t back = c.Settings.GaugeBackColour;
    const auto place = [&g](int caption, const QString* text, double extra, int32_t colour) {
        g.SetCaptionID(caption);
        if (text)
            g.SetCaption(*text);
        const QString shown = g.Caption();
        g.SetCaptionX(modMain::EstimateTextWidth(shown, static_cast<float>(g.Width()), static_cast<float>(extra)));
        g.SetCaptionColor(static_cast<OleColor>(colour));
    };
    const QString tat = "TAT " + SingleText(s.CurrentTAT);
    place(1, &tat, 0, 0xFFFFFF);
    double squawk = 0, com1 = 0;
    if (IAGauge* x = c.Gauges.Box(QStringLiteral("NavCom"), 4))
        squawk = x->NeedleValue();
    if (IAGauge* com = c.Gauges.Box(QStringLiteral("NavCom"), 0)) {
        com->SetNeedleID(0);
        com1 = com->NeedleValue();
    }
    const QString xpdr = "XPDR " + Formatted(squawk, 4, 0);
    place(2, &xpdr, 0.05, 0xFFFFFF);
    const QString comm = "COMM " + Formatted(com1, 3, 2);
    place(3, &comm, 0.05, 0xFFFFFF);
    const QString park = QStringLiteral("PARK BRAKES SET");
    place(4, &park, 0, s.ParkingBrake == 1 ? 0xFFFFFF : back);
    QString spoilers;
    int32_t spoilerColour;
    if (s.Spoilers <= 4000) {
        spoilers = QStringLiteral("SPL RET");
        spoilerColour = 0xFFFFFF;
    } else if (s.Spoilers <= 4800) {
        spoilers = QStringLiteral("SPL ARM");
        spoilerColour = 0x0080FF;
    } else {
        spoilers = QStringLiteral("SPL EXT");
        spoilerColour = 0x0000FF;
    }
    place(5, &spoilers, 0, spoilerColour);
    const bool pitot = s.Pitot > 0;
    const QString heat = pitot ? QStringLiteral("PITOT HEAT ON") : QStringLiteral("PITOT HEAT OFF");
    place(6, &heat, pitot ? 0 : -0.04, 0xFFFFFF);
    static const char* const brakes[] = {"AUTOBRAKES  RTO", nullptr,         "AUTOBRAKES  1",
                                         "AUTOBRAKES  2",   "AUTOBRAKES  3", "AUTOBRAKES  MAX"};
    QString brake;
    const bool known = s.Autobrake >= 0 && s.Autobrake <= 5 && brakes[s.Autobrake];
    if (known)
        brake = QLatin1String(brakes[s.Autobrake]);
    place(7, known ? &brake : nullptr, 0, s.Autobrake == 1 ? back : 0xFFFFFF);
}

void GearInd(DisplayContext& c, IAGauge& g)
{
    const int16_t nose = c.State.GearNose;
    if (nose < 1) {
        ShowByTop(g, false);
        return;
    }
    ShowByTop(g, true);
    g.SetTicID(0);
    g.SetCaptionID(0);
    if (nose < 16383) {
        TicColour(g, 0, 0x0000FF);
        TicColour(g, 1, 0x0000FF);
        g.SetCaptionID(0);
        g.SetCaption(QString());
    } else if (nose == 16383) {
        TicColour(g, 0, 0x00FF00);
        TicColour(g, 1, 0);
        g.SetCaptionID(0);
        g.SetCaption(QStringLiteral("DOWN"));
    }
}

void FlapLin(DisplayContext& c, IAGauge& g)
{
    const PanelState& s = c.State;
    const DisplaySettings& set = c.Settings;
    if (s.FlapsLeft <= 0) {
        ShowByTop(g, false);
        return;
    }
    ShowByTop(g, true);
    double lever;
    if (set.SimulatorVersion < set.FlapScheduleVersion) {
        c.Memory.FlapAngle = InstrumentValues::SetFlaps98(s.FlapIndex, set.MaxFlapAngle);
        lever = c.Memory.FlapAngle;
    } else {
        c.Memory.FlapAngle = CInt(static_cast<double>(s.FlapsLeft) / 16383.0 * set.MaxFlapAngle);
        // Before the first increment is known the lever shows where the flaps are.
        if (set.FlapStep == 0) {
            lever = c.Memory.FlapAngle;
        } else {
            const int count = std::clamp<int>(set.FlapDetents[0].FlapAngle, 1, kMaxFlapDetents);
            const int n = std::clamp<int>(CInt(static_cast<double>(s.FlapIndex) / set.FlapStep + 1), 0, count);
            lever = set.FlapDetents[static_cast<size_t>(n)].FlapAngle;
        }
    }
    const double m = set.MaxFlapAngle;
    if (m == 0)
        return;
    g.SetTicID(2);
    g.SetTicOuterRadius(2.2 - c.Memory.FlapAngle * 4.2 / m);
    g.SetTicID(3);
    const double y = 2.2 - lever * 4.2 / m;
    g.SetTicInnerRadius(y);
    g.SetTicOuterRadius(y - 0.15);
    g.SetCaptionID(5);
    g.SetCaption(SingleText(static_cast<float>(lever)));
    g.SetCaptionY(1.9 - lever * 3.8 / m);
}

void AutoP(DisplayContext& c, IAGauge& g)
{
    const PanelState& s = c.State;
    const AutopilotFlags& a = s.Ap;
    const auto lamp = [&](int k, int flag) {
        const bool on = flag >= 1;
        g.SetCaptionID(k);
        g.SetCaptionColor(static_cast<OleColor>(on ? 0 : c.Settings.DefaultLampColour));
        TicColour(g, k, on ? 0x00FF00 : 0x606060);
        return on;
    };
    lamp(3, a.ApHoldIas);
    lamp(2, a.ApHoldAlt);
    if (lamp(6, a.ApHoldLocalizer)) {
        g.SetCaptionID(6);
        g.SetCaption(a.ApHoldGlideslope > 0 ? QStringLiteral("APR") : QStringLiteral("LOC"));
    }
    lamp(7, a.ApHoldBackcourse);
    lamp(1, a.ApHoldHeading);
    lamp(4, a.ApHoldMach);
    // CMD, A/T and CWS as their legends say: the master alone (on from the
    // server's start, the PFD reading "FD") lights none of them.
    lamp(0, std::max(a.ApCmdLeft, a.ApCmdRight));
    lamp(5, a.ApHoldNav1);
    lamp(8, a.ApAutoThrottle);
    const auto window = [&g](int caption, const QString& text) {
        g.SetCaptionID(caption);
        g.SetCaption(text);
    };
    window(17, SingleText(s.ApAltitude));
    window(16, QString::number(CInt(static_cast<double>(s.ApHeading))));
    window(20, SingleText(static_cast<float>(std::floor(s.ApMach * 100.0) / 100.0)));
    window(19, SingleText(s.ApAirspeed));
    window(18, SingleText(s.ApVerticalSpeed));
    window(15, QString::number(s.NavReceivers[1].Obs));
    lamp(9, std::max(a.ApCwsLeft, a.ApCwsRight));
}

void ApGa(DisplayContext& c, IAGauge& g)
{
    const AutopilotFlags& a = c.State.Ap;
    constexpr int32_t on = 0x80C0FF, off = 0x808080;
    // "AP" while a channel flies the aircraft (CMD or CWS): the master alone
    // is on from the server's start, on the ground with the engine stopped.
    const bool engaged = std::max({a.ApCmdLeft, a.ApCmdRight, a.ApCwsLeft, a.ApCwsRight}) >= 1;
    TicColour(g, 0, a.ApMaster > 0 && engaged ? on : off);
    if (a.ApHoldHeading >= 1) {
        TicColour(g, 1, on);
        Caption(g, 8, QStringLiteral("HDG"), 0x0000FF);
    } else {
        TicColour(g, 1, off);
        g.SetCaptionID(8);
        g.SetCaptionColor(0);
    }
    const struct {
        int tic;
        int16_t flag;
        const char* text;
    } lateral[] = {{2, a.ApHoldNav1, "NAV"}, {3, a.ApHoldLocalizer, "APR"}, {4, a.ApHoldBackcourse, "BC"}};
    bool any = false;
    for (const auto& l : lateral) {
        if (l.flag >= 1) {
            any = true;
            TicColour(g, l.tic, on);
            Caption(g, 9, QLatin1String(l.text), 0x0000FF);
        } else {
            TicColour(g, l.tic, off);
        }
    }
    if (!any) {
        g.SetCaptionID(9);
        g.SetCaptionColor(0);
    }
    TicColour(g, 5, a.ApHoldAlt > 0 ? on : off);
    Line(g, 0, c.State.ApAltitude);
    Line(g, 1, c.State.ApVerticalSpeed);
    TicColour(g, 6, off);
    TicColour(g, 7, off);
}

template <class Body>
void Trapped(DisplayContext& c, const char* procedure, Body body)
{
    try {
        body();
    } catch (const std::exception& e) {
        if (c.Report)
            c.Report(QLatin1String(procedure) + QStringLiteral(" Error: ") + Description(e));
    }
}

}  // namespace

namespace Instruments {

void DisplayRadio(DisplayContext& c)
{
    Trapped(c, "DisplayRadio", [&] {
        if (IAGauge* g = Shown(c, "NavCom", 6))
            Dme(c, *g);
        if (IAGauge* g = Shown(c, "NavCom", 7))
            Markers(c, *g);
    });
}

void DisplayMiscv(DisplayContext& c)
{
    Trapped(c, "DisplayMiscv", [&] {
        if (IAGauge* g = Shown(c, "TrimInd"))
            Trim(c, *g);
        if (IAGauge* g = Shown(c, "ModeInd")) {
            // The thrust-mode text goes to the annunciator's first caption.
            g->SetCaptionID(0);
            g->SetCaption(InstrumentValues::GetThrustModeText(c.State.Fms.PhaseOfFlightEnum, c.State.Ap.ApToga));
        }
        if (IAGauge* g = Shown(c, "GenAnn"))
            GenAnn(c, *g);
        if (IAGauge* g = Shown(c, "GearInd"))
            GearInd(c, *g);
        if (IAGauge* g = Shown(c, "FlapLin"))
            FlapLin(c, *g);
    });
}

void DisplayAP(DisplayContext& c)
{
    Trapped(c, "DisplayAP", [&] {
        if (IAGauge* g = Shown(c, "AutoP"))
            AutoP(c, *g);
        if (IAGauge* g = Shown(c, "ApGa"))
            ApGa(c, *g);
    });
}

}  // namespace Instruments
