// The instrument procedures on gauge models without a window: what each
// instrument shows for a decoded state, and how a bad binding is contained.
#include <gtest/gtest.h>
#include <QStringList>
#include <cmath>
#include <map>
#include <memory>
#include "client/display/IInstrumentGauges.h"
#include "client/display/Instruments.h"
#include "common/classic/NumberText.h"
#include "platform/agauge/FakeAGauge.h"
#include "tridomo/model/TridomoModel.h"

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

class Label : public IValueLabel {
public:
    explicit Label(QString tag, QString tip = {}) : tag_(std::move(tag)), tip_(std::move(tip)) {}
    bool Visible() const override { return true; }
    QString Tag() const override { return tag_; }
    QString ToolTipText() const override { return tip_; }
    void SetCaption(const QString& text) override { caption = text; }
    void SetBackColor(int32_t c) override { back = c; }
    QString caption = "untouched";
    int32_t back = -1;

private:
    QString tag_, tip_;
};

// The panel's gauges as models: dials counted as they are drawn.
class Gauges : public IInstrumentGauges {
public:
    TridomoModel& AddDial(const QString& name, int index = 0, int needles = 3)
    {
        auto d = std::make_unique<TridomoModel>();
        d->SetScales(3);
        d->SetNeedles(static_cast<int16_t>(needles));
        d->SetCaptions(12);
        d->Settics(20);
        d->SetIcons(10);
        d->SetAnnulars(5);
        d->SetBugs(1);
        for (int n = 0; n < needles; ++n) {
            d->SetNeedleID(static_cast<int16_t>(n));
            d->SetNeedleStopValue(-1e9);
            d->SetNeedleScalar(1);
            d->SetNeedleParameter("0");
        }
        d->SetNeedleID(0);
        d->SetEnabled(true);
        TridomoModel& ref = *d;
        dials[{name, index}] = std::move(d);
        return ref;
    }
    FakeAGauge& AddBox(const QString& name, int index = 0)
    {
        auto g = std::make_unique<FakeAGauge>(name, index);
        g->SetVisible(true);
        g->SetTop(100);
        FakeAGauge& ref = *g;
        boxes[{name, index}] = std::move(g);
        return ref;
    }

    TridomoModel* Dial(const QString& name, int index) override
    {
        const auto it = dials.find({name, index});
        return it == dials.end() ? nullptr : it->second.get();
    }
    bool Visible(const QString& name, int index) const override
    {
        return dials.count({name, index}) && !hidden.contains(name);
    }
    void Render(TridomoModel& d) override { ++renders[&d]; }
    IAGauge* Box(const QString& name, int index) override
    {
        const auto it = boxes.find({name, index});
        return it == boxes.end() ? nullptr : it->second.get();
    }
    int Count(const QString& name) const override
    {
        if (name == "CustomVal")
            return static_cast<int>(custom.size());
        int count = 0;
        for (const auto& [key, dial] : dials)
            if (key.first == name)
                count = std::max(count, key.second + 1);
        return count;
    }
    IValueLabel* Label(const QString& name, int index) override
    {
        if (name == "CustomVal" && index < static_cast<int>(custom.size()))
            return &custom[static_cast<size_t>(index)];
        return nullptr;
    }

    std::map<std::pair<QString, int>, std::unique_ptr<TridomoModel>> dials;
    std::map<std::pair<QString, int>, std::unique_ptr<FakeAGauge>> boxes;
    std::map<const TridomoModel*, int> renders;
    QStringList hidden;
    std::vector<::Label> custom;
};

double NeedleOf(TridomoModel& d, int n)
{
    d.SetNeedleID(static_cast<int16_t>(n));
    return d.NeedleValue() * kDegrees;
}

QString CaptionOf(TridomoModel& d, int c)
{
    d.SetCaptionID(static_cast<int16_t>(c));
    return d.Caption();
}

QString CaptionOf(IAGauge& g, int c)
{
    g.SetCaptionID(c);
    return g.Caption();
}

OleColor TicColourOf(IAGauge& g, int t)
{
    g.SetTicID(t);
    return g.TicColor();
}

OleColor CaptionColourOf(IAGauge& g, int c)
{
    g.SetCaptionID(c);
    return g.CaptionColor();
}

class Instruments_ : public ::testing::Test {
protected:
    DisplayContext Context()
    {
        return DisplayContext{state, fields, gauges, memory, settings, [this](const QString& t) {
                                  reports << t;
                                  return true;
                              }};
    }
    void SetField(int p, const QString& text) { fields[static_cast<size_t>(p)] = text; }

    PanelState state;
    RecordFieldArray fields = RecordFieldArray(kRecordFieldCount, QStringLiteral("0"));
    Gauges gauges;
    DisplayMemory memory;
    DisplaySettings settings;
    QStringList reports;
};

TEST_F(Instruments_, AirspeedTakesTheFieldUnscaledAndEachDialIsDrawnOnce)
{
    TridomoModel& asi = gauges.AddDial("Asi", 0, 1);
    asi.SetNeedleScalar(2);
    asi.SetNeedleParameter("16");
    SetField(16, "250");
    state.CurrentTAS = 260;
    state.Mach = 0.789f;
    auto c = Context();
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(asi, 0), 250, 1e-3);
    EXPECT_EQ(CaptionOf(asi, 2), "520");
    EXPECT_EQ(CaptionOf(asi, 4), "0.78");
    EXPECT_EQ(gauges.renders[&asi], 1);
    // Frozen by its indicator: neither set nor drawn.
    state.Indicators[2] = "1";
    SetField(16, "300");
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(asi, 0), 250, 1e-3);
    EXPECT_EQ(gauges.renders[&asi], 1);
}

TEST_F(Instruments_, AltimeterFamilies)
{
    TridomoModel& alti = gauges.AddDial("Alti", 0, 5);
    alti.SetNeedleID(3);
    alti.SetNeedleOn(true);
    state.AltitudeSetInHg = 29.92f;
    state.AltitudeSet = 1013;
    auto c = Context();
    // General family: the digital caption from 10,000 ft on.
    state.CurrentAlt = 9999;
    Instruments::DisplayAcf(c);
    EXPECT_EQ(CaptionOf(alti, 1), "29.92") << "the setting window";
    alti.SetCaptionID(0);
    EXPECT_FALSE(alti.CaptionOn());
    alti.SetIconID(0);
    EXPECT_TRUE(alti.IconOn());
    state.CurrentAlt = 12345;
    Instruments::DisplayAcf(c);
    EXPECT_EQ(CaptionOf(alti, 0), "12345");
    EXPECT_TRUE(alti.CaptionOn());
    alti.SetIconID(0);
    EXPECT_FALSE(alti.IconOn());
    EXPECT_NEAR(NeedleOf(alti, 1), 12.345, 1e-3);
    EXPECT_NEAR(NeedleOf(alti, 3), 29.92, 1e-3);
    // Below zero the 100-ft needle runs on from 10 without smoothing.
    state.CurrentAlt = -50;
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(alti, 2), 9.5, 1e-3);
    EXPECT_FALSE(alti.NeedleSmoothing());
    // Collins: a drum on tics 5 to 9.
    alti.SetCodeBase("Collins");
    state.CurrentAlt = 12345;
    Instruments::DisplayAcf(c);
    alti.SetTicID(5);
    EXPECT_NEAR(alti.TicValue(), -5, 1e-3);
    alti.SetTicID(9);
    EXPECT_NEAR(alti.TicValue(), -1, 1e-3);
}

TEST_F(Instruments_, ClockKeepsTheSharedHourAndReadsTwelveAtHalfPastTwelve)
{
    TridomoModel& clock = gauges.AddDial("Clock1", 0, 3);
    auto c = Context();
    struct Case {
        float hours;
        int minutes;
        double hand;
        const char* caption;
    };
    for (const Case& x : {Case{13.5f, 30, 1.5, "01"}, Case{12.0f, 0, 12, "12"}, Case{12.5f, 30, 0.5, "12"},
                          Case{9.25f, 15, 9.25, "09"}}) {
        state.LocalTimeHours = x.hours;
        state.LocalTimeMinutes = static_cast<int16_t>(x.minutes);
        Instruments::DisplayAcf(c);
        EXPECT_NEAR(NeedleOf(clock, 1), x.hand, 1e-4) << x.hours;
        EXPECT_EQ(CaptionOf(clock, 1), x.caption) << x.hours;
        EXPECT_EQ(CaptionOf(clock, 2), QString::number(x.minutes).rightJustified(2, '0'));
        EXPECT_FLOAT_EQ(state.LocalTimeHours, x.hours);
    }
}

// The minute hand moves on with the seconds, as a clock's does: at 10:35:57
// it stands by the 36 minute mark, not at 35 for a whole minute.
TEST_F(Instruments_, ClockMinuteHandMovesOnWithTheSeconds)
{
    TridomoModel& clock = gauges.AddDial("Clock1", 0, 3);
    auto c = Context();
    struct Case {
        int minutes, seconds;
        double hand;  // the face's 0 to 12
    };
    for (const Case& x : {Case{35, 0, 7}, Case{35, 57, 7.19}, Case{59, 30, 11.9}, Case{0, 30, 0.1}}) {
        state.LocalTimeHours = 10 + x.minutes / 60.0f;
        state.LocalTimeMinutes = static_cast<int16_t>(x.minutes);
        state.LocalTimeSeconds = static_cast<int16_t>(x.seconds);
        Instruments::DisplayAcf(c);
        EXPECT_NEAR(NeedleOf(clock, 0), x.hand, 1e-4) << x.minutes << ":" << x.seconds;
        EXPECT_NEAR(NeedleOf(clock, 2), x.seconds * 0.2, 1e-4) << x.minutes << ":" << x.seconds;
        EXPECT_EQ(CaptionOf(clock, 2), QString::number(x.minutes).rightJustified(2, '0'));
    }
}

TEST_F(Instruments_, TurnCoordinatorFollowsTheTurnRateBothWaysAndBackToLevel)
{
    TridomoModel& turn = gauges.AddDial("Turnc", 0, 2);
    auto c = Context();
    struct Case {
        float rate;  // 512 a standard-rate turn, right positive
        double needle;
    };
    // Back to level after a turn too: a level flight's rate comes as 0.
    for (const Case& x :
         {Case{512, 18}, Case{0, 0}, Case{-512, -18}, Case{0, 0}, Case{-256, -9}, Case{3000, 36}, Case{-3000, -36}}) {
        state.TurnRate = x.rate;
        Instruments::DisplayAcf(c);
        EXPECT_NEAR(NeedleOf(turn, 0), x.needle, 1e-3) << x.rate;
    }
}

TEST_F(Instruments_, MainTanksShowLowAndImbalance)
{
    TridomoModel* tanks[3];
    for (int y = 0; y < 3; ++y) {
        tanks[y] = &gauges.AddDial("SFuel", y, 1);
        tanks[y]->SetCodeBase("Boeing");
        tanks[y]->SetScaleID(0);
        tanks[y]->SetScaleMaxValue(10);
        tanks[y]->SetNeedleParameter(QString::number(40 + y));
    }
    auto c = Context();
    const auto show = [&](double left, double right) {
        SetField(40, SingleText(static_cast<float>(left * 10)));
        SetField(41, SingleText(static_cast<float>(right * 10)));
        Instruments::DisplayAcf(c);
    };
    const auto legend = [](TridomoModel& d) {
        d.SetCaptionID(1);
        return d.CaptionOn() ? d.Caption() : QString();
    };
    state.OnGround = 0;
    show(1.9, 5);
    EXPECT_EQ(legend(*tanks[0]), "LOW");
    show(2.2, 5);  // between 2.0 and 2.5 a LOW stays
    EXPECT_EQ(legend(*tanks[0]), "LOW");
    show(4, 5);  // a difference of exactly 1 is normal
    EXPECT_EQ(legend(*tanks[0]), "");
    show(4, 5.01);
    EXPECT_EQ(legend(*tanks[0]), "IMBAL");
    EXPECT_EQ(legend(*tanks[1]), "");
    show(2.2, 5);  // stays normal from 2.0 to 2.5 when it was
    state.OnGround = 1;
    show(2.5, 9);
    EXPECT_EQ(legend(*tanks[0]), "");
    for (TridomoModel* t : tanks)
        EXPECT_EQ(gauges.renders[t], 6);
}

TEST_F(Instruments_, ControlIndicatorRows)
{
    TridomoModel& d = gauges.AddDial("CntInd", 0, 1);
    d.SetCaptions(18);
    d.SetCaptionID(3);
    d.SetCaption("SPOILERS");
    d.SetCaptionID(5);
    d.SetCaption("MAGNETO 1");
    settings.SimulatorVersion = 2;
    settings.MaxFlapAngle = 40;
    auto c = Context();
    struct Case {
        int spoilers;
        const char* text;
    };
    CaptionOf(d, 4);
    d.SetCaption("before");
    for (const Case& x :
         {Case{2000, "before"}, Case{0, "IN"}, Case{3108, "ARM"}, Case{4800, "ARM"}, Case{4801, "EXT"}}) {
        state.Spoilers = static_cast<int16_t>(x.spoilers);
        Instruments::DisplayAcf(c);
        EXPECT_EQ(CaptionOf(d, 4), x.text) << x.spoilers;
    }
    state.FlapsLeft = 16383;
    state.Magnetos = 3;
    state.Gear = 16383;
    state.TankSelector = 4;
    Instruments::DisplayAcf(c);
    EXPECT_EQ(CaptionOf(d, 2), "40");
    EXPECT_EQ(CaptionOf(d, 6), "BOTH");
    EXPECT_EQ(CaptionOf(d, 0), "GEAR DN");
    EXPECT_EQ(CaptionOf(d, 12), "L-AUX");
    EXPECT_EQ(memory.FlapAngle, 40);
}

TEST_F(Instruments_, ABadCustomBindingIsToldOnceAndTheRestGoesOn)
{
    state.LiveEngineCount = 2;
    state.SmoothSlow = 0.1f;
    TridomoModel& good = gauges.AddDial("Custom", 0, 2);
    good.SetNeedleID(0);
    good.SetNeedleParameter("44");
    good.SetNeedleID(1);
    good.SetNeedleParameter("45");
    TridomoModel& bad = gauges.AddDial("Custom", 2, 1);
    bad.SetNeedleParameter("600");
    TridomoModel& asi = gauges.AddDial("Asi", 0, 1);
    asi.SetNeedleParameter("16");
    SetField(44, "10");
    SetField(79, "100");
    SetField(16, "150");
    auto c = Context();
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(good, 0), 10, 1e-4);  // the first pass shows the value as it is
    SetField(44, "20");
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(good, 0), 11, 1e-4);   // then a tenth of the way a pass
    EXPECT_NEAR(NeedleOf(good, 1), 100, 1e-3);  // position 45 moved to 79 by the second engine
    EXPECT_EQ(gauges.renders[&bad], 2);         // drawn as it stands, once a pass
    EXPECT_NEAR(NeedleOf(asi, 0), 150, 1e-3);
    EXPECT_EQ(reports, QStringList{"Kordex data Error: Custom3: Subscript out of range"});
}

TEST_F(Instruments_, CustomLabelsFollowTheirFieldAndLampLabelsTheirColours)
{
    state.LiveEngineCount = 2;
    gauges.custom = {::Label("16"),   ::Label("79"),  ::Label("44"),
                     ::Label("Nav1"), ::Label("512"), ::Label("208", "255 65280"),
                     ::Label("-5"),   ::Label("17")};
    SetField(16, "251.347");
    SetField(113, "118.5");
    SetField(44, "6.7");
    SetField(242, "1");
    auto c = Context();
    Instruments::Displaylabel(c);
    EXPECT_EQ(gauges.custom[0].caption, "251.35");
    EXPECT_EQ(gauges.custom[1].caption, "118.5");
    EXPECT_EQ(gauges.custom[2].caption, "6.7");
    EXPECT_EQ(gauges.custom[3].caption, "untouched");
    EXPECT_EQ(gauges.custom[4].caption, "untouched");
    EXPECT_EQ(gauges.custom[5].caption, "");
    EXPECT_EQ(gauges.custom[5].back, 255);
    // A label bound before the record is told once; the labels after it go on.
    EXPECT_EQ(gauges.custom[6].caption, "untouched");
    EXPECT_EQ(gauges.custom[7].caption, "0");
    SetField(242, "0");
    Instruments::Displaylabel(c);
    EXPECT_EQ(gauges.custom[5].back, 65280);
    EXPECT_EQ(reports, QStringList{"Kordex data Error: CustomVal7: Subscript out of range"});
}

TEST_F(Instruments_, FlapIndicatorStepsBetweenDetents)
{
    TridomoModel& flaps = gauges.AddDial("FlapInd", 0, 1);
    flaps.SetScaleID(0);
    flaps.SetScaleMaxValue(40);
    settings.SimulatorVersion = 2;
    settings.MaxFlapAngle = 30;
    // Detents 0, 10, 20, 30 at equal steps of the scale.
    settings.FlapDetents[0].FlapAngle = 4;
    for (int i = 1; i <= 4; ++i)
        settings.FlapDetents[static_cast<size_t>(i)].FlapAngle = static_cast<int16_t>((i - 1) * 10);
    auto c = Context();
    state.FlapsLeft = 8192;  // 15 degrees, half-way from the second detent to the third
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(flaps, 0), 40.0 / 3 + 5 * RoundHalfEven(40.0 / 3) / 10, 1e-4);
    // One detent (its table 0 over 0): the needle stays and nothing is told.
    settings.FlapDetents[0].FlapAngle = 1;
    state.FlapsLeft = 16383;
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(flaps, 0), 40.0 / 3 + 5 * RoundHalfEven(40.0 / 3) / 10, 1e-4);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(Instruments_, EngineTapesByStyle)
{
    state.LiveEngineCount = 1;
    state.SmoothSlow = 1;  // the tape shows the value at once
    settings.GaugeBackColour = 0x101010;
    FakeAGauge& oil = gauges.AddBox("tpOilT");
    oil.SetCaptionID(1);
    oil.SetCaption("737");
    oil.SetCaptionID(2);
    oil.SetCaption("1");
    oil.SetCaptionID(3);
    oil.SetCaption("100");
    state.BatterySwitch = 1;
    auto c = Context();
    struct Case {
        double p;  // pointer position the value maps to
        OleColor colour;
        double at;
    };
    for (const Case& x : {Case{1.5, 0xFFFFFF, 1.5}, Case{1.6, 0x80FF, 1.5}, Case{1.7, 0x80FF, 1.5},
                          Case{1.71, 0xFF, 1.5}, Case{-1.4999, 0xFFFFFF, -1.4999}, Case{-1.6, 0x80FF, -1.5}}) {
        state.EngOilTemperature[1] = static_cast<float>((x.p + 1.7) / 3.4 * 100);
        Instruments::DisplayEng(c);
        EXPECT_EQ(TicColourOf(oil, 5), x.colour) << x.p;
        oil.SetScaleID(2);
        EXPECT_NEAR(oil.ScalePosition(), x.at, 1e-4) << x.p;
    }
    // With the battery off the tape keeps its picture.
    state.BatterySwitch = 0;
    state.EngOilTemperature[1] = 50;
    Instruments::DisplayEng(c);
    EXPECT_EQ(TicColourOf(oil, 5), 0x80FFu);

    // A bar tape: the readout in the limit colour, "R" in reverse on F100 EPR.
    FakeAGauge& epr = gauges.AddBox("tpEPR");
    epr.SetTicID(0);
    epr.SetTicInnerRadius(-4);
    epr.SetTicID(18);
    epr.SetTicOuterRadius(4);
    for (int tic : {3, 4}) {
        epr.SetTicID(tic);
        epr.SetTicInnerRadius(tic == 3 ? 2 : 3);
    }
    epr.SetCaptionID(1);
    epr.SetCaption("F100");
    epr.SetCaptionID(2);
    epr.SetCaption("1");
    epr.SetCaptionID(3);
    epr.SetCaption("2.5");
    state.EngEpr[1] = 1.7f;
    state.EngThrottle[1] = -10;
    Instruments::DisplayEng(c);
    epr.SetTicID(2);
    EXPECT_NEAR(epr.TicOuterRadius(), 0, 1e-4);
    EXPECT_EQ(CaptionOf(epr, 0), "1.7");
    EXPECT_EQ(CaptionOf(epr, 11), "R");
    state.EngEpr[1] = 2.4f;
    state.EngThrottle[1] = 0;
    Instruments::DisplayEng(c);
    EXPECT_EQ(CaptionColourOf(epr, 0), 0xFFu);
    EXPECT_EQ(CaptionOf(epr, 11), "");
    // The 747 style says "REV" beside its name, which stays.
    epr.SetCaptionID(1);
    epr.SetCaption("747");
    state.EngThrottle[1] = -10;
    Instruments::DisplayEng(c);
    EXPECT_EQ(CaptionOf(epr, 11), "REV");
    EXPECT_EQ(CaptionOf(epr, 1), "747");
}

TEST_F(Instruments_, EngineIndicatorAndAnnunciator)
{
    state.LiveEngineCount = 4;
    settings.GaugeBackColour = 0x202020;
    for (int e = 0; e < 4; ++e) {
        gauges.AddBox("EngInd", e);
        gauges.AddBox("EngAnn", e);
    }
    state.EngineType = 0;
    state.EngMagneto = {0, 3, 4, 0, 1};
    state.EngOilPressure = {0, 50, 50, 50, 2};
    state.FuelSelectors = {0, 0, 3};
    auto c = Context();
    Instruments::DisplayEng(c);
    IAGauge& e1 = *gauges.Box("EngInd", 0);
    EXPECT_EQ(CaptionOf(e1, 0), "Mag Both");
    EXPECT_EQ(TicColourOf(e1, 0), static_cast<OleColor>(settings.LampAmber));
    EXPECT_EQ(CaptionOf(*gauges.Box("EngInd", 1), 0), "Mag Start");
    EXPECT_EQ(CaptionOf(*gauges.Box("EngInd", 1), 2), "L-Main");
    EXPECT_EQ(CaptionOf(*gauges.Box("EngInd", 2), 2), "Disabled");
    // Selector 0 leaves the field as it was.
    EXPECT_EQ(CaptionOf(e1, 2), "Tank Sel");
    state.EngineType = 1;
    state.EngMagneto[1] = 3;
    Instruments::DisplayEng(c);
    EXPECT_EQ(CaptionOf(e1, 0), "Mag Both");
    IAGauge& a4 = *gauges.Box("EngAnn", 3);
    EXPECT_EQ(TicColourOf(a4, 0), 0xFFFFu);
    EXPECT_EQ(TicColourOf(a4, 2), 0xFFFFu);
    EXPECT_EQ(CaptionColourOf(a4, 2), 0u);
    EXPECT_EQ(TicColourOf(*gauges.Box("EngAnn", 0), 0), 0x202020u);
    EXPECT_TRUE(reports.isEmpty());
    // More engines than the panel has copies of a shown kind.
    gauges.boxes.erase({"EngAnn", 3});
    Instruments::DisplayEng(c);
    EXPECT_EQ(reports, QStringList{"DisplayEng Error, check amount of panel engines "});
}

TEST_F(Instruments_, EgtDialIsDrawnOncePerPass)
{
    state.LiveEngineCount = 1;
    TridomoModel& egt = gauges.AddDial("Egtemp", 0, 2);
    egt.SetCodeBase("Boeing");
    state.EngMixture[1] = 1;
    auto c = Context();
    Instruments::DisplayEng(c);
    EXPECT_EQ(gauges.renders[&egt], 1);
    egt.SetCaptionID(1);
    EXPECT_EQ(egt.Caption(), "ENG FAIL");
    EXPECT_TRUE(egt.CaptionOn());
}

// A needle below or above its dial's arc rests at the scale's end, never
// wrapping round the face: the airspeed on the ground, a cold EGT, a dive
// past the vertical speed's last figure. A full-turn dial keeps turning.
TEST_F(Instruments_, ANeedleBeyondItsScaleRestsAtItsStop)
{
    state.LiveEngineCount = 1;
    state.BatterySwitch = 1;
    TridomoModel& asi = gauges.AddDial("Asi", 0, 1);
    asi.SetNeedleParameter("16");
    TridomoModel& egt = gauges.AddDial("Egtemp", 0, 1);
    egt.SetNeedleParameter("51");
    TridomoModel& verti = gauges.AddDial("Verti", 0, 1);
    const auto scale = [](TridomoModel& d, double min, double max, double start, double stop) {
        d.SetScaleID(0);
        d.SetScaleMinValue(min);
        d.SetScaleMaxValue(max);
        d.SetScaleStartAngle(start);
        d.SetScaleStopAngle(stop);
    };
    scale(asi, 40, 200, 0.35, 5.93);
    scale(egt, 3, 10, -2.356, 2.356);
    scale(verti, -2, 2, 1.7, -1.7);
    const struct {
        double asiField, asiShown, egtField, egtShown;
        float vs;
        double vsShown;
    } cases[] = {
        {0, 40, 16, 3, 0, 0},          // parked, engine cold
        {25, 40, 300, 3, -2.5, -2},    // take-off roll, starting
        {120, 120, 700, 7, 1.2, 1.2},  // on the scale
        {230, 200, 1200, 10, 3, 2},    // beyond the top
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.asiField);
        SetField(16, QString::number(k.asiField));
        SetField(51, QString::number(k.egtField));
        state.CurrentVS = k.vs;
        auto c = Context();
        Instruments::DisplayAcf(c);
        Instruments::DisplayEng(c);
        EXPECT_NEAR(NeedleOf(asi, 0), k.asiShown, 1e-3);
        EXPECT_NEAR(NeedleOf(egt, 0), k.egtShown, 1e-3);
        EXPECT_NEAR(NeedleOf(verti, 0), k.vsShown, 1e-3);
    }
    // A full turn wraps as its dial reads: 0 to 10 round the face.
    scale(asi, 0, 10, 0, 6.2831853);
    SetField(16, "12");
    auto c = Context();
    Instruments::DisplayAcf(c);
    EXPECT_NEAR(NeedleOf(asi, 0), 12, 1e-3);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(Instruments_, ControlLightsCodes)
{
    FakeAGauge& bar = gauges.AddBox("Cntls");
    const char* codes[18] = {"1", "4", "5", "10", "30", "39", "12", "", "35", "60"};
    for (int i = 0; i < 18; ++i)
        settings.CntlsBoxTable[static_cast<size_t>(i)] = {"", codes[i] ? codes[i] : "", QString::number(i)};
    settings.LampStyle = 1;
    settings.SimulatorVersion = 2;
    settings.MaxFlapAngle = 30;
    state.GearNose = 16383;
    state.FlapsLeft = 8192;
    state.TankSelector = 7;
    state.Spoilers = 2000;
    state.Gear = 0;
    state.FlapIndex = 14330;
    state.EngFuelPressure[1] = 2;
    state.FuelSelectors[1] = 9;
    bar.SetCaptionID(2);
    bar.SetCaption("kept");
    bar.SetTicID(7);
    bar.SetTicColor(0x123456);
    auto c = Context();
    Instruments::DisplayCntls(c);
    const OleColor off = static_cast<OleColor>(settings.LampOff);
    const OleColor expected[] = {
        0x00FF00, static_cast<OleColor>(settings.LampAmber), 0x00FF00, off, 0x00FF00, 0x0000FF, off, 0x123456, off,
        off};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(TicColourOf(bar, i), expected[i]) << "box " << i;
    EXPECT_EQ(CaptionOf(bar, 1), "Flaps 15");
    EXPECT_EQ(CaptionOf(bar, 2), "kept");
    EXPECT_EQ(CaptionOf(bar, 8), "Disabled");
    EXPECT_EQ(CaptionColourOf(bar, 0), 0u);
    // The other style colours the captions and leaves the lamps off.
    settings.LampStyle = 0;
    Instruments::DisplayCntls(c);
    EXPECT_EQ(CaptionColourOf(bar, 0), 0x00FF00u);
    EXPECT_EQ(TicColourOf(bar, 0), off);
    EXPECT_EQ(CaptionColourOf(bar, 3), 0u);
}

TEST_F(Instruments_, RadiosDmeAndMarkers)
{
    FakeAGauge& dme = gauges.AddBox("NavCom", 6);
    FakeAGauge& markers = gauges.AddBox("NavCom", 7);
    state.DmeStatus = 1;
    state.NavReceivers[1].DmeDistance = 30;
    state.Dme1Speed = 180.0001f;
    state.CurrentTAS = 200;
    state.NavReceivers[1].OuterMarker = 1;
    state.BatterySwitch = 1;
    auto c = Context();
    Instruments::DisplayRadio(c);
    dme.SetNeedleID(2);
    EXPECT_EQ(dme.NeedleValue(), 10);
    dme.SetTicID(2);
    EXPECT_DOUBLE_EQ(dme.TicInnerRadius(), 0.76);
    EXPECT_EQ(TicColourOf(markers, 1), 0xFF0000u);
    EXPECT_EQ(TicColourOf(markers, 0), 0x808080u);
    // No speed from the station: no time to go.
    state.DmeStatus = 2;
    state.NavReceivers[2].DmeDistance = 12;
    state.Dme2Speed = 0.0001f;
    state.BatterySwitch = 0;
    Instruments::DisplayRadio(c);
    dme.SetNeedleID(2);
    EXPECT_EQ(dme.NeedleValue(), 0);
    dme.SetTicID(2);
    EXPECT_DOUBLE_EQ(dme.TicOuterRadius(), 1.53);
    EXPECT_EQ(TicColourOf(markers, 1), 0u);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(Instruments_, AnnunciatorTextsGearAndFlaps)
{
    FakeAGauge& gen = gauges.AddBox("GenAnn");
    FakeAGauge& gear = gauges.AddBox("GearInd");
    FakeAGauge& flaps = gauges.AddBox("FlapLin");
    FakeAGauge& mode = gauges.AddBox("ModeInd");
    settings.GaugeBackColour = 0x303030;
    settings.SimulatorVersion = 2;
    settings.MaxFlapAngle = 30;
    auto c = Context();
    struct Case {
        int spoilers, autobrake;
        const char* spl;
        const char* brake;
        OleColor brakeColour;
    };
    gen.SetCaptionID(7);
    gen.SetCaption("AUTOBRAKES  2");
    for (const Case& x :
         {Case{4000, 3, "SPL RET", "AUTOBRAKES  2", 0xFFFFFF}, Case{4001, 6, "SPL ARM", "AUTOBRAKES  2", 0xFFFFFF},
          Case{4800, 0, "SPL ARM", "AUTOBRAKES  RTO", 0xFFFFFF},
          Case{4801, 1, "SPL EXT", "AUTOBRAKES  RTO", 0x303030}}) {
        state.Spoilers = static_cast<int16_t>(x.spoilers);
        state.Autobrake = static_cast<int16_t>(x.autobrake);
        Instruments::DisplayMiscv(c);
        EXPECT_EQ(CaptionOf(gen, 5), x.spl);
        EXPECT_EQ(CaptionOf(gen, 7), x.brake);
        EXPECT_EQ(CaptionColourOf(gen, 7), x.brakeColour);
    }
    EXPECT_EQ(CaptionOf(mode, 0), "CON");
    // Gear: up hides it above the panel, down shows it again.
    state.GearNose = 0;
    Instruments::DisplayMiscv(c);
    EXPECT_EQ(gear.Top(), -100);
    state.GearNose = 8000;
    Instruments::DisplayMiscv(c);
    EXPECT_EQ(gear.Top(), 100);
    EXPECT_EQ(TicColourOf(gear, 1), 0x0000FFu);
    state.GearNose = 16383;
    Instruments::DisplayMiscv(c);
    EXPECT_EQ(CaptionOf(gear, 0), "DOWN");
    // Flaps before the first increment is known: no division by zero.
    state.FlapsLeft = 8192;
    state.FlapIndex = 8192;
    settings.FlapStep = 0;
    Instruments::DisplayMiscv(c);
    EXPECT_TRUE(reports.isEmpty());
    flaps.SetTicID(2);
    EXPECT_NEAR(flaps.TicOuterRadius(), 2.2 - 15 * 4.2 / 30, 1e-6);
}

TEST_F(Instruments_, AutopilotLampsAndWindows)
{
    FakeAGauge& ap = gauges.AddBox("AutoP");
    FakeAGauge& ga = gauges.AddBox("ApGa");
    state.Ap.ApHoldLocalizer = 1;
    state.Ap.ApHoldGlideslope = 1;
    state.Ap.ApHoldNav1 = 1;
    state.Ap.ApHoldBackcourse = 1;
    state.ApHeading = 359.5f;
    state.ApMach = 0.789f;
    state.NavReceivers[1].Obs = 123;
    auto c = Context();
    Instruments::DisplayAP(c);
    EXPECT_EQ(CaptionOf(ap, 6), "APR");
    EXPECT_EQ(TicColourOf(ap, 6), 0x00FF00u);
    EXPECT_EQ(TicColourOf(ap, 0), 0x606060u);
    EXPECT_EQ(CaptionOf(ap, 16), "360");
    EXPECT_EQ(CaptionOf(ap, 20), "0.78");
    EXPECT_EQ(CaptionOf(ap, 15), "123");
    EXPECT_EQ(CaptionOf(ga, 9), "BC");
    EXPECT_EQ(TicColourOf(ga, 2), 0x80C0FFu);
    EXPECT_EQ(TicColourOf(ga, 4), 0x80C0FFu);
    state.Ap.ApHoldGlideslope = 0;
    Instruments::DisplayAP(c);
    EXPECT_EQ(CaptionOf(ap, 6), "LOC");
}

// The autopilot panel's CMD, A/T and CWS lamps say what their legends say:
// the autopilot master on alone (the server's start, its PFD reading "FD")
// lights none of them; a CMD channel lights CMD, the armed autothrottle A/T,
// a CWS channel CWS.
TEST_F(Instruments_, AutopilotPanelsCmdAtAndCwsLampsFollowTheirChannels)
{
    FakeAGauge& ap = gauges.AddBox("AutoP");
    auto c = Context();
    const auto lit = [&](int lamp) { return TicColourOf(ap, lamp) == 0x00FF00u; };
    state.Ap.ApMaster = 1;
    Instruments::DisplayAP(c);
    EXPECT_FALSE(lit(0));
    EXPECT_FALSE(lit(8));
    EXPECT_FALSE(lit(9));
    const struct {
        int16_t AutopilotFlags::*flag;
        int lamp;
    } cases[] = {{&AutopilotFlags::ApCmdLeft, 0},
                 {&AutopilotFlags::ApCmdRight, 0},
                 {&AutopilotFlags::ApAutoThrottle, 8},
                 {&AutopilotFlags::ApCwsLeft, 9},
                 {&AutopilotFlags::ApCwsRight, 9}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lamp);
        state.Ap.*k.flag = 1;
        Instruments::DisplayAP(c);
        EXPECT_TRUE(lit(k.lamp));
        state.Ap.*k.flag = 0;
        Instruments::DisplayAP(c);
        EXPECT_FALSE(lit(k.lamp));
    }
}

// The GA autopilot box's "AP" says a channel flies the aircraft: the master
// alone (on from the server's start, on the ground with the engine stopped)
// leaves it dark; a CMD or CWS channel with the master lights it.
TEST_F(Instruments_, TheGaBoxsApLampShowsAnEngagedChannelNotTheMasterAlone)
{
    FakeAGauge& ga = gauges.AddBox("ApGa");
    auto c = Context();
    const auto lit = [&] { return TicColourOf(ga, 0) == 0x80C0FFu; };
    state.Ap.ApMaster = 1;
    Instruments::DisplayAP(c);
    EXPECT_FALSE(lit()) << "the master alone";
    for (int16_t AutopilotFlags::*flag : {&AutopilotFlags::ApCmdLeft, &AutopilotFlags::ApCmdRight,
                                          &AutopilotFlags::ApCwsLeft, &AutopilotFlags::ApCwsRight}) {
        state.Ap.*flag = 1;
        Instruments::DisplayAP(c);
        EXPECT_TRUE(lit());
        state.Ap.ApMaster = 0;
        Instruments::DisplayAP(c);
        EXPECT_FALSE(lit()) << "a channel without the master";
        state.Ap.ApMaster = 1;
        state.Ap.*flag = 0;
        Instruments::DisplayAP(c);
        EXPECT_FALSE(lit());
    }
}

}  // namespace
