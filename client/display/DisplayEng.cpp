// The engine instruments: dials, tapes, digital readouts and annunciators,
// engine by engine, kind by kind in the panel's fixed order.
#include <cmath>
#include "client/display/DisplaySupport.h"
#include "client/display/Instruments.h"
#include "common/helpers/modClientHelpers.h"
#include "common/helpers/modMainHelpers.h"
#include "platform/agauge/IAGauge.h"
#include "tridomo/model/TridomoModel.h"

using namespace DisplaySupport;

namespace {

constexpr int32_t kRed = 0xFF, kAmber = 0x80FF, kGreen = 0xFF00, kYellow = 0xFFFF, kWhite = 0xFFFFFF, kBlack = 0;

struct Pass {
    DisplayContext& c;
    int e;  // engine index 0 .. 3
    int32_t annColour;

    const PanelState& S() const { return c.State; }
    size_t E() const { return static_cast<size_t>(e + 1); }
    float Smooth(DisplayMemory::Row& row, double toward) const
    {
        return row.Toward(static_cast<size_t>(e), toward, c.State.SmoothSlow);
    }
    // F and V of the selected needle.
    double F(const TridomoModel& d) const { return Field(c, Parameter(d.NeedleParameter()) + 34 * e); }
    double V(const TridomoModel& d) const { return static_cast<float>(F(d) * d.NeedleScalar()); }
    double Powered(double v) const { return S().BatterySwitch < 1 ? 0 : v; }
};

void Annular(TridomoModel& d, int n, double stop)
{
    d.SetAnnularID(static_cast<int16_t>(n));
    d.SetAnnularStopValue(stop);
}

// Every needle its V; the last needle's V back.
double AllNeedles(const Pass& p, TridomoModel& d, bool powered, double divisor = 1)
{
    double last = 0;
    for (int n = 0; n < d.Needles(); ++n) {
        d.SetNeedleID(static_cast<int16_t>(n));
        last = p.V(d);
        DialNeedle(d, (powered ? p.Powered(last) : last) / divisor);
    }
    return last;
}

// Band 2's start marks the limit: red beyond it, else the annunciator colour.
int32_t LimitColour(const Pass& p, TridomoModel& d, double v)
{
    d.SetAnnularID(2);
    return d.AnnularStartValue() < v ? kRed : p.annColour;
}

void ColouredBand(TridomoModel& d, int32_t colour, double stop)
{
    d.SetAnnularID(4);
    d.SetAnnularColor(colour);
    d.SetAnnularStopValue(stop);
}

void Dial(const Pass& p, const QString& kind, TridomoModel& d, DisplayMemory& m)
{
    const PanelState& s = p.S();
    if (kind == QLatin1String("ManPress")) {
        Annular(d, 4, AllNeedles(p, d, false));
    } else if (kind == QLatin1String("Oil")) {
        if (d.CodeBase() != QLatin1String("Cessna")) {
            AllNeedles(p, d, true);
        } else {
            d.SetNeedleID(0);
            DialNeedle(d, p.Powered(p.V(d)));
            d.SetNeedleID(1);
            DialNeedle(d, p.Powered(modMain::CelsiusToFahrenheit(static_cast<float>(p.V(d)))));
        }
    } else if (kind == QLatin1String("OilTemp") || kind == QLatin1String("OilPress") ||
               kind == QLatin1String("HydPress")) {
        const bool hyd = kind == QLatin1String("HydPress");
        AllNeedles(p, d, !hyd);
        d.SetNeedleID(0);
        DisplayMemory::Row& row = kind == QLatin1String("OilTemp")    ? m.OilTempDialSmooth
                                  : kind == QLatin1String("OilPress") ? m.OilPressureSmooth
                                                                      : m.HydPressDialSmooth;
        const float v = p.Smooth(row, p.F(d));
        Annular(d, 4, hyd ? d.NeedleScalar() * v : v);
    } else if (kind == QLatin1String("TorqPow")) {
        for (int n = 0; n < 2; ++n) {
            d.SetNeedleID(static_cast<int16_t>(n));
            DialNeedle(d, p.V(d));
        }
    } else if (kind == QLatin1String("Egtemp")) {
        const QString& code = d.CodeBase();
        for (int n = 0; n < d.Needles(); ++n) {
            d.SetNeedleID(static_cast<int16_t>(n));
            if (code == QLatin1String("Cessna") || code == QLatin1String("Baron")) {
                if (n == 0)
                    DialNeedle(d, p.F(d) * d.NeedleScalar() / 100);
                else if (n == 1)
                    DialNeedle(d, code == QLatin1String("Cessna")
                                      ? p.F(d) * d.NeedleScalar() / (s.FuelWeight + 0.0001)
                                      : modMain::FahrenheitToCelsius(static_cast<float>(p.F(d) * d.NeedleScalar())));
                continue;
            }
            const double v = p.F(d) * d.NeedleScalar() / 100;
            DialNeedle(d, v);
            const int32_t colour = LimitColour(p, d, v);
            ColouredBand(d, colour, p.Smooth(m.EgtDialSmooth, p.F(d)));
            if (code == QLatin1String("Boeing")) {
                d.SetCaptionID(1);
                if (s.EngMixture[p.E()] >= 1 && m.N2DialSmooth[static_cast<size_t>(p.e)] < 49) {
                    d.SetCaptionColor(0xA0FF);
                    d.SetCaption(QStringLiteral("ENG FAIL"));
                    d.SetCaptionOn(true);
                } else {
                    d.SetCaptionOn(false);
                }
            }
        }
    } else if (kind == QLatin1String("RpmIn")) {
        d.SetAnnularID(1);
        const double a1 = d.AnnularStopValue();
        d.SetNeedleID(0);
        const double v = p.F(d) * d.NeedleScalar() * a1 / 100;
        DialNeedle(d, v);
        Annular(d, 4, v);
    } else if (kind == QLatin1String("N1")) {
        d.SetNeedleID(0);
        const double v0 = p.V(d);
        DialNeedle(d, v0);
        const float smooth = p.Smooth(m.N1DialSmooth, p.F(d));
        ColouredBand(d, LimitColour(p, d, v0), smooth);
        d.SetNeedleID(1);
        const double v1 = p.V(d);
        DialNeedle(d, v1);
        d.SetCaptionID(2);
        d.SetCaption(s.EngThrottle[p.E()] < 0 ? QStringLiteral("REV")
                                              : Text(modClient::RoundToDecimals(static_cast<float>(v1), 1)));
    } else if (kind == QLatin1String("N2")) {
        d.SetNeedleID(0);
        const double v0 = p.V(d);
        DialNeedle(d, v0);
        const int32_t colour = LimitColour(p, d, v0);
        ColouredBand(d, colour, p.Smooth(m.N2DialSmooth, p.F(d)));
    } else if (kind == QLatin1String("FFlow")) {
        double divisor;
        if (d.CodeBase() == QLatin1String("Baron")) {
            divisor = s.FuelWeight;
        } else {
            d.SetCaptionID(1);
            m.FuelFlowDivisor = d.Caption() == QLatin1String("USG/Hr") ? s.FuelWeight : 1.0f;
            divisor = m.FuelFlowDivisor;
        }
        const double f = p.F(d);
        DialNeedle(d, f * d.NeedleScalar() / (divisor + 0.0001));
        const float smooth = p.Smooth(m.FuelFlowDialSmooth, f);
        Annular(d, 4, d.NeedleScalar() * smooth);
    } else if (kind == QLatin1String("CHTemp") || kind == QLatin1String("ITTemp")) {
        const double last = AllNeedles(p, d, false, 100);
        d.SetNeedleID(0);
        Annular(d, 4, kind == QLatin1String("CHTemp") ? last : last / 100);
    } else if (kind == QLatin1String("Prop") || kind == QLatin1String("Torq") || kind == QLatin1String("GasGen")) {
        d.SetAnnularID(1);
        const double a1 = d.AnnularStopValue();
        double v = p.F(d) * d.NeedleScalar() * a1;
        if (kind == QLatin1String("GasGen"))
            v /= 100;
        DialNeedle(d, v);
        Annular(d, 4, v);
    } else if (kind == QLatin1String("VibInd")) {
        const double v = p.V(d);
        DialNeedle(d, v);
        Annular(d, 4, v);
    } else {  // VoltsEng, AmpsEng
        DialNeedle(d, p.V(d));
    }
}

double CaptionNumber(IAGauge& g, int caption)
{
    g.SetCaptionID(caption);
    return CDbl(g.Caption());
}

// The "747" and "737" dial-style oil and vibration tapes.
void DialTape(const Pass& p, IAGauge& g, const QString& kind, const QString& style, double v)
{
    g.SetScaleID(2);
    const double c3 = CaptionNumber(g, 3);
    const double pos = v * 3.4 / c3 - 1.7;
    g.SetCaptionID(0);
    int32_t colour = kWhite;
    double q = pos;
    const auto radius = [&g](int tic) {
        g.SetTicID(tic);
        return g.TicOuterRadius();
    };
    bool found = false;
    const auto below = [&](int tic, int32_t c) {
        if (found)
            return;
        const double r = radius(tic);
        if (r > pos) {
            colour = c;
            q = r;
            found = true;
        }
    };
    const auto above = [&](int tic, int32_t c) {
        if (found)
            return;
        const double r = radius(tic);
        if (r < pos) {
            colour = c;
            q = r;
            found = true;
        }
    };
    const auto when = [&](bool cond, int32_t c, double at) {
        if (found || !cond)
            return;
        colour = c;
        q = at;
        found = true;
    };
    const bool is747 = style == QLatin1String("747");
    if (kind == QLatin1String("tpOilT") || (kind == QLatin1String("tpVib") && !is747)) {
        if (is747) {
            below(7, kAmber);
            above(9, kRed);
        } else {
            when(pos < -1.5, kAmber, -1.5);
            when(pos > 1.7, kRed, 1.5);
            when(pos > 1.5, kAmber, 1.5);
        }
    } else if (kind == QLatin1String("tpVib")) {
        below(7, kRed);
        above(9, kAmber);
    } else {  // tpOilQ, tpOilP
        if (is747)
            below(12, kRed);
        else
            when(pos < -1.5, kRed, -1.5);
    }
    g.SetScaleID(2);
    g.SetScalePosition(q);
    g.SetCaptionID(0);
    g.SetCaptionY(q);
    for (int tic : {5, 6}) {
        g.SetTicID(tic);
        g.SetTicColor(static_cast<OleColor>(colour));
    }
    g.SetCaptionID(0);
    if (static_cast<int32_t>(g.CaptionColor()) != p.c.Settings.GaugeBackColour) {
        g.SetCaptionColor(static_cast<OleColor>(colour));
        g.SetCaption(static_cast<double>(std::floor(v)));
    }
}

void BarTape(const Pass& p, IAGauge& g, const QString& kind, const QString& style, double v)
{
    const int32_t back = p.c.Settings.GaugeBackColour;
    const bool engineTape = kind == QLatin1String("tpEGT") || kind == QLatin1String("tpN1") ||
                            kind == QLatin1String("tpN2") || kind == QLatin1String("tpEPR");
    const int top = engineTape ? 18 : (kind == QLatin1String("tpOilT") || kind == QLatin1String("tpOilP") ? 13 : 9);
    g.SetTicID(0);
    const double b = g.TicInnerRadius();
    g.SetTicID(top);
    const double t = g.TicOuterRadius();
    const double c3 = CaptionNumber(g, 3);
    if (kind == QLatin1String("tpEGT") && v < 0)
        v = 0;
    const bool f100Epr = kind == QLatin1String("tpEPR") && style != QLatin1String("747");
    double pos;
    if (f100Epr) {
        if (c3 - 0.9 == 0)
            throw RuntimeError(ErrDivisionByZero);
        pos = (v - 0.9) * ((t - b) / (c3 - 0.9)) + b;
    } else {
        if (c3 == 0)
            throw RuntimeError(ErrDivisionByZero);
        pos = (t - b) / c3 * v + b;
    }
    g.SetTicID(2);
    g.SetTicOuterRadius(pos);
    if (kind == QLatin1String("tpVib")) {
        g.SetTicID(15);
        g.SetTicOuterRadius(pos);
    }
    const auto inner = [&g](int tic) {
        g.SetTicID(tic);
        return g.TicInnerRadius();
    };
    int32_t normal = back;
    if (engineTape) {
        if (kind == QLatin1String("tpEPR")) {
            g.SetTicID(1);
            normal = static_cast<int32_t>(g.TicColor()) == back ? kWhite : kGreen;
        } else {
            // The F100 style's figure is green in the normal range, as its
            // preset lays it out: in the display's back colour it would
            // leave the tape without a figure until a limit is passed.
            normal = style == QLatin1String("747") ? kWhite : kGreen;
        }
    }
    int32_t colour = normal;
    if (engineTape) {
        if (inner(3) < pos)
            colour = inner(4) < pos ? kRed : kAmber;
    } else if (kind == QLatin1String("tpOilT")) {
        if (inner(7) > pos)
            colour = kAmber;
        else if (inner(9) < pos)
            colour = kRed;
    } else if (kind == QLatin1String("tpOilQ")) {
        if (inner(3) > pos)
            colour = inner(4) > pos ? kRed : kAmber;
    } else if (kind == QLatin1String("tpVib")) {
        if (inner(9) < pos)
            colour = kAmber;
    } else {  // tpOilP
        g.SetTicID(7);
        if (g.TicOuterRadius() > pos)
            colour = kRed;
    }
    const OleColor bar = static_cast<OleColor>(colour == back ? kGreen : colour);
    g.SetTicID(2);
    g.SetTicColor(bar);
    if (kind == QLatin1String("tpVib")) {
        g.SetTicID(15);
        g.SetTicColor(bar);
    }
    g.SetCaptionID(0);
    g.SetCaptionColor(static_cast<OleColor>(colour));
    if (kind == QLatin1String("tpEGT"))
        g.SetCaption(static_cast<double>(std::floor(v)));
    else if (kind == QLatin1String("tpEPR"))
        g.SetCaption(modClient::RoundToDecimals(static_cast<float>(v), 2));
    else
        g.SetCaption(std::floor(v * 10) / 10);
    // The reverse legend; the 747 style keeps caption 1, which names it.
    if (kind == QLatin1String("tpEPR")) {
        const bool reverse = p.S().EngThrottle[p.E()] < 0;
        g.SetCaptionID(11);
        g.SetCaption(reverse ? (f100Epr ? QStringLiteral("R") : QStringLiteral("REV")) : QString());
    }
}

void Tape(const Pass& p, const QString& kind, IAGauge& g, DisplayMemory& m)
{
    const PanelState& s = p.S();
    struct Source {
        const char* kind;
        DisplayMemory::Row DisplayMemory::*row;
        const std::array<float, 5> PanelState::*value;
    };
    static const Source sources[] = {
        {"tpOilT", &DisplayMemory::OilTempTapeSmooth, &PanelState::EngOilTemperature},
        {"tpOilQ", &DisplayMemory::OilQuantityTapeSmooth, &PanelState::EngOilQuantity},
        {"tpVib", &DisplayMemory::VibrationTapeSmooth, &PanelState::EngVibration},
        {"tpOilP", &DisplayMemory::OilPressureSmooth, &PanelState::EngOilPressure},
        {"tpEGT", &DisplayMemory::EgtTapeSmooth, &PanelState::EngEgt},
        {"tpEPR", &DisplayMemory::EprTapeSmooth, &PanelState::EngEpr},
        {"tpN1", &DisplayMemory::N1TapeSmooth, &PanelState::EngN1},
        {"tpN2", &DisplayMemory::N2TapeSmooth, &PanelState::EngN2},
    };
    const Source* src = nullptr;
    for (const Source& x : sources)
        if (kind == QLatin1String(x.kind))
            src = &x;
    const float smooth = p.Smooth(m.*(src->row), (s.*(src->value))[p.E()]);
    if (kind == QLatin1String("tpOilT") && s.BatterySwitch != 1)
        return;
    g.SetCaptionID(1);
    const QString style = g.Caption();
    const double v = Instruments::GetTapeCaptionValue(g) * smooth;
    const bool oilOrVib = kind == QLatin1String("tpOilT") || kind == QLatin1String("tpOilQ") ||
                          kind == QLatin1String("tpVib") || kind == QLatin1String("tpOilP");
    if (oilOrVib && (style == QLatin1String("747") || style == QLatin1String("737")))
        DialTape(p, g, kind, style, v);
    else
        BarTape(p, g, kind, style, v);
}

void Readout(const Pass& p, const QString& kind, IAGauge& g)
{
    const PanelState& s = p.S();
    const size_t E = p.E();
    double value = 0;
    const auto factor = [&g] { return Instruments::GetTapeCaptionValue(g); };
    if (kind == QLatin1String("dgOQ"))
        value = s.EngOilQuantity[E];
    else if (kind == QLatin1String("dgHP"))
        value = s.EngHydraulicPressure[E];
    else if (kind == QLatin1String("dgHQ"))
        value = s.EngHydraulicQuantity[E];
    else if (kind == QLatin1String("dgEGT"))
        value = std::max(0.0f, s.EngEgt[E]);
    else if (kind == QLatin1String("dgFF")) {
        // Hundredths for a flow in thousands; a flow of 100 and more (pounds
        // or kilograms an hour, with the simulator's fraction) in whole figures.
        value = modClient::RoundToDecimals(static_cast<float>(factor() * s.EngFuelFlow[E]), 2);
        if (std::fabs(value) >= 100)
            value = modClient::RoundToInteger(static_cast<float>(value));
    } else if (kind == QLatin1String("dgOilP"))
        value = modClient::RoundToInteger(s.EngOilPressure[E]);
    else if (kind == QLatin1String("dgOilT"))
        value = modClient::RoundToInteger(s.EngOilTemperature[E]);
    else if (kind == QLatin1String("dgVib"))
        value = modClient::RoundToDecimals(static_cast<float>(factor() * s.EngVibration[E]), 1);
    else if (kind == QLatin1String("dgFU"))
        value = modClient::RoundToInteger(static_cast<float>(factor() * s.EngFuelUsed[E]));
    else if (kind == QLatin1String("dgFT"))
        value = modClient::RoundToInteger(s.FuelTemperature);
    else if (kind == QLatin1String("dgN1"))
        value = modClient::RoundToInteger(static_cast<float>(factor() * s.EngN1[E]));
    else
        value = modClient::RoundToInteger(static_cast<float>(factor() * s.EngN2[E]));
    g.SetCaptionID(0);
    g.SetCaption(static_cast<float>(value));
    g.SetCaptionColor(s.BatterySwitch < 1 ? kBlack : kWhite);
}

void Field3(IAGauge& g, int tic, int32_t colour, const QString& text)
{
    g.SetTicID(tic);
    g.SetCaptionID(tic);
    g.SetTicColor(static_cast<OleColor>(colour));
    g.SetCaption(text);
}

void EngInd(const Pass& p, IAGauge& g)
{
    const PanelState& s = p.S();
    const DisplaySettings& set = p.c.Settings;
    const size_t E = p.E();
    const int mag = s.EngMagneto[E];
    if (s.EngineType != 0) {
        if (mag == 0)
            Field3(g, 0, set.LampOff, QStringLiteral("Start Off"));
        else if (mag == 1)
            Field3(g, 0, kRed, QStringLiteral("Start On"));
        else if (mag == 2)
            Field3(g, 0, kGreen, QStringLiteral("Generator"));
    } else {
        static const char* const texts[] = {"Mag Off", "Mag Left", "Mag Right", "Mag Both", "Mag Start"};
        if (mag >= 0 && mag <= 4)
            Field3(g, 0, mag == 0 ? set.LampOff : (mag == 4 ? kRed : set.LampAmber), QLatin1String(texts[mag]));
    }
    g.SetTicID(1);
    g.SetTicColor(static_cast<OleColor>(s.EngCarbHeat[E] != 0 ? set.LampAmber : set.LampOff));
    const int selector = E <= 2 ? s.FuelSelectors[E] : 0;
    if (E > 2 || selector > 5) {
        Field3(g, 2, set.LampOff, QStringLiteral("Disabled"));
        return;
    }
    static const char* const tanks[] = {"", "Tank Off", "L-Aux", "L-Main", "R-Main", "R-Aux"};
    if (selector >= 1 && selector <= 5)
        Field3(g, 2, selector == 1 ? set.LampOff : set.LampAmber, QLatin1String(tanks[selector]));
}

void EngAnn(const Pass& p, IAGauge& g)
{
    const PanelState& s = p.S();
    const size_t E = p.E();
    const int32_t back = p.c.Settings.GaugeBackColour;
    const auto box = [&](int k, bool lit) {
        g.SetTicID(k);
        g.SetTicColor(static_cast<OleColor>(lit ? kYellow : back));
        g.SetCaptionID(k);
        g.SetCaptionColor(static_cast<OleColor>(lit ? kBlack : back));
    };
    box(0, s.EngMagneto[E] == 1);
    box(1, false);
    box(2, s.EngMagneto[E] == 1 && s.EngOilPressure[E] < 5);
}

enum class KindType { Dial, Tape, Readout, Indicator, Annunciator };

struct Kind {
    const char* name;
    KindType type;
};

const Kind kKinds[] = {
    {"ManPress", KindType::Dial},
    {"Oil", KindType::Dial},
    {"OilTemp", KindType::Dial},
    {"tpOilT", KindType::Tape},
    {"tpOilQ", KindType::Tape},
    {"tpVib", KindType::Tape},
    {"OilPress", KindType::Dial},
    {"tpOilP", KindType::Tape},
    {"HydPress", KindType::Dial},
    {"TorqPow", KindType::Dial},
    {"Egtemp", KindType::Dial},
    {"tpEGT", KindType::Tape},
    {"RpmIn", KindType::Dial},
    {"tpEPR", KindType::Tape},
    {"N1", KindType::Dial},
    {"tpN1", KindType::Tape},
    {"N2", KindType::Dial},
    {"tpN2", KindType::Tape},
    {"FFlow", KindType::Dial},
    {"EngInd", KindType::Indicator},
    {"CHTemp", KindType::Dial},
    {"ITTemp", KindType::Dial},
    {"Prop", KindType::Dial},
    {"Torq", KindType::Dial},
    {"GasGen", KindType::Dial},
    {"dgOQ", KindType::Readout},
    {"VibInd", KindType::Dial},
    {"dgHP", KindType::Readout},
    {"dgHQ", KindType::Readout},
    {"dgEGT", KindType::Readout},
    {"dgFF", KindType::Readout},
    {"dgOilP", KindType::Readout},
    {"dgOilT", KindType::Readout},
    {"dgVib", KindType::Readout},
    {"dgFU", KindType::Readout},
    {"dgFT", KindType::Readout},
    {"dgN1", KindType::Readout},
    {"dgN2", KindType::Readout},
    {"VoltsEng", KindType::Dial},
    {"AmpsEng", KindType::Dial},
    {"EngAnn", KindType::Annunciator},
};

bool KindShown(IInstrumentGauges& gauges, const QString& name, KindType type)
{
    if (type == KindType::Dial)
        return gauges.Visible(name, 0);
    IAGauge* g = gauges.Box(name, 0);
    return g && g->Visible();
}

}  // namespace

namespace Instruments {

float GetTapeCaptionValue(IAGauge& gauge)
{
    gauge.SetCaptionID(2);
    return CSng(gauge.Caption());
}

void DisplayEng(DisplayContext& c)
{
    const int engines = c.State.LiveEngineCount;
    try {
        for (int e = 0; e < engines; ++e) {
            const Pass p{c, e, c.Settings.AnnColor};
            for (const Kind& k : kKinds) {
                const QString name = QLatin1String(k.name);
                if (!KindShown(c.Gauges, name, k.type))
                    continue;
                if (k.type == KindType::Dial) {
                    TridomoModel* d = c.Gauges.Dial(name, e);
                    if (!d)
                        throw RuntimeError(ErrSubscript);
                    Dial(p, name, *d, c.Memory);
                    c.Gauges.Render(*d);
                    continue;
                }
                IAGauge* g = c.Gauges.Box(name, e);
                if (!g)
                    throw RuntimeError(ErrSubscript);
                switch (k.type) {
                    case KindType::Tape:
                        Tape(p, name, *g, c.Memory);
                        break;
                    case KindType::Readout:
                        Readout(p, name, *g);
                        break;
                    case KindType::Indicator:
                        EngInd(p, *g);
                        break;
                    case KindType::Annunciator:
                        EngAnn(p, *g);
                        break;
                    case KindType::Dial:
                        break;
                }
            }
        }
    } catch (const std::exception&) {
        if (c.Report)
            c.Report(QStringLiteral("DisplayEng Error, check amount of panel engines "));
    }
}

}  // namespace Instruments
