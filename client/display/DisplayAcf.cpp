// The flight and miscellaneous 3D instruments and the custom gauges.
#include <algorithm>
#include <cmath>
#include "client/display/DisplaySupport.h"
#include "client/display/Instruments.h"
#include "client/display/PfdAttitude.h"
#include "client/state/InstrumentValues.h"
#include "tridomo/model/TridomoModel.h"

using namespace DisplaySupport;

namespace {

using Digits = std::array<float, 6>;

void Needle(TridomoModel& d, int n, double v)
{
    d.SetNeedleID(static_cast<int16_t>(n));
    d.SetNeedleValue(v);
}

void Tic(TridomoModel& d, int n, double v)
{
    d.SetTicID(static_cast<int16_t>(n));
    d.SetTicValue(v);
}

// Drum digits on five tics from `first`: units, tens, hundreds, thousands,
// ten-thousands, each negated.
void Drum(TridomoModel& d, int first, const Digits& digits, int count = 5)
{
    for (int k = 0; k < count; ++k)
        Tic(d, first + k, -digits[static_cast<size_t>(5 - k)]);
}

void Turnc(DisplayContext& c, TridomoModel& d)
{
    // Degrees a second, to twice the standard rate either way; level
    // flight's 0 brings the needle back to the middle.
    const double t = std::clamp<double>(c.Memory.TurnValue, -6, 6);
    d.SetNeedleID(0);
    d.SetNeedleValue(d.NeedleScalar() * t * 6);
    d.SetNeedleID(1);
    d.SetNeedleValue(d.NeedleScalar() * c.State.BallDeflection);
}

void Asi(DisplayContext& c, TridomoModel& d)
{
    const PanelState& s = c.State;
    d.SetBackPicValue(s.AsiPressure);
    for (int n = 0; n < d.Needles(); ++n) {
        d.SetNeedleID(static_cast<int16_t>(n));
        const double v = Field(c, Parameter(d.NeedleParameter()));
        if (d.NeedleHasSens())
            d.DoSensitivity(0, static_cast<int16_t>(n), static_cast<float>(v));
        else
            DialNeedle(d, v);
    }
    d.SetCaptionID(2);
    d.SetCaption(Text(d.NeedleScalar() * s.CurrentTAS));
    d.SetCaptionID(4);
    d.SetCaption(Text(std::floor(s.Mach * 100.0) / 100.0));
    d.SetBugID(0);
    d.SetBugValue(s.ApAirspeed);
}

void Alti(DisplayContext& c, TridomoModel& d)
{
    const PanelState& s = c.State;
    d.SetNeedleID(0);
    const double a = d.NeedleScalar() * s.CurrentAlt;
    const double k = a / 1000, m = a / 10000;
    double h = a / 100;
    d.SetCaptionID(0);
    d.SetIconID(0);
    const QString& code = d.CodeBase();
    Digits digits{};
    if (code == QLatin1String("Collins") || code == QLatin1String("Beechcraft")) {
        const bool collins = code == QLatin1String("Collins");
        InstrumentValues::SplitValue(static_cast<float>(a), digits);
        d.SetIconOn(k < 10);
        Drum(d, collins ? 5 : 6, digits);
        if (collins) {
            d.SetNeedleID(3);
            if (d.NeedleOn()) {
                d.SetCaptionID(2);
                d.SetCaptionOn(true);
                InstrumentValues::SplitValue(s.AltitudeSetInHg * 100, digits);
            }
            d.SetNeedleID(4);
            if (d.NeedleOn()) {
                d.SetCaptionID(2);
                d.SetCaptionOn(false);
                InstrumentValues::SplitValue(s.AltitudeSet, digits);
            }
            Drum(d, 10, digits, 4);
        } else {
            Needle(d, 3, s.AltitudeSetInHg);
            Needle(d, 4, s.AltitudeSet);
        }
    } else if (code == QLatin1String("Baron") || code == QLatin1String("Cessna")) {
        d.SetNeedleID(3);
        if (d.NeedleOn())
            d.SetNeedleValue(s.AltitudeSetInHg);
    } else {
        // The setting window, where the face has one: dashes while the
        // record carries no setting (0, a simulator that gives none).
        if (d.Captions() > 1) {
            d.SetCaptionID(1);
            d.SetCaption(s.AltitudeSet > 0 ? QString::number(s.AltitudeSetInHg, 'f', 2) : QStringLiteral("----"));
            d.SetCaptionID(0);
        }
        if (k >= 10) {
            d.SetCaption(Text(std::floor(a)));
            d.SetCaptionOn(true);
            d.SetIconOn(false);
        } else {
            d.SetCaptionOn(false);
            d.SetIconOn(true);
        }
        d.SetNeedleID(3);
        if (d.NeedleOn())
            d.SetNeedleValue(s.AltitudeSetInHg);
        d.SetNeedleID(4);
        if (d.NeedleOn())
            d.SetNeedleValue(s.AltitudeSet);
    }
    Needle(d, 0, m);
    Needle(d, 1, k);
    d.SetNeedleID(2);
    if (k < 0) {
        h += 10;
        d.SetNeedleSmoothing(false);
    } else {
        d.SetNeedleSmoothing(true);
    }
    d.SetNeedleValue(h);
}

void AltAsi(DisplayContext& c, TridomoModel& d)
{
    const PanelState& s = c.State;
    if (d.HasSens()) {
        d.DoSensitivity(0, d.NeedleID(), s.CurrentIAS);
    } else {
        const double v = -d.NeedleScalar() * s.CurrentIAS;
        Tic(d, 2, v);
        Tic(d, 3, v);
        d.SetTicID(4);
        if (d.TicON())
            d.SetTicValue(v);
    }
    d.SetCaptionID(2);
    d.SetCaption(Text(s.AltitudeSet));
    d.SetCaptionID(4);
    d.SetCaption(Text(s.AltitudeSetInHg));
    const double a = d.NeedleScalar() * s.CurrentAlt;
    Digits digits{};
    InstrumentValues::SplitValue(static_cast<float>(a), digits);
    const double k = a / 1000;
    const double f = (k - std::trunc(k)) * 1000;
    d.SetIconID(7);
    d.SetIconOn(k < 0);
    d.SetIconID(8);
    d.SetIconOn(k >= 0 && k < 10);
    Needle(d, 0, f);
    Drum(d, 5, digits);
}

void RadAlt(DisplayContext& c, TridomoModel& d)
{
    // A copy: the cut is the dial's, not the state's.
    const int32_t height = std::min<int32_t>(c.State.CurrentGAlt, 2500);
    d.SetNeedleID(0);
    if (d.NeedleHasSens())
        d.DoSensitivity(0, 0, static_cast<float>(height));
    else
        d.SetNeedleValue(height);
}

void Verti(DisplayContext& c, TridomoModel& d)
{
    d.SetNeedleID(0);
    if (d.NeedleHasSens())
        d.DoSensitivity(0, 0, c.State.CurrentVS);
    else
        DialNeedle(d, d.NeedleScalar() * c.State.CurrentVS);
    d.SetBugID(0);
    d.SetBugValue(c.State.ApVerticalSpeed);
}

void Attitude(TridomoModel& d, double p, double b, double ladderOffset)
{
    for (int t : {18, 19}) {
        Tic(d, t, -p);
        d.SetTicOrthoValue(-b);
    }
    for (int t = 0; t <= 11; ++t) {
        Tic(d, t, ladderOffset - p);
        d.SetTicOrthoValue(-b);
    }
    Tic(d, 17, -p);
    d.SetTicOrthoValue(-b);
    Needle(d, 0, b);
}

void AInd(DisplayContext& c, TridomoModel& d)
{
    const PanelState& s = c.State;
    const double p = s.PitchSmooth, b = s.BankSmooth;
    Attitude(d, p, b, s.ControlValue21Rad);
    const NavReceiver& nav = s.NavReceivers[1];
    // A copy: without a localiser the glideslope bar parks, for this dial only.
    int gsNeedle = nav.GsNeedle;
    if (nav.ToFrom != 0) {
        Needle(d, 4, 36.0 / 254.0 * nav.Needle);
        d.SetIconID(1);
        d.SetIconValue(180);
    } else {
        gsNeedle = 256;
        Needle(d, 4, 40);
        d.SetIconID(1);
        d.SetIconValue(45);
    }
    if (nav.GsActive < 1) {
        Needle(d, 5, 40);
        d.SetIconID(2);
        d.SetIconValue(170);
    } else {
        Needle(d, 5, 40.0 / 254.0 * -gsNeedle);
        d.SetIconID(2);
        d.SetIconValue(0);
    }
    d.SetIconID(0);
    d.SetIconValue(s.Indicators[4] == QLatin1String("1") ? 225 : 0);
    const QString& code = d.CodeBase();
    if (code == QLatin1String("Collins")) {
        double t = std::min<double>(c.Memory.TurnValue, 6);
        d.SetNeedleID(8);
        if (t != 0)
            d.SetNeedleValue(d.NeedleScalar() * t * 6);
        d.SetNeedleID(6);
        d.SetNeedleValue(d.NeedleScalar() * s.BallDeflection);
    }
    if (code == QLatin1String("Bendix") || code == QLatin1String("Collins")) {
        d.SetIconID(3);
        d.SetIconY((-s.FdPitchSmooth - p) / 3);
        d.SetIconValue(b - s.FdBankSmooth);
    }
}

void Hori(DisplayContext& c, TridomoModel& d)
{
    const PanelState& s = c.State;
    const double p = s.PitchSmooth, b = s.BankSmooth;
    Attitude(d, p, b, 0);
    // A horizon laid out as the sample PFD's turns and moves the same way.
    PfdAttitude::Turn(d, p, b);
    if (d.CodeBase() != QLatin1String("Collins")) {
        const bool on = s.FdActiveLast != 0;
        d.SetNeedleID(1);
        d.SetNeedleOn(on);
        if (on)
            d.SetNeedleValue(-s.FdBankSmooth);
        d.SetNeedleID(2);
        d.SetNeedleOn(on);
        if (on)
            d.SetNeedleValue(-s.FdPitchSmooth);
    } else {
        d.SetIconID(0);
        d.SetIconY((-s.FdPitchSmooth - p) / 3 + 1.9);
        d.SetIconValue(b - s.FdBankSmooth);
        d.SetNeedleID(3);
        d.SetNeedleValue(d.NeedleScalar() * s.BallDeflection);
    }
}

void Fuel(DisplayContext& c, TridomoModel& d)
{
    for (int n = 0; n < 2; ++n) {
        d.SetNeedleID(static_cast<int16_t>(n));
        if (c.State.BatterySwitch < 1) {
            d.SetNeedleValue(0);
            continue;
        }
        d.SetScaleID(static_cast<int16_t>(n));
        const double v = Field(c, Parameter(d.NeedleParameter()));
        // A tank holding more than the face's last figure (its scalar takes
        // the tank's capacity over that figure) rests on the stop.
        DialNeedle(d, v * d.ScaleMaxValue() * d.NeedleScalar() / 100);
    }
}

enum class TankLook { Normal, Low, Imbalance, Keep };

void SFuel(TridomoModel& d, double q, TankLook look)
{
    d.SetNeedleID(0);
    d.SetNeedleValue(q);
    d.SetAnnularID(4);
    d.SetAnnularStopValue(q);
    d.SetCaptionID(2);
    d.SetCaption(Text(std::floor(q)));
    d.SetCaptionFlag(true);
    d.SetCaptionID(3);
    d.SetCaption(QString::number(static_cast<int>(std::floor((q - std::floor(q)) * 1000))).rightJustified(3, '0'));
    const auto colour = [&d](int caption, int32_t v) {
        d.SetCaptionID(static_cast<int16_t>(caption));
        d.SetCaptionColor(v);
    };
    switch (look) {
        case TankLook::Keep:
            break;
        case TankLook::Low:
            d.SetAnnularColor(0x00A0FF);
            colour(3, 0x00A0FF);
            colour(2, 0x00A0FF);
            colour(1, 0x00A0FF);
            d.SetCaptionOn(true);
            d.SetCaptionFlag(true);
            d.SetCaption(QStringLiteral("LOW"));
            break;
        case TankLook::Imbalance:
            d.SetAnnularColor(0x00A0FF);
            colour(3, 0x00A0FF);
            colour(2, 0x00A0FF);
            d.SetCaptionID(1);
            d.SetCaptionOn(true);
            d.SetCaption(QStringLiteral("IMBAL"));
            break;
        case TankLook::Normal:
            d.SetAnnularColor(0xFFFFFF);
            colour(2, 0xFFFFFF);
            colour(3, 0xFFFFFF);
            d.SetCaptionFlag(true);
            d.SetCaptionID(1);
            d.SetCaptionOn(false);
            break;
    }
}

double TankContents(DisplayContext& c, TridomoModel& d)
{
    d.SetNeedleID(0);
    const double v = Field(c, Parameter(d.NeedleParameter()));
    return v * d.ScaleMaxValue() * d.NeedleScalar() / 100;
}

void SFuelAll(DisplayContext& c)
{
    // The imbalance compares the two main tanks' needles as this pass sets them.
    double q[3] = {0, 0, 0};
    TridomoModel* tanks[3] = {};
    for (int y = 0; y < 3; ++y) {
        if (!c.Gauges.Visible(QStringLiteral("SFuel"), y))
            continue;
        tanks[y] = c.Gauges.Dial(QStringLiteral("SFuel"), y);
        if (!tanks[y])
            continue;
        const QString name = QStringLiteral("SFuel(%1)").arg(y);
        Isolated(c, name, [&] { q[y] = TankContents(c, *tanks[y]); });
    }
    for (int y = 0; y < 3; ++y) {
        TridomoModel* d = tanks[y];
        if (!d)
            continue;
        TankLook look = TankLook::Normal;
        if (d->CodeBase() == QLatin1String("Boeing") && y < 2) {
            if (q[y] < 2.0) {
                look = TankLook::Low;
            } else if (q[y] < 2.5) {
                look = TankLook::Keep;
            } else if (c.State.OnGround == 0) {
                const double diff = q[0] - q[1];
                const bool lighter = (y == 0 && diff < 0) || (y == 1 && diff > 0);
                if (std::fabs(diff) > 1 && lighter)
                    look = TankLook::Imbalance;
            }
        } else {
            look = TankLook::Keep;
        }
        Isolated(c, QStringLiteral("SFuel(%1)").arg(y), [&] { SFuel(*d, q[y], look); });
        RenderIsolated(c, QStringLiteral("SFuel(%1)").arg(y), *d);
    }
}

void CaptionText(TridomoModel& d, int caption, const QString& text)
{
    d.SetCaptionID(static_cast<int16_t>(caption));
    d.SetCaption(text);
}

void IconColour(TridomoModel& d, int icon, int32_t colour)
{
    d.SetIconID(static_cast<int16_t>(icon));
    d.SetIconColor(colour);
}

void CntInd(DisplayContext& c, TridomoModel& d, int flapIndex)
{
    const PanelState& s = c.State;
    const DisplaySettings& set = c.Settings;
    const int32_t off = set.LampOff;
    c.Memory.FlapAngle = Instruments::WorkOutFlapAngle(s, set, flapIndex);
    CaptionText(d, 2, QString::number(c.Memory.FlapAngle));
    IconColour(d, 1, c.Memory.FlapAngle < 1 ? off : 0xFFFFFF);

    d.SetCaptionID(3);
    if (d.Caption() != QLatin1String("SPOILERS")) {
        d.SetCaption("CARB HEAT " + QString::number(s.MagnetoId));
        if (s.CarbHeatSwitch == 0) {
            CaptionText(d, 4, QStringLiteral("OFF"));
            IconColour(d, 2, off);
        } else if (s.CarbHeatSwitch == 1) {
            CaptionText(d, 4, QStringLiteral("ON"));
            IconColour(d, 2, 0x0080FF);
        }
    } else if (s.Spoilers == 0) {
        CaptionText(d, 4, QStringLiteral("IN"));
        IconColour(d, 2, off);
    } else if (s.Spoilers == 3108 || s.Spoilers == 4800) {
        CaptionText(d, 4, QStringLiteral("ARM"));
        IconColour(d, 2, 0x0080FF);
    } else if (s.Spoilers >= 4801) {
        CaptionText(d, 4, QStringLiteral("EXT"));
        IconColour(d, 2, 0x0000FF);
    }

    d.SetCaptionID(5);
    if (d.Caption().left(7) == QLatin1String("MAGNETO")) {
        d.SetCaption("MAGNETO " + QString::number(s.MagnetoId));
        static const char* const texts[] = {"OFF", "LEFT", "RIGHT", "BOTH", "START"};
        if (s.Magnetos >= 0 && s.Magnetos <= 4) {
            CaptionText(d, 6, QLatin1String(texts[s.Magnetos]));
            IconColour(d, 3, s.Magnetos == 4 ? 0x0000FF : off);
        }
    } else {
        d.SetCaption("JET START " + QString::number(s.MagnetoId));
        static const char* const texts[] = {"OFF", "START", "GEN"};
        static const int32_t colours[] = {-1, 0x0000FF, 0x00FF00};
        if (s.MagnetosShown >= 0 && s.MagnetosShown <= 2) {
            CaptionText(d, 6, QLatin1String(texts[s.MagnetosShown]));
            IconColour(d, 3, s.MagnetosShown == 0 ? off : colours[s.MagnetosShown]);
        }
    }
    const auto onOff = [&](int icon, int caption, bool on, int32_t onColour) {
        CaptionText(d, caption, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        IconColour(d, icon, on ? onColour : off);
    };
    onOff(4, 10, s.Lights != 0, 0x00FFFF);
    onOff(5, 8, s.Strobes != 0, 0x8080FF);
    const bool down = s.Gear == 16383;
    CaptionText(d, 0, down ? QStringLiteral("GEAR DN") : QStringLiteral("GEAR UP"));
    IconColour(d, 0, down ? 0x00FF00 : 0);
    IconColour(d, 6, s.TankSelector < 1 ? off : 0xFFFFFF);
    static const char* const tanks[] = {"OFF", "ALL", "LEFT", "RIGHT", "L-AUX", "R-AUX"};
    if (s.TankSelector >= 0 && s.TankSelector <= 5)
        CaptionText(d, 12, QLatin1String(tanks[s.TankSelector]));
    onOff(7, 14, s.ParkingBrake != 0, 0x8080FF);
    onOff(8, 16, s.Pitot != 0, 0x8080FF);
}

// Format(v, "00") of a whole number.
QString TwoDigits(double v)
{
    const long long n = static_cast<long long>(std::floor(v));
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, QLatin1Char('0'));
    return n < 0 ? "-" + digits : digits;
}

void Clock(DisplayContext& c, TridomoModel& d)
{
    const PanelState& s = c.State;
    const double sec = s.LocalTimeSeconds, mi = s.LocalTimeMinutes;
    double ho = s.LocalTimeHours;
    if (d.CodeBase() == QLatin1String("Beechcraft")) {
        d.SetNeedleID(2);
        d.SetNeedleValue(d.NeedleScalar() * sec * 0.2);
        d.SetNeedleID(1);
        d.SetNeedleValue(d.NeedleScalar() * mi * 0.2);
        d.SetNeedleID(0);
        d.SetNeedleValue(d.NeedleScalar() * ho);
        return;
    }
    // The hour is worked on a copy; the hand and the caption both take 12
    // off from 13:00 on, so 12:30 reads 12 rather than 00.
    const bool needles = d.Needles() > 0;
    // The minute hand moves on with the seconds, as a clock's does (in
    // whole minutes it stood up to a minute behind).
    if (needles) {
        Needle(d, 2, sec * 0.2);
        Needle(d, 0, (mi + sec / 60) * 0.2);
        Needle(d, 1, ho > 12 ? ho - 12 : ho);
    }
    const double hour = std::floor(ho);
    ho = needles && hour > 12 ? hour - 12 : hour;
    if (d.Captions() > 1) {
        CaptionText(d, 1, TwoDigits(ho));
        CaptionText(d, 2, TwoDigits(mi));
        CaptionText(d, 3, TwoDigits(sec));
        CaptionText(d, 9, TwoDigits(s.BatteryVoltage));
        CaptionText(d, 10, TwoDigits(RoundHalfEven(s.CurrentOAT)));
    }
}

void FlapInd(DisplayContext& c, TridomoModel& d, int flapIndex)
{
    c.Memory.FlapAngle = Instruments::WorkOutFlapAngle(c.State, c.Settings, flapIndex);
    const FlapDetentArray& table = c.Settings.FlapDetents;
    const int count = std::min<int>(table[0].FlapAngle, kMaxFlapDetents);
    const int angle = c.Memory.FlapAngle;
    d.SetNeedleID(0);
    const double max = d.ScaleMaxValue();
    // A table of fewer than two detents has no steps to place the needle on.
    if (count < 2)
        return;
    const auto a = [&table](int i) { return static_cast<int>(table[static_cast<size_t>(i)].FlapAngle); };
    for (int i = 1; i <= count; ++i) {
        if (angle == a(i)) {
            d.SetNeedleValue(max * (i - 1) / (count - 1));
            return;
        }
        if (i < count && a(i) < angle && angle < a(i + 1)) {
            d.SetNeedleValue(max * (i - 1) / (count - 1) +
                             (angle - a(i)) * RoundHalfEven(max / (count - 1)) / (a(i + 1) - a(i)));
            return;
        }
    }
}

void BPress(DisplayContext& c, TridomoModel& d)
{
    const auto& p = c.State.EngHydraulicPressure;
    const double v = p[2] >= 2800 ? p[2] : (p[1] > 1004 ? p[1] : 1004);
    d.SetNeedleID(0);
    d.SetNeedleValue(d.NeedleScalar() * v);
}

void AfterEngines(DisplayContext& c, TridomoModel& d)
{
    const int offset = (c.State.LiveEngineCount - 1) * 34;
    for (int n = 0; n < d.Needles(); ++n) {
        d.SetNeedleID(static_cast<int16_t>(n));
        const int p = CInt(Val(d.NeedleParameter()) + offset);
        d.SetNeedleValue(Field(c, p) * d.NeedleScalar());
    }
}

}  // namespace

namespace Instruments {

int16_t WorkOutFlapAngle(const PanelState& s, const DisplaySettings& settings, int flapIndex)
{
    if (settings.SimulatorVersion < settings.FlapScheduleVersion)
        return InstrumentValues::SetFlaps98(flapIndex, settings.MaxFlapAngle);
    return CInt(static_cast<double>(s.FlapsLeft) / 16383.0 * settings.MaxFlapAngle);
}

void DisplayAcf(DisplayContext& c)
{
    const PanelState& s = c.State;
    c.Memory.TurnValue = static_cast<float>(s.TurnRate / 170.66);
    const auto update = [&c](const QString& name, bool frozen, auto&& body) {
        if (frozen || !c.Gauges.Visible(name))
            return;
        TridomoModel* d = c.Gauges.Dial(name);
        if (!d)
            return;
        // What was set before a failure is still shown.
        Isolated(c, name, [&] { body(*d); });
        RenderIsolated(c, name, *d);
    };
    update(QStringLiteral("Turnc"), s.Frozen(16), [&](TridomoModel& d) { Turnc(c, d); });
    update(QStringLiteral("Asi"), s.Frozen(2), [&](TridomoModel& d) { Asi(c, d); });
    update(QStringLiteral("Alti"), s.Frozen(3), [&](TridomoModel& d) { Alti(c, d); });
    update(QStringLiteral("AltAsi"), false, [&](TridomoModel& d) { AltAsi(c, d); });
    update(QStringLiteral("RadAlt"), false, [&](TridomoModel& d) { RadAlt(c, d); });
    update(QStringLiteral("Verti"), s.Frozen(18), [&](TridomoModel& d) { Verti(c, d); });
    // The attitude director is driven whenever it is in use, shown or not.
    if (TridomoModel* d = c.Gauges.Dial(QStringLiteral("AInd")); d && d->Enabled()) {
        Isolated(c, QStringLiteral("AInd"), [&] { AInd(c, *d); });
        RenderIsolated(c, QStringLiteral("AInd"), *d);
    }
    update(QStringLiteral("Hori"), s.Frozen(4), [&](TridomoModel& d) { Hori(c, d); });
    if (c.Gauges.Visible(QStringLiteral("Fuel")) && !s.Frozen(10) && c.Settings.FuelMainAux) {
        for (int i = 0; i < 2; ++i) {
            TridomoModel* d = c.Gauges.Dial(QStringLiteral("Fuel"), i);
            if (!d)
                continue;
            Isolated(c, QStringLiteral("Fuel(%1)").arg(i), [&] { Fuel(c, *d); });
            RenderIsolated(c, QStringLiteral("Fuel(%1)").arg(i), *d);
        }
    }
    if (c.Gauges.Visible(QStringLiteral("SFuel")) && !s.Frozen(10) && c.Settings.FuelSides)
        SFuelAll(c);
    update(QStringLiteral("CntInd"), false, [&](TridomoModel& d) { CntInd(c, d, s.FlapIndex); });
    update(QStringLiteral("Clock1"), false, [&](TridomoModel& d) { Clock(c, d); });
    update(QStringLiteral("FlapInd"), false, [&](TridomoModel& d) { FlapInd(c, d, s.FlapIndex); });
    update(QStringLiteral("BPress"), false, [&](TridomoModel& d) { BPress(c, d); });
    for (const char* name : {"Suction", "Amps", "Volts"})
        update(QLatin1String(name), false, [&](TridomoModel& d) { AfterEngines(c, d); });
    update(QStringLiteral("YokeInd"), false, [&](TridomoModel& d) {
        d.SetNeedleID(0);
        d.SetNeedleValue(d.NeedleScalar() * s.Aileron / 745.0);
        d.SetNeedleID(1);
        d.SetNeedleValue(d.NeedleScalar() * s.Elevator / 745.0);
    });
    update(QStringLiteral("RudInd"), false, [&](TridomoModel& d) {
        d.SetNeedleID(0);
        d.SetNeedleValue(d.NeedleScalar() * s.Rudder / 745.0);
    });
    update(QStringLiteral("ATrimInd"), false, [&](TridomoModel& d) {
        d.SetNeedleID(0);
        d.SetNeedleValue(d.NeedleScalar() * s.AileronTrim);
    });
    update(QStringLiteral("RTrimInd"), false, [&](TridomoModel& d) {
        d.SetNeedleID(0);
        d.SetNeedleValue(d.NeedleScalar() * s.RudderTrim);
    });
    DisplayCustom(c, (s.LiveEngineCount - 1) * 34);
}

void DisplayCustom(DisplayContext& c, int engineOffset)
{
    auto& table = c.Memory.CustomNeedleSmooth;
    const int count = c.Gauges.Count(QStringLiteral("Custom"));
    for (int i = 0; i < count; ++i) {
        // The array has gaps where a custom gauge is switched off.
        TridomoModel* d = c.Gauges.Dial(QStringLiteral("Custom"), i);
        if (!d || !c.Gauges.Visible(QStringLiteral("Custom"), i))
            continue;
        const QString name = QStringLiteral("Custom%1").arg(i + 1);
        Isolated(c, name, [&] {
            for (int n = 0; n < d->Needles(); ++n) {
                if (n >= static_cast<int>(table.size()))
                    throw RuntimeError(ErrSubscript);
                std::vector<float>& row = table[static_cast<size_t>(n)];
                if (static_cast<size_t>(i) >= row.size())
                    row.resize(static_cast<size_t>(i) + 1, 0.0f);
                d->SetNeedleID(static_cast<int16_t>(n));
                int p = Parameter(d->NeedleParameter());
                if (p > 44)
                    p = CInt(static_cast<double>(p) + engineOffset);
                if (c.Memory.CustomNeedleStarted.size() < table.size())
                    c.Memory.CustomNeedleStarted.resize(table.size());
                std::vector<bool>& started = c.Memory.CustomNeedleStarted[static_cast<size_t>(n)];
                if (static_cast<size_t>(i) >= started.size())
                    started.resize(static_cast<size_t>(i) + 1, false);
                float& entry = row[static_cast<size_t>(i)];
                const double value = Field(c, p);
                entry = started[static_cast<size_t>(i)]
                            ? static_cast<float>(entry + (value - entry) * c.State.SmoothSlow)
                            : static_cast<float>(value);
                started[static_cast<size_t>(i)] = true;
                d->SetNeedleValue(d->NeedleScalar() * entry);
            }
        });
        RenderIsolated(c, name, *d);
    }
}

}  // namespace Instruments
