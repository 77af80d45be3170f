// The primary flight display: attitude, tapes, markers, deviation, flight
// director and mode annunciation, and the phase set-up of its speed markers.
#include <cmath>
#include <limits>
#include "client/display/DisplaySupport.h"
#include "client/display/GlassDisplays.h"
#include "client/display/PfdAttitude.h"
#include "common/classic/Format.h"
#include "common/helpers/modClientHelpers.h"
#include "common/navdb/NavRecordset.h"
#include "tridomo/model/TridomoModel.h"

using namespace DisplaySupport;

namespace {

// Nearest whole number, halves to the even neighbour.
double Whole(double v) { return std::nearbyint(v); }

QString WholeText(double v) { return QString::number(static_cast<long long>(Whole(v))); }

void Bug(TridomoModel& d, int n) { d.SetBugID(static_cast<int16_t>(n)); }
void Tic(TridomoModel& d, int n) { d.SetTicID(static_cast<int16_t>(n)); }
void Needle(TridomoModel& d, int n) { d.SetNeedleID(static_cast<int16_t>(n)); }

void Caption(TridomoModel& d, int n, const QString& text)
{
    d.SetCaptionID(static_cast<int16_t>(n));
    d.SetCaption(text);
}

void TicValue(TridomoModel& d, int n, double v)
{
    Tic(d, n);
    d.SetTicValue(v);
}

void BugOn(TridomoModel& d, int n, bool on)
{
    Bug(d, n);
    d.SetBugOn(on);
}

void SpeedBug(TridomoModel& d, int n, int speed, float ias)
{
    Bug(d, n);
    d.SetBugOn(Instruments::SetSpeedBug(d, speed, ias));
}

// A marker measured from the shown altitude: on within 400 ft either way.
void AltitudeBug(TridomoModel& d, int n, double distance)
{
    Bug(d, n);
    const double w = Whole(distance);
    if (w > -400 && w < 400) {
        d.SetBugOn(true);
        d.SetBugValue(w);
    } else {
        d.SetBugOn(false);
    }
}

double Clamp(double v, double bound) { return v < -bound ? -bound : (v > bound ? bound : v); }

void PhaseBugs(const GlassContext& g, TridomoModel& d)
{
    const PanelState& s = g.State;
    const PfdSpeedSet& v = g.Memory.Speeds;
    const int phase = g.In.Phase;
    const float ias = s.CurrentIAS;
    if (phase == FlightPhaseCode::Approach) {
        // The approach markers 6, 8, 10 and 11 have no speeds to show.
        for (int n : {6, 8, 10, 11})
            BugOn(d, n, false);
        SpeedBug(d, 7, v.Vref + 20, ias);
        const float elevation = g.In.RunwayElevation;
        AltitudeBug(d, 13, elevation - s.AltSmooth);
        AltitudeBug(d, 14, elevation + 500 - s.AltSmooth);
        TicValue(d, 45, elevation / 100.0 - s.AltSmooth / 100.0);
        return;
    }
    if (phase < FlightPhaseCode::Init || phase > FlightPhaseCode::Takeoff)
        return;
    SpeedBug(d, 4, v.V1, ias);
    if (s.IasSmooth > 80)
        SpeedBug(d, 5, v.VR, ias);
    SpeedBug(d, 7, v.Vgd, ias);
    if (s.AltSmooth >= 20000)
        BugOn(d, 7, false);
    else
        SpeedBug(d, 8, v.Flap0, ias);
    if (g.In.FlapIndex <= 0)
        return;
    // A table without detents, or a lever beyond its last detent, has no
    // flap speed to mark; the rest of the display goes on.
    const FlapDetentArray& table = g.Base.Settings.FlapDetents;
    const int lever = table[1].LeverPosition;
    if (lever <= 0)
        return;
    const double detent = Whole(static_cast<double>(g.In.FlapIndex) / lever);
    if (detent < 0 || detent > kMaxFlapDetents)
        return;
    const int angle = table[static_cast<size_t>(detent)].FlapAngle;
    if (angle != 1 && angle != 2 && angle != 5 && angle != 10 && angle < 15)
        return;
    SpeedBug(d, 9, v.Flap1, ias);
    if (angle >= 2)
        SpeedBug(d, 15, v.Flap2, ias);
    if (angle >= 5)
        SpeedBug(d, 10, v.Flap5, ias);
    if (angle >= 10)
        SpeedBug(d, 16, v.Flap10, ias);
    if (angle >= 15)
        SpeedBug(d, 11, v.Flap15, ias);
}

void AltitudeTape(GlassContext& g, TridomoModel& d)
{
    const float alt = g.State.AltSmooth;
    for (int n : {20, 21, 24})
        TicValue(d, n, -alt / 100.0);
    const double band = std::floor((alt - 1000.0) / 2000.0);
    if (band != g.Memory.AltLabelBand) {
        Tic(d, 23);
        for (int i = 0; i <= 3; ++i)
            for (int j = 0; j <= 4; ++j)
                d.SetLabelValue(Variant::FromInteger(static_cast<int16_t>(5 * i + j)),
                                Format(2 * band + i, QStringLiteral("00")));
        g.Memory.AltLabelBand = static_cast<float>(band);
        d.SetTicFlag(true);
    }
    for (int n : {20, 21, 22, 23}) {
        Tic(d, n);
        d.SetTicON(false);
    }
    TicValue(d, 22, -alt / 100.0);
    TicValue(d, 23, -alt / 100.0);
    const bool even = std::fmod(band, 2.0) == 0;
    d.SetTicFloatOffset(even ? -1.5707963267949 : 1.5707963267949);
    const int high = alt >= 1000 ? 1 : 0;
    for (int n : {20 + high, 22 + high}) {
        Tic(d, n);
        d.SetTicON(true);
    }
    TicValue(d, 33, -alt / 10.0);
    TicValue(d, 34, std::trunc(-alt / 100.0));
}

void Pfd(GlassContext& g, TridomoModel& d)
{
    PanelState& s = g.State;
    const GlassInputs& in = g.In;
    const PfdSpeedSet& speeds = g.Memory.Speeds;
    const NavReceiver& nav1 = s.NavReceivers[1];

    // 1. Attitude: the horizon (annulars 0 and 1 on scale 5) and the pitch
    // ladder's rungs (the tics of the rung scales) turned by the bank about
    // the attitude's centre and moved down by the pitch. A file whose
    // attitude is laid out otherwise keeps the values the display gave it
    // before.
    const bool turned = PfdAttitude::Turn(d, s.PitchSmooth, s.BankSmooth);
    if (!turned) {
        for (int n : {0, 1}) {
            d.SetAnnularID(static_cast<int16_t>(n));
            d.SetAnnularValue(-s.PitchSmooth);
            d.SetAnnularOrthoValue(-s.BankSmooth);
        }
    }
    // 2. Speed bands.
    for (int n : {40, 41})
        TicValue(d, n, speeds.Stall - s.IasSmooth - 150.0);
    const double barber = modClient::RoundToDecimals(s.BarberPole, 0) - s.IasSmooth;
    TicValue(d, 42, barber);
    // A maximum speed of 0 is one the simulator does not give: no barber
    // pole from 0 kt up.
    Tic(d, 43);
    d.SetTicON(s.IasSmooth >= 65 && s.BarberPole > 0);
    d.SetTicValue(barber);
    // 3. Speed markers by flight phase.
    PhaseBugs(g, d);
    // 4. Minimums.
    Bug(d, 12);
    const double mins =
        Whole(in.MinsOnRadio > 0 ? s.Minimums - static_cast<double>(s.CurrentGAlt) : s.Minimums - s.AltSmooth);
    if (mins > -400 && mins < 400) {
        d.SetBugOn(true);
        d.SetBugValue(mins);
        d.SetBugColor(0x00FF00);
    } else {
        d.SetBugOn(false);
    }
    // 5. Pitch ladder, bank pointer, ball and ILS deviation.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17}) {
        TicValue(d, n, -s.PitchSmooth);
        d.SetTicOrthoValue(-s.BankSmooth);
    }
    Needle(d, 0);
    d.SetNeedleValue(s.BankSmooth);
    // The slip brick: where the attitude turns about the display's middle
    // the brick rides under the bank pointer, off to the side of the ball
    // (so it stands under the pointer in coordinated flight at any bank).
    Needle(d, 1);
    const double ball = -s.BallDeflection;
    d.SetNeedleValue(s.Ap.ApYawDamper > 0 ? s.BankSmooth : (turned ? s.BankSmooth + ball : ball));
    if (nav1.ToFrom != 0) {
        Needle(d, 13);
        d.SetNeedleValue(nav1.Needle);
        d.SetNeedleOn(true);
        Needle(d, 11);
        d.SetNeedleValue(-nav1.GsNeedle);
        d.SetNeedleOn(true);
    } else {
        for (int n : {11, 13}) {
            Needle(d, n);
            d.SetNeedleOn(false);
        }
    }
    // 6. to 8. Readouts.
    Caption(d, 12, s.Nav1Ident);
    Caption(d, 13, SingleText(nav1.DmeDistance));
    if (s.AltSmooth >= 3000) {
        Caption(d, 15, QString());
        Caption(d, 16, QString());
    } else {
        Caption(d, 15, QStringLiteral("RADIO"));
        Caption(d, 16, Format(s.CurrentGAlt, QStringLiteral("0000")));
    }
    Caption(d, 17, "CRS " + Format(nav1.Obs, QStringLiteral("000")));
    Caption(d, 18, "HDG " + Format(s.HeadingSmooth, QStringLiteral("000")));
    Caption(d, 19, QStringLiteral("BARO"));
    Caption(d, 20, WholeText(s.AltSmooth));
    // 9. Speed tape.
    for (int n : {18, 19})
        TicValue(d, n, -s.IasSmooth);
    // 10. Vertical speed: a square-root scale that stops at 7 (about 1,500
    // ft a minute), or at the end of the needle's scale where that scale
    // runs evenly both ways beyond 7 (the sample's reads 6,000 ft a minute).
    Needle(d, 2);
    d.SetNeedleLength(5.0);
    const double sign = s.CurrentVS > 0 ? 1 : (s.CurrentVS < 0 ? -1 : 0);
    const double z = sign * 0.18 * std::sqrt(std::fabs(s.CurrentVS));
    double stop = 7;
    const int16_t scale = d.NeedleScaleID();
    if (scale >= 0 && scale < d.Scales()) {
        d.SetScaleID(scale);
        const double max = d.ScaleMaxValue();
        if (max > stop && std::fabs(d.ScaleMinValue() + max) < 1e-6 * max)
            stop = max;
    }
    d.SetNeedleValue(std::fabs(z) <= stop ? z : sign * stop);
    // 11. Speed readout.
    TicValue(d, 32, -s.IasSmooth);
    // The tens without a leading zero: "8" and the rolling 4 read 84 kt.
    Caption(d, 3, s.IasSmooth >= 10 ? WholeText(std::floor(s.IasSmooth / 10.0)) : QString());
    // 12. Selected speed, pinned 60 kt either side of the tape's centre.
    Caption(d, 0,
            s.Ap.ApChangeover != 0 ? SingleText(modClient::RoundToDecimals(s.ApMach, 3)) : SingleText(s.ApAirspeed));
    Bug(d, 0);
    const double ds = Whole(s.ApAirspeed - s.IasSmooth);
    d.SetBugValue(ds <= -60 ? s.IasSmooth - 60.0 : (ds >= 60 ? s.IasSmooth + 60.0 : s.ApAirspeed));
    // 13. Ground speed or Mach.
    // The ground speed named, as a PFD shows it under the speed tape: a bare
    // figure there reads as a speed or a Mach number.
    Caption(d, 5,
            s.Mach <= 0.4f ? QStringLiteral("GS ") + QString::number(s.CurrentGS)
                           : SingleText(modClient::RoundToDecimals(s.Mach, 3)));
    // 14. to 17. Altitude tape, readouts and the selected altitude.
    AltitudeTape(g, d);
    Caption(d, 4, s.AltSmooth > 1000 ? WholeText(std::floor(s.AltSmooth / 1000.0)) : QStringLiteral("0"));
    const double thousands = s.ApAltitude > 1000 ? std::floor(s.ApAltitude / 1000.0) : 0;
    Caption(d, 1, WholeText(thousands));
    Caption(d, 2, Format(s.ApAltitude - 1000 * thousands, QStringLiteral("000")));
    Bug(d, 1);
    const double da = Whole(s.ApAltitude - s.AltSmooth);
    d.SetBugValue(da <= -450 ? -450 : (da >= 450 ? 450 : da));
    // 18. Barometric setting; dashes while the record carries none (0).
    if (!(s.AltitudeSet > 0))
        Caption(d, 7, QStringLiteral("----"));
    else
        Caption(d, 7,
                in.BaroInInches != 0 ? SingleText(modClient::RoundToDecimals(s.AltitudeSetInHg, 2))
                                     : SingleText(modClient::RoundToDecimals(s.AltitudeSet, 0)));
    // 19. to 21. Heading scale, drift, selected heading, vertical speed readout.
    for (int n : {25, 26})
        TicValue(d, n, -s.HeadingSmooth);
    Needle(d, 14);
    d.SetNeedleValue(g.Memory.DriftAngle);
    Bug(d, 2);
    d.SetBugValue(s.ApHeading);
    Caption(d, 21, WholeText(s.ApHeading));
    Caption(d, 22, QStringLiteral("H"));
    Caption(d, 23, QStringLiteral("MAG"));
    // The vertical speed's figures from 400 ft a minute either way, as a
    // PFD shows them: above the scale in a climb, below it in a descent (the
    // gauge file places them for the descent, the climb's mirror that).
    Caption(d, 8, std::fabs(s.CurrentVS) >= 400 ? WholeText(std::floor(s.CurrentVS / 100.0) * 100) : QString());
    d.SetCaptionY(s.CurrentVS > 0 ? std::fabs(d.CaptionY()) : -std::fabs(d.CaptionY()));
    // 22. Flight director, its bars held within 22 degrees.
    if (s.FdActiveLast < 1) {
        for (int n : {8, 9}) {
            Needle(d, n);
            d.SetNeedleOn(false);
        }
    } else {
        s.FdBankSmooth = static_cast<float>(Clamp(s.FdBankSmooth, 22));
        Needle(d, 8);
        d.SetNeedleOn(true);
        d.SetNeedleValue(-s.FdBankSmooth);
        s.FdPitchSmooth = static_cast<float>(Clamp(s.FdPitchSmooth, 22));
        Needle(d, 9);
        d.SetNeedleOn(true);
        d.SetNeedleValue(-s.FdPitchSmooth);
    }
    // 23. Marker beacon, while NAV 1 has a signal.
    if (nav1.ToFrom != 0) {
        const int markers = nav1.OuterMarker + nav1.MiddleMarker + nav1.InnerMarker;
        d.SetIconID(1);
        if (markers < 1) {
            d.SetIconOn(false);
        } else {
            d.SetIconOn(true);
            d.SetIconFlag(true);
            const char* image = nav1.OuterMarker == 1 ? "\\OM.png" : (nav1.MiddleMarker != 0 ? "\\mM.png" : "\\iM.png");
            d.SetIconImage(d.BitmapPath() + QLatin1String(image));
        }
    }
    // 24. Flight-mode annunciation.
    const auto fma = [](QString text) { return text.replace(QLatin1Char('_'), QLatin1Char(' ')); };
    const std::pair<int, const QString*> modes[] = {
        {9, &s.AtEngagedMode},   {10, &s.RollEngagedMode},    {11, &s.PitchEngagedMode},   {28, &s.RollArmedMode},
        {29, &s.PitchArmedMode}, {26, &s.CwsRollEngagedMode}, {27, &s.CwsPitchEngagedMode}};
    for (const auto& [n, text] : modes)
        Caption(d, n, fma(*text));
    Caption(d, 14, s.AutopilotMode);
}

// A speed column of the performance record: a finite number within the
// range of a marker.
bool SpeedColumn(const NavRecordset& rows, const char* column, int16_t& out, QString& error)
{
    bool ok = false;
    const double v = rows.Value(QLatin1String(column)).toDouble(&ok);
    if (!ok || !std::isfinite(v) || Whole(v) < std::numeric_limits<int16_t>::min() ||
        Whole(v) > std::numeric_limits<int16_t>::max()) {
        error = QStringLiteral("PerfData %1 is not a speed").arg(QLatin1String(column));
        return false;
    }
    out = static_cast<int16_t>(Whole(v));
    return true;
}

// The speeds and the phase's bugs on a new flight phase. The whole record
// is read before anything changes: a column without a number keeps the
// markers and the phase, so the next recalculation tries again.
void TakePhase(GlassContext& g, TridomoModel& pfd, const NavRecordset& rows, IPfdPlanner& planner, int phase)
{
    PfdSpeedSet v = g.Memory.Speeds;
    QString error;
    int16_t v1 = 0;
    const bool read = SpeedColumn(rows, "Velocity1", v1, error) && SpeedColumn(rows, "Velocity2", v.V2, error) &&
                      SpeedColumn(rows, "VelocityR", v.VR, error) && SpeedColumn(rows, "VelocityRef", v.Vref, error) &&
                      SpeedColumn(rows, "vft0", v.Flap0, error) && SpeedColumn(rows, "vft1", v.Flap1, error) &&
                      SpeedColumn(rows, "vft2", v.Flap2, error) && SpeedColumn(rows, "vft5", v.Flap5, error) &&
                      SpeedColumn(rows, "vft10", v.Flap10, error) && SpeedColumn(rows, "vft15", v.Flap15, error) &&
                      SpeedColumn(rows, "VGD", v.Vgd, error);
    if (!read) {
        if (error != g.Memory.LastPerfError && g.Base.Report &&
            g.Base.Report(QStringLiteral("SetPfdForFlightPhase: ") + error))
            g.Memory.LastPerfError = error;
        return;
    }
    g.Memory.LastPerfError.clear();
    if (v1 != 0) {
        pfd.SetIconID(3);
        pfd.SetIconOn(false);
        v.V1 = v1;
        v.Stall = planner.VelocityStall();
        g.Memory.Speeds = v;
        const auto bugs = [&](std::initializer_list<int> list, bool on) {
            for (int n : list)
                BugOn(pfd, n, on);
        };
        switch (phase) {
            case FlightPhaseCode::Init:
            case FlightPhaseCode::Complete:
                bugs({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, false);
                Tic(pfd, 45);
                pfd.SetTicON(false);
                break;
            case FlightPhaseCode::Takeoff:
                bugs({4}, true);
                if (g.State.CurrentIAS > 80)
                    bugs({5}, true);
                bugs({7}, true);
                break;
            case FlightPhaseCode::Climb:
                bugs({4, 5, 7, 8, 9, 10, 11, 15, 16}, false);
                break;
            case FlightPhaseCode::Approach:
                // 6, 10 and 11 have no approach speeds: they stay hidden.
                bugs({7, 9, 13, 14}, true);
                bugs({6, 8, 10, 11, 15, 16, 12}, false);
                for (int n : {44, 45}) {
                    Tic(pfd, n);
                    pfd.SetTicON(true);
                }
                break;
            default:
                break;
        }
        g.Memory.PfdPhase = phase;
    } else {
        // No V-speeds yet: the markers hide and the phase is tried again.
        const int16_t stall = g.Memory.Speeds.Stall;
        PfdSpeedSet none;
        for (int16_t* x : {&none.V1, &none.VR, &none.V2, &none.Flap0, &none.Flap1, &none.Flap2, &none.Flap5,
                           &none.Flap10, &none.Flap15, &none.Vgd, &none.Vref})
            *x = 999;
        none.Stall = stall;
        g.Memory.Speeds = none;
    }
}

}  // namespace

namespace Instruments {

bool SetSpeedBug(TridomoModel& pfd, int speed, float currentIas)
{
    const double d = speed - static_cast<double>(currentIas);
    if (d > -55 && d < 55) {
        pfd.SetBugValue(speed);
        return true;
    }
    return false;
}

void DisplayPFD(GlassContext& g)
{
    TridomoModel* d = g.Base.Gauges.Dial(QStringLiteral("PFD"));
    if (!d)
        return;
    // Told once per text: a gauge file without an element fails the same
    // way on every pass.
    const auto tell = [report = g.Base.Teller()](const std::exception& e) {
        report(QStringLiteral("DisplayPFD Error: ") + Description(e));
    };
    try {
        Pfd(g, *d);
    } catch (const std::exception& e) {
        tell(e);
        return;
    }
    g.Base.Gauges.Render(*d, tell);
}

void SetPfdForFlightPhase(GlassContext& g, TridomoModel* pfd, IPfdPlanner& planner, bool isMaster)
{
    NavRecordset rows;
    int16_t count = 0;
    if (!planner.ReadPerformanceData(rows, count))
        count = 0;
    if (count <= 0)
        return;
    rows.MoveFirst();
    if (pfd && pfd->ControlInitialised()) {
        if (g.In.Phase != g.Memory.PfdPhase)
            TakePhase(g, *pfd, rows, planner, g.In.Phase);
        for (int n : {8, 9, 10, 11, 15, 16})
            BugOn(*pfd, n, false);
    }
    if (!isMaster) {
        bool okClimb = false, okTakeoff = false;
        const double climb = rows.Value(QStringLiteral("ClimbN1")).toDouble(&okClimb);
        const double takeoff = rows.Value(QStringLiteral("TakeoffN1")).toDouble(&okTakeoff);
        if (okClimb && okTakeoff && std::isfinite(climb) && std::isfinite(takeoff))
            planner.SetN1(static_cast<float>(climb), static_cast<float>(takeoff));
    }
}

}  // namespace Instruments
