// The glass displays and the navigation instruments on gauge models without
// a window: what each element shows for a decoded state, the PFD's phase
// markers, and how a failure stays with its instrument.
#include <gtest/gtest.h>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <map>
#include <memory>
#include "client/display/GlassDisplays.h"
#include "client/display/IInstrumentGauges.h"
#include "common/navdb/NavRecordset.h"
#include "tridomo/model/TridomoModel.h"

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

struct Counts {
    int annulars = 2, bugs = 17, captions = 34, icons = 5, needles = 15, tics = 46;
};

class Gauges : public IInstrumentGauges {
public:
    TridomoModel& AddDial(const QString& name, Counts n = {})
    {
        auto d = std::make_unique<TridomoModel>();
        d->SetScales(3);
        d->SetNeedles(static_cast<int16_t>(n.needles));
        d->SetCaptions(static_cast<int16_t>(n.captions));
        d->Settics(static_cast<int16_t>(n.tics));
        d->SetIcons(static_cast<int16_t>(n.icons));
        d->SetAnnulars(static_cast<int16_t>(n.annulars));
        d->SetBugs(static_cast<int16_t>(n.bugs));
        for (int k = 0; k < n.needles; ++k) {
            d->SetNeedleID(static_cast<int16_t>(k));
            d->SetNeedleStopValue(-1e9);
            d->SetNeedleScalar(1);
        }
        if (n.tics > 23) {
            d->SetTicID(23);
            d->SetTicLabelRepeat(1);
            d->SetTicLabels(20);
        }
        d->SetEnabled(true);
        TridomoModel& ref = *d;
        dials[name] = std::move(d);
        return ref;
    }
    TridomoModel* Dial(const QString& name, int) override
    {
        const auto it = dials.find(name);
        return it == dials.end() ? nullptr : it->second.get();
    }
    bool Visible(const QString& name, int) const override { return dials.count(name) && !hidden.contains(name); }
    void Render(TridomoModel& d) override { ++renders[&d]; }
    IAGauge* Box(const QString&, int) override { return nullptr; }
    int Count(const QString&) const override { return 0; }
    IValueLabel* Label(const QString&, int) override { return nullptr; }

    std::map<QString, std::unique_ptr<TridomoModel>> dials;
    std::map<const TridomoModel*, int> renders;
    QStringList hidden;
};

QString CaptionOf(TridomoModel& d, int n)
{
    d.SetCaptionID(static_cast<int16_t>(n));
    return d.Caption();
}
double BugOf(TridomoModel& d, int n)
{
    d.SetBugID(static_cast<int16_t>(n));
    return d.BugValue();
}
bool BugOnOf(TridomoModel& d, int n)
{
    d.SetBugID(static_cast<int16_t>(n));
    return d.BugOn();
}
double TicOf(TridomoModel& d, int n)
{
    d.SetTicID(static_cast<int16_t>(n));
    return d.TicValue();
}
bool TicOnOf(TridomoModel& d, int n)
{
    d.SetTicID(static_cast<int16_t>(n));
    return d.TicON();
}
double NeedleOf(TridomoModel& d, int n)
{
    d.SetNeedleID(static_cast<int16_t>(n));
    return d.NeedleValue() * kDegrees;
}
bool NeedleOnOf(TridomoModel& d, int n)
{
    d.SetNeedleID(static_cast<int16_t>(n));
    return d.NeedleOn();
}
bool IconOnOf(TridomoModel& d, int n)
{
    d.SetIconID(static_cast<int16_t>(n));
    return d.IconOn();
}
double IconValueOf(TridomoModel& d, int n)
{
    d.SetIconID(static_cast<int16_t>(n));
    return d.IconValue() * kDegrees;
}

class Planner : public IPfdPlanner {
public:
    bool ReadPerformanceData(NavRecordset& out, int16_t& count) override
    {
        ++reads;
        out = NavRecordset::FromRows(columns, rows);
        count = static_cast<int16_t>(rows.size());
        return !rows.isEmpty();
    }
    int16_t VelocityStall() const override { return 110; }
    void SetN1(float climb, float takeoff) override { n1 = {climb, takeoff}; }
    float DestinationRunwayElevation() const override { return 500; }

    void Row(QVector<QVariant> values) { rows = {std::move(values)}; }
    QStringList columns{"Velocity1", "Velocity2", "VelocityR", "VelocityRef", "vft0",    "vft1",     "vft2",
                        "vft5",      "vft10",     "vft15",     "VGD",         "ClimbN1", "TakeoffN1"};
    QVector<QVector<QVariant>> rows;
    std::pair<float, float> n1{-1, -1};
    int reads = 0;
};

class Glass : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    GlassContext& Context()
    {
        base = std::make_unique<DisplayContext>(
            DisplayContext{state, fields, gauges, memory, settings, [this](const QString& t) {
                               reports << t;
                               return true;
                           }});
        glassContext = std::make_unique<GlassContext>(GlassContext{*base, state, glass, in});
        return *glassContext;
    }
    TridomoModel& Pfd()
    {
        TridomoModel& d = gauges.AddDial("PFD");
        d.SetControlInitialised(true);
        return d;
    }
    TridomoModel& Nd(const QString& dispType, const QString& mode)
    {
        TridomoModel& d = gauges.AddDial("ND", Counts{0, 10, 34, 0, 7, 3});
        d.SetDispType(dispType);
        d.SetMode(mode);
        return d;
    }

    PanelState state;
    RecordFieldArray fields = RecordFieldArray(kRecordFieldCount, QStringLiteral("0"));
    Gauges gauges;
    DisplayMemory memory;
    DisplaySettings settings;
    GlassMemory glass;
    GlassInputs in;
    QStringList reports;
    std::unique_ptr<DisplayContext> base;
    std::unique_ptr<GlassContext> glassContext;
};

// ---- PFD ---------------------------------------------------------------------

TEST_F(Glass, SpeedBugShowsOnlyWithin55KnotsOfTheAirspeed)
{
    TridomoModel& d = Pfd();
    struct Case {
        int speed;
        float ias;
        bool shown;
    };
    for (const Case& c : {Case{155, 100, false}, Case{154, 100, true}, Case{45, 100, false}, Case{46, 100, true},
                          Case{0, 0, true}, Case{999, 150, false}}) {
        d.SetBugID(4);
        d.SetBugValue(-1);
        EXPECT_EQ(Instruments::SetSpeedBug(d, c.speed, c.ias), c.shown) << c.speed << " at " << c.ias;
        EXPECT_EQ(d.BugValue(), c.shown ? c.speed : -1) << c.speed;
    }
}

TEST_F(Glass, TakeoffMarkersFollowTheAirspeedAndTheAltitude)
{
    TridomoModel& d = Pfd();
    in.Phase = 0;
    // No performance data yet: V1 and the green dot stand at 0 kt.
    Instruments::DisplayPFD(Context());
    EXPECT_TRUE(BugOnOf(d, 4));
    EXPECT_TRUE(BugOnOf(d, 7));
    state.CurrentIAS = 60;
    Instruments::DisplayPFD(Context());
    EXPECT_FALSE(BugOnOf(d, 4));

    glass.Speeds.V1 = 140;
    glass.Speeds.VR = 145;
    glass.Speeds.Vgd = 210;
    glass.Speeds.Flap0 = 200;
    in.Phase = 2;
    state.CurrentIAS = 120;
    // VR is written only above 80 kt of the smoothed airspeed.
    state.IasSmooth = 80;
    d.SetBugID(5);
    d.SetBugValue(-1);
    Instruments::DisplayPFD(Context());
    EXPECT_NEAR(BugOf(d, 5), -1, 1e-4);
    EXPECT_NEAR(BugOf(d, 4), 140, 1e-4);
    state.IasSmooth = 81;
    Instruments::DisplayPFD(Context());
    EXPECT_NEAR(BugOf(d, 5), 145, 1e-4);
    // From 20000 ft the green dot hides and the flaps-up marker stays as it was.
    state.CurrentIAS = 180;
    Instruments::DisplayPFD(Context());
    EXPECT_TRUE(BugOnOf(d, 7));
    EXPECT_TRUE(BugOnOf(d, 8));
    state.AltSmooth = 20000;
    state.CurrentIAS = 300;
    Instruments::DisplayPFD(Context());
    EXPECT_FALSE(BugOnOf(d, 7));
    EXPECT_TRUE(BugOnOf(d, 8));
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(Glass, FlapMarkersByDetentAngleAndABadTableStopsNothing)
{
    TridomoModel& d = Pfd();
    in.Phase = 2;
    state.CurrentIAS = 150;
    glass.Speeds = PfdSpeedSet{0, 0, 0, 0, 0, 140, 145, 150, 155, 160, 0, 0};
    settings.FlapDetents[1] = {0, 0, 1000};
    const int angles[] = {1, 2, 3, 5, 10, 15, 25};
    for (int k = 0; k < 7; ++k)
        settings.FlapDetents[static_cast<size_t>(k + 2)].FlapAngle = static_cast<int16_t>(angles[k]);
    struct Case {
        int angle;
        std::vector<int> on;
    };
    const std::vector<Case> cases = {{1, {9}},
                                     {2, {9, 15}},
                                     {3, {}},
                                     {5, {9, 15, 10}},
                                     {10, {9, 15, 10, 16}},
                                     {15, {9, 15, 10, 16, 11}},
                                     {25, {9, 15, 10, 16, 11}}};
    for (size_t k = 0; k < cases.size(); ++k) {
        for (int n : {9, 10, 11, 15, 16}) {
            d.SetBugID(static_cast<int16_t>(n));
            d.SetBugOn(false);
        }
        in.FlapIndex = static_cast<int>(1000 * (k + 2));
        Instruments::DisplayPFD(Context());
        for (int n : {9, 10, 11, 15, 16}) {
            const bool expected = std::find(cases[k].on.begin(), cases[k].on.end(), n) != cases[k].on.end();
            EXPECT_EQ(BugOnOf(d, n), expected) << "angle " << cases[k].angle << " bug " << n;
        }
    }
    // A table without a lever position for detent 1, or a lever beyond the
    // last detent: no flap marker, and the rest of the display is drawn.
    const int before = gauges.renders[&d];
    settings.FlapDetents[1].LeverPosition = 0;
    Instruments::DisplayPFD(Context());
    settings.FlapDetents[1].LeverPosition = 1;
    in.FlapIndex = 16383;
    Instruments::DisplayPFD(Context());
    EXPECT_EQ(gauges.renders[&d], before + 2);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(Glass, MinimumsVerticalSpeedAndPinnedSelections)
{
    TridomoModel& d = Pfd();
    in.Phase = 4;
    state.Minimums = 700;
    state.AltSmooth = 1000;
    state.CurrentGAlt = 400;
    Instruments::DisplayPFD(Context());
    EXPECT_TRUE(BugOnOf(d, 12));
    EXPECT_NEAR(BugOf(d, 12), -300, 1e-4);
    in.MinsOnRadio = 1;
    Instruments::DisplayPFD(Context());
    EXPECT_TRUE(BugOnOf(d, 12));
    EXPECT_NEAR(BugOf(d, 12), 300, 1e-4);
    state.CurrentGAlt = 300;
    Instruments::DisplayPFD(Context());
    EXPECT_FALSE(BugOnOf(d, 12));

    struct Vs {
        float fpm;
        double needle;
    };
    for (const Vs& v : {Vs{0, 0}, Vs{100, 1.8}, Vs{-100, -1.8}, Vs{2000, 7}, Vs{-2000, -7}}) {
        state.CurrentVS = v.fpm;
        Instruments::DisplayPFD(Context());
        EXPECT_NEAR(NeedleOf(d, 2), v.needle, 1e-4) << v.fpm;
    }
    // The figures from 400 ft a minute, above the scale in a climb and
    // below it in a descent (the file's place).
    d.SetCaptionID(8);
    d.SetCaptionY(-18.8);
    const struct {
        float fpm;
        const char* text;
        double y;
    } figures[] = {{0, "", -18.8},       {399, "", 18.8},       {-399, "", -18.8},      {400, "400", 18.8},
                   {1550, "1500", 18.8}, {-400, "-400", -18.8}, {-1550, "-1600", -18.8}};
    for (const auto& f : figures) {
        state.CurrentVS = f.fpm;
        Instruments::DisplayPFD(Context());
        EXPECT_EQ(CaptionOf(d, 8), f.text) << f.fpm;
        d.SetCaptionID(8);
        EXPECT_NEAR(d.CaptionY(), f.y, 1e-9) << f.fpm;
    }

    struct Pin {
        float selected, ias;
        double bug;
    };
    for (const Pin& p :
         {Pin{250, 200, 250}, Pin{260, 200, 260}, Pin{261, 200, 260}, Pin{100, 200, 140}, Pin{141, 200, 141}}) {
        state.ApAirspeed = p.selected;
        state.IasSmooth = p.ias;
        Instruments::DisplayPFD(Context());
        EXPECT_NEAR(BugOf(d, 0), p.bug, 1e-4) << p.selected;
    }
    struct AltPin {
        float selected;
        double bug;
    };
    state.AltSmooth = 10000;
    for (const AltPin& p : {AltPin{10449, 449}, AltPin{10450, 450}, AltPin{11000, 450}, AltPin{9000, -450}}) {
        state.ApAltitude = p.selected;
        Instruments::DisplayPFD(Context());
        EXPECT_NEAR(BugOf(d, 1), p.bug, 1e-4) << p.selected;
    }
    EXPECT_EQ(CaptionOf(d, 1), "9");
    EXPECT_EQ(CaptionOf(d, 2), "000");
}

TEST_F(Glass, AltitudeTapeRadioHeightAndLabelBands)
{
    TridomoModel& d = Pfd();
    state.CurrentGAlt = 150;
    state.AltSmooth = 2999;
    Instruments::DisplayPFD(Context());
    EXPECT_EQ(CaptionOf(d, 15), "RADIO");
    EXPECT_EQ(CaptionOf(d, 16), "0150");
    state.AltSmooth = 3000;
    Instruments::DisplayPFD(Context());
    EXPECT_EQ(CaptionOf(d, 15), "");
    EXPECT_EQ(CaptionOf(d, 16), "");
    // Band 1 (3000 to 4999 ft): the labels run 02 to 05.
    d.SetTicID(23);
    EXPECT_EQ(d.LabelValue(Variant::FromInteger(0)), "02");
    EXPECT_EQ(d.LabelValue(Variant::FromInteger(19)), "05");
    EXPECT_EQ(glass.AltLabelBand, 1);
    // 1000 ft switches the tape to tics 21 and 23; the thousands need more.
    state.AltSmooth = 1000;
    Instruments::DisplayPFD(Context());
    EXPECT_TRUE(TicOnOf(d, 21));
    EXPECT_TRUE(TicOnOf(d, 23));
    EXPECT_FALSE(TicOnOf(d, 20));
    EXPECT_EQ(CaptionOf(d, 4), "0");
    state.AltSmooth = 999;
    Instruments::DisplayPFD(Context());
    EXPECT_TRUE(TicOnOf(d, 20));
    EXPECT_TRUE(TicOnOf(d, 22));
    EXPECT_FALSE(TicOnOf(d, 21));
    EXPECT_NEAR(TicOf(d, 34), -9, 1e-9);
}

// The barber pole from 65 kt, where the simulator gives a maximum speed.
TEST_F(Glass, TheBarberPoleShowsFrom65KnotsWhereTheMaximumIsKnown)
{
    TridomoModel& d = Pfd();
    const struct {
        float ias, maximum;
        bool shown;
    } cases[] = {{65, 340, true}, {64.9f, 340, false}, {250, 0, false}, {84, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ias);
        state.IasSmooth = c.ias;
        state.BarberPole = c.maximum;
        Instruments::DisplayPFD(Context());
        EXPECT_EQ(TicOnOf(d, 43), c.shown) << c.maximum;
    }
}

TEST_F(Glass, ReadoutsAnnunciationAndMarkerBeacon)
{
    TridomoModel& d = Pfd();
    state.Mach = 0.4f;
    state.CurrentGS = 230;
    state.RollEngagedMode = "HDG_SEL";
    state.AutopilotMode = "CMD_A";
    state.IasSmooth = 9;
    state.HeadingSmooth = 4.4f;
    state.NavReceivers[1].Obs = 75;
    Instruments::DisplayPFD(Context());
    EXPECT_EQ(CaptionOf(d, 5), "GS 230");
    EXPECT_EQ(CaptionOf(d, 10), "HDG SEL");
    EXPECT_EQ(CaptionOf(d, 14), "CMD_A");
    EXPECT_EQ(CaptionOf(d, 3), "");  // under 10 kt the units alone
    EXPECT_EQ(CaptionOf(d, 17), "CRS 075");
    EXPECT_EQ(CaptionOf(d, 18), "HDG 004");
    state.Mach = 0.78f;
    state.IasSmooth = 254;
    Instruments::DisplayPFD(Context());
    EXPECT_EQ(CaptionOf(d, 5), "0.78");
    EXPECT_EQ(CaptionOf(d, 3), "25");
    state.IasSmooth = 84.4f;  // no leading zero
    Instruments::DisplayPFD(Context());
    EXPECT_EQ(CaptionOf(d, 3), "8");

    // Without a NAV 1 signal the ILS needles hide and the marker stays.
    d.SetIconID(1);
    d.SetIconOn(true);
    state.NavReceivers[1].OuterMarker = 0;
    Instruments::DisplayPFD(Context());
    EXPECT_TRUE(IconOnOf(d, 1));
    EXPECT_FALSE(NeedleOnOf(d, 11));
    EXPECT_FALSE(NeedleOnOf(d, 13));
    NavReceiver& nav1 = state.NavReceivers[1];
    nav1.ToFrom = 1;
    Instruments::DisplayPFD(Context());
    EXPECT_FALSE(IconOnOf(d, 1));
    EXPECT_TRUE(NeedleOnOf(d, 13));
    struct Marker {
        int16_t outer, middle, inner;
        const char* image;
    };
    for (const Marker& m : {Marker{1, 0, 0, "\\OM.png"}, Marker{0, 1, 0, "\\mM.png"}, Marker{0, 0, 1, "\\iM.png"}}) {
        nav1.OuterMarker = m.outer;
        nav1.MiddleMarker = m.middle;
        nav1.InnerMarker = m.inner;
        Instruments::DisplayPFD(Context());
        EXPECT_TRUE(IconOnOf(d, 1));
        EXPECT_TRUE(d.IconImage().endsWith(QLatin1String(m.image))) << m.image;
    }
}

TEST_F(Glass, AFailureOfThePfdIsToldUnderItsName)
{
    gauges.AddDial("PFD", Counts{2, 3, 5, 1, 3, 5});
    Instruments::DisplayPFD(Context());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("DisplayPFD Error: ")) << reports[0].toStdString();
    EXPECT_TRUE(gauges.renders.empty());
}

TEST_F(Glass, PhaseMarkersLoadOnAPhaseChangeAndRetryWithoutVSpeeds)
{
    TridomoModel& d = Pfd();
    Planner planner;
    in.Phase = 2;
    // No V1 yet: every speed but the stall hides, and the phase is tried again.
    planner.Row({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90.5, 95.5});
    Instruments::SetPfdForFlightPhase(Context(), &d, planner, true);
    EXPECT_EQ(glass.Speeds.V1, 999);
    EXPECT_EQ(glass.Speeds.Stall, 0);
    EXPECT_EQ(glass.PfdPhase, -1);
    EXPECT_EQ(planner.n1.first, -1);  // the master keeps its own N1

    planner.Row({140, 150, 145, 130, 210, 190, 180, 170, 160, 150, 220, 90.5, 95.5});
    state.CurrentIAS = 90;
    Instruments::SetPfdForFlightPhase(Context(), &d, planner, false);
    EXPECT_EQ(glass.PfdPhase, 2);
    EXPECT_EQ(glass.Speeds.V1, 140);
    EXPECT_EQ(glass.Speeds.Vref, 130);
    EXPECT_EQ(glass.Speeds.Stall, 110);
    EXPECT_TRUE(BugOnOf(d, 4));
    EXPECT_TRUE(BugOnOf(d, 5));
    EXPECT_FALSE(BugOnOf(d, 9));
    EXPECT_FALSE(IconOnOf(d, 3));
    EXPECT_FLOAT_EQ(planner.n1.first, 90.5f);
    EXPECT_FLOAT_EQ(planner.n1.second, 95.5f);

    // The approach: the speed markers without a source stay hidden.
    in.Phase = 7;
    Instruments::SetPfdForFlightPhase(Context(), &d, planner, true);
    EXPECT_TRUE(BugOnOf(d, 7));
    EXPECT_TRUE(BugOnOf(d, 13));
    for (int n : {6, 8, 10, 11, 12, 15, 16})
        EXPECT_FALSE(BugOnOf(d, n)) << n;
    EXPECT_TRUE(TicOnOf(d, 44));
    state.CurrentIAS = 140;
    state.AltSmooth = 800;
    in.RunwayElevation = 500;
    Instruments::DisplayPFD(Context());
    EXPECT_NEAR(BugOf(d, 7), 150, 1e-4);
    EXPECT_NEAR(BugOf(d, 13), -300, 1e-4);
    EXPECT_NEAR(BugOf(d, 14), 200, 1e-4);
    for (int n : {6, 8, 10, 11})
        EXPECT_FALSE(BugOnOf(d, n)) << n;

    // A speed column without a number: told once, speeds and phase kept;
    // the closing markers still go off and another cockpit still takes the
    // master's N1.
    in.Phase = 8;
    planner.Row({"fast", 150, 145, 130, 210, 190, 180, 170, 160, 150, 220, 91.5, 96.5});
    d.SetBugID(9);
    d.SetBugOn(true);
    Instruments::SetPfdForFlightPhase(Context(), &d, planner, false);
    Instruments::SetPfdForFlightPhase(Context(), &d, planner, true);
    EXPECT_EQ(reports, QStringList{"SetPfdForFlightPhase: PerfData Velocity1 is not a speed"});
    EXPECT_EQ(glass.PfdPhase, 7);
    EXPECT_EQ(glass.Speeds.V1, 140);
    EXPECT_FALSE(BugOnOf(d, 9));
    EXPECT_FLOAT_EQ(planner.n1.first, 91.5f);
    EXPECT_FLOAT_EQ(planner.n1.second, 96.5f);
}

// ---- ND ----------------------------------------------------------------------

TEST_F(Glass, NdCaptionsRangeAndPlanDisplay)
{
    TridomoModel& nd = Nd("1", "PLAN");
    state.NdRange = 5;
    state.CurrentGS = 87;
    state.CurrentTAS = 250;
    state.WindDirection = 45;
    state.WindSpeed = 7;
    state.HeadingSmooth = 123.4f;
    in.NdAirportLabel = "APRT";
    glass.DriftAngle = 3;
    Instruments::DisplayND(Context(), nd);
    EXPECT_EQ(CaptionOf(nd, 28), "2.5");
    EXPECT_EQ(CaptionOf(nd, 29), "2.5");
    EXPECT_EQ(CaptionOf(nd, 32), "5");
    EXPECT_EQ(CaptionOf(nd, 1), "087");
    EXPECT_EQ(CaptionOf(nd, 3), "250");
    EXPECT_EQ(CaptionOf(nd, 4), QString("045") + QChar(0xB0) + "/07");
    EXPECT_EQ(CaptionOf(nd, 26), "123");
    EXPECT_EQ(CaptionOf(nd, 10), "APRT");
    // The plan display keeps the drift and leaves the rose alone.
    EXPECT_EQ(glass.DriftAngle, 3);
    EXPECT_NEAR(TicOf(nd, 0), 0, 1e-4);
    EXPECT_EQ(gauges.renders[&nd], 1);
}

// A rose mode's range labels follow the range, the outer as the inner
// (PAGE UP from 5 to 10), and the heading reads in three figures.
TEST_F(Glass, NdRangeLabelsFollowTheRangeAndTheHeadingReadsThreeFigures)
{
    TridomoModel& nd = Nd("4", "VOR");
    const struct {
        int range;
        float heading;
        const char *inner, *outer, *shown;
    } cases[] = {{5, 15, "2.5", "5", "015"},
                 {10, 105.4f, "5", "10", "105"},
                 {40, 359.7f, "20", "40", "360"},
                 {80, 0.2f, "40", "80", "360"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        state.NdRange = c.range;
        state.HeadingSmooth = c.heading;
        Instruments::DisplayND(Context(), nd);
        EXPECT_EQ(CaptionOf(nd, 28), c.inner);
        EXPECT_EQ(CaptionOf(nd, 29), c.inner);
        EXPECT_EQ(CaptionOf(nd, 32), c.outer);
        EXPECT_EQ(CaptionOf(nd, 33), c.outer);
        EXPECT_EQ(CaptionOf(nd, 26), c.shown);
    }
}

// A record that carries no range (0) labels no ring, in any display: a "0"
// beside the rose reads as a map of no extent.
TEST_F(Glass, NdRangeLabelsStayEmptyWithoutARange)
{
    for (const auto& [dispType, mode] : {std::pair{"EXP", "MAP"}, std::pair{"CENT", "VOR"}, std::pair{"1", "PLAN"}}) {
        SCOPED_TRACE(mode);
        TridomoModel& nd = Nd(QLatin1String(dispType), QLatin1String(mode));
        state.NdRange = 10;
        Instruments::DisplayND(Context(), nd);
        ASSERT_EQ(CaptionOf(nd, 32), "10");
        state.NdRange = 0;
        Instruments::DisplayND(Context(), nd);
        for (int n : {28, 29, 32, 33})
            EXPECT_EQ(CaptionOf(nd, n), "") << "caption " << n;
    }
}

TEST_F(Glass, DriftIsTrackMinusHeadingFromTheTrueAirspeed)
{
    struct Case {
        float wind, speed, heading, tas;
        double drift;
    };
    const double d = -std::asin(0.1) * 57.295777918682;
    for (const Case& c : {Case{90, 20, 0, 200, d}, Case{270, 20, 0, 200, -d}, Case{179, 20, 89, 200, d},
                          Case{181, 20, 91, 200, d}, Case{180, 20, 90, 200, d}, Case{0, 20, 0, 200, 0},
                          Case{90, 400, 0, 200, 0}, Case{250, 20, 0, 5, 0}, Case{90, 20, 0, 0, 0}}) {
        EXPECT_NEAR(Instruments::DriftAngle(c.wind, c.speed, c.heading, c.tas), c.drift, 1e-4)
            << c.wind << "/" << c.heading << " at " << c.tas;
    }
}

// Standing, taxiing or slow the track line lies along the heading: the
// drift is no wind direction (a line pointing at the wind) nor a wind
// triangle the wheels do not fly.
TEST_F(Glass, TheTrackLineLiesAlongTheHeadingOnTheGroundAndWhenSlow)
{
    TridomoModel& nd = Nd("EXP", "MAP");
    state.HeadingSmooth = 280;
    state.WindDirection = 250;
    state.WindSpeed = 15;
    const struct {
        int onGround, tas;
        double drift;
    } cases[] = {{1, 0, 0}, {1, 5, 0}, {1, 30, 0}, {1, 160, 0}, {0, 5, 0}, {0, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "on the ground " << c.onGround << ", " << c.tas << " kt");
        state.OnGround = static_cast<int16_t>(c.onGround);
        state.CurrentTAS = static_cast<int16_t>(c.tas);
        Instruments::DisplayND(Context(), nd);
        EXPECT_NEAR(glass.DriftAngle, c.drift, 1e-4);
        EXPECT_NEAR(NeedleOf(nd, 2), c.drift, 1e-4);
    }
    // Airborne the wind sets the track off the heading.
    state.OnGround = 0;
    state.CurrentTAS = 160;
    Instruments::DisplayND(Context(), nd);
    EXPECT_NEAR(glass.DriftAngle, std::asin(std::sin(-30 * 0.0174532930056254) * 15 / 160) * -57.295777918682, 1e-3);
}

TEST_F(Glass, EtaAddsTheFlightTimeToTheRecordsClock)
{
    struct Case {
        float dx;
        int gs, tas;
        float gmt;
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{60, 0, 250, 14.3f, 0, "000.0"}, Case{60, 120, 0, 14.3f, 0, "000.0"},
                          Case{60, 120, 250, 14.3f, 0, "1500.0"}, Case{60, 120, 250, 23.45f, 0, "0015.0"},
                          Case{0, 120, 250, 9.05f, 30, "0905.5"}, Case{1, 60, 250, 9.59f, 59, "1000.9"}}) {
        EXPECT_EQ(Instruments::EtaText(c.dx, c.gs, c.tas, c.gmt, c.seconds), c.text) << c.gmt << " + " << c.dx;
    }
}

TEST_F(Glass, NdPointersPerModeAndSelector)
{
    NavReceiver& nav1 = state.NavReceivers[1];
    NavReceiver& nav2 = state.NavReceivers[2];
    nav1.Obs = 90;
    nav1.ToFrom = 2;
    nav1.DmeDistance = 12.34f;
    nav2.Radial = 30;
    nav2.ToFrom = 1;
    nav2.DmeDistance = 150;
    state.Nav1Ident = "ABC  ";
    state.AdfIdent = "XY ";
    state.Code205 = "QQ ";
    state.HeadingSmooth = 10;
    state.AdfBearing = 20;

    TridomoModel& exp = Nd("EXP", "VOR");
    Instruments::DisplayND(Context(), exp);
    EXPECT_EQ(CaptionOf(exp, 30), "FROM");
    EXPECT_EQ(CaptionOf(exp, 19), "12.3 ");
    EXPECT_EQ(CaptionOf(exp, 24), "150");
    EXPECT_EQ(CaptionOf(exp, 6), "CRS");
    EXPECT_EQ(CaptionOf(exp, 7), "090");
    // Expanded displays draw no bearing pointers.
    EXPECT_FALSE(BugOnOf(exp, 0));
    // A receiver with no DME (a distance of 0) shows dashes, not "over the
    // station".
    nav1.DmeDistance = 0;
    Instruments::DisplayND(Context(), exp);
    EXPECT_EQ(CaptionOf(exp, 19), "---");
    EXPECT_EQ(CaptionOf(exp, 9), "---");
    nav1.DmeDistance = 12.34f;

    TridomoModel& cent = Nd("CENT", "VOR");
    Instruments::DisplayND(Context(), cent);
    EXPECT_NEAR(BugOf(cent, 8), 270, 1e-4);
    EXPECT_NEAR(BugOf(cent, 0), 210, 1e-4);
    EXPECT_NEAR(BugOf(cent, 1), 30, 1e-4);
    EXPECT_NEAR(BugOf(cent, 2), 30, 1e-4);
    EXPECT_NEAR(BugOf(cent, 3), 210, 1e-4);
    EXPECT_TRUE(BugOnOf(cent, 4));
    for (int n : {0, 1, 2, 3})
        EXPECT_TRUE(BugOnOf(cent, n)) << n;
    // No station: no bearing pointer (the ADF's ident is blank then).
    nav2.ToFrom = 0;
    nav1.ToFrom = 0;
    state.AdfIdent = "   ";
    Instruments::DisplayND(Context(), cent);
    for (int n : {0, 1, 2, 3})
        EXPECT_FALSE(BugOnOf(cent, n)) << n;
    for (int n : {4, 5, 6, 7, 8})
        EXPECT_FALSE(BugOnOf(cent, n)) << n;

    // The second pointer on ADF overwrites the first one's VOR block.
    state.VorAdfSelector2 = 2;
    Instruments::DisplayND(Context(), cent);
    EXPECT_EQ(CaptionOf(cent, 21), "ADF 2");
    const QStringList block{"QQ ", "", "Z", "", "NM"};
    for (int n = 5; n <= 9; ++n)
        EXPECT_EQ(CaptionOf(cent, n), block[n - 5]) << n;
    state.VorAdfSelector1 = 1;
    state.VorAdfSelector2 = 1;
    Instruments::DisplayND(Context(), cent);
    EXPECT_EQ(CaptionOf(cent, 16), "");
    EXPECT_EQ(CaptionOf(cent, 21), "");

    // The map display names the active waypoint and the time to reach it.
    TridomoModel& map = Nd("EXP", "MAP");
    state.VorAdfSelector1 = 0;
    in.HasActiveLeg = true;
    in.ActiveLegIdent = "WPT01";
    in.DxToActiveWaypoint = 150;
    Instruments::DisplayND(Context(), map);
    EXPECT_EQ(CaptionOf(map, 5), "WPT01");
    EXPECT_EQ(CaptionOf(map, 6), "000.0");
    EXPECT_EQ(CaptionOf(map, 8), "150");
    EXPECT_EQ(CaptionOf(map, 9), "NM");
}

TEST_F(Glass, AMapFailureIsToldOnceAndTheNdIsStillDrawn)
{
    TridomoModel& nd = Nd("EXP", "MAP");
    nd.SetHasNavMap(true);
    int calls = 0;
    in.UpdateNdMap = [&calls](TridomoModel&) {
        ++calls;
        throw std::runtime_error("no map");
    };
    Instruments::DisplayND(Context(), nd);
    Instruments::DisplayND(Context(), nd);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(reports, QStringList{"Kordex data Error: UpdateNdMap: no map"});
    EXPECT_EQ(gauges.renders[&nd], 2);
}

// The map's part runs in every mode, with a map or without: a cockpit that
// is not the FMS master takes the master's plan there too.
TEST_F(Glass, TheMapPartRunsInEveryModeWithAMapOrWithout)
{
    const struct {
        const char* dispType;
        const char* mode;
        bool map;
    } cases[] = {{"EXP", "VOR", false}, {"EXP", "APP", false}, {"CENT", "VOR", false}, {"CENT", "APP", false},
                 {"EXP", "MAP", true},  {"CENT", "MAP", true}, {"CENT", "PLAN", true}};
    for (const auto& c : cases) {
        TridomoModel& nd = Nd(c.dispType, c.mode);
        nd.SetHasNavMap(c.map);
        QList<TridomoModel*> seen;
        in.UpdateNdMap = [&seen](TridomoModel& d) { seen << &d; };
        Instruments::DisplayND(Context(), nd);
        EXPECT_EQ(seen, QList<TridomoModel*>{&nd}) << c.dispType << " " << c.mode;
    }
}

// ---- Navigation instruments --------------------------------------------------

TEST_F(Glass, HsiFollowsTheChosenReceiver)
{
    TridomoModel& hsi = gauges.AddDial("HSInd");
    NavReceiver& nav1 = state.NavReceivers[1];
    NavReceiver& nav2 = state.NavReceivers[2];
    nav1.Radial = 100;
    nav1.GsActive = 1;
    nav1.GsNeedle = 59;
    nav2.Obs = 360;
    nav2.ToFrom = 2;
    nav2.DmeDistance = 30;
    state.HsiVor = 1;
    state.Dme2Speed = 0.0001f;
    state.CurrentTAS = 200;
    state.AdfBearing = -90;
    state.HeadingSmooth = 10;
    in.HsiTimeToGo = 1;
    Instruments::DisplayNav(Context());
    EXPECT_EQ(CaptionOf(hsi, 6), "VOR2");
    hsi.SetCaptionID(6);
    EXPECT_EQ(hsi.CaptionColor(), 0x0080FF);
    EXPECT_NEAR(BugOf(hsi, 4), 360, 1e-4);  // 360 stays 360
    EXPECT_FALSE(IconOnOf(hsi, 1));
    EXPECT_TRUE(IconOnOf(hsi, 2));
    EXPECT_NEAR(IconValueOf(hsi, 3), 0, 1e-4);
    EXPECT_NEAR(BugOf(hsi, 0), 280, 1e-4);  // NAV 1's radial for the bearing pointer
    EXPECT_NEAR(BugOf(hsi, 2), 280, 1e-4);  // ADF -90 on a card at 10
    EXPECT_NEAR(NeedleOf(hsi, 0), -64, 1e-3);
    EXPECT_EQ(CaptionOf(hsi, 0), "DME2");
    // No closing speed: no time to go rather than a huge number.
    EXPECT_EQ(CaptionOf(hsi, 3), "0");
    state.Dme2Speed = 180.0001f;
    Instruments::DisplayNav(Context());
    EXPECT_EQ(CaptionOf(hsi, 3), "10");
    in.HsiTimeToGo = 0;
    Instruments::DisplayNav(Context());
    EXPECT_EQ(CaptionOf(hsi, 2), "TAS");
    EXPECT_EQ(CaptionOf(hsi, 3), "180.0001");
    // Signal lost: the OFF flag drops in, TO and FROM stay.
    nav2.ToFrom = 0;
    Instruments::DisplayNav(Context());
    EXPECT_NEAR(IconValueOf(hsi, 3), 310, 1e-3);
    EXPECT_TRUE(IconOnOf(hsi, 2));
    EXPECT_EQ(gauges.renders[&hsi], 4);
}

TEST_F(Glass, AdfRmiGyroAndCompass)
{
    TridomoModel& adf = gauges.AddDial("AdfInd");
    TridomoModel& gyro = gauges.AddDial("DirInd");
    TridomoModel& compass = gauges.AddDial("WetComp");
    state.AdfBearing = -90;
    state.AdfCard = 30;
    state.HeadingSmooth = 100;
    state.GyroChart = 5;
    state.ApHeading = 120;
    state.LocalTimeMinutes = 42;
    Instruments::DisplayNav(Context());
    EXPECT_NEAR(BugOf(adf, 0), 300, 1e-4);
    EXPECT_NEAR(TicOf(adf, 2), -30, 1e-4);
    EXPECT_NEAR(BugOf(adf, 1), 120, 1e-4);  // NAV 2 without signal parks the needle
    EXPECT_NEAR(TicOf(gyro, 1), -105, 1e-4);
    EXPECT_NEAR(BugOf(gyro, 0), 120, 1e-4);
    EXPECT_NEAR(TicOf(compass, 0), 10, 1e-4);
    EXPECT_NEAR(BugOf(compass, 0), 42 - 280, 1e-4);  // the minutes go to bug 0

    // Frozen: the RMI card still takes the heading and the gauge is drawn.
    adf.SetAdfInRmiMode(true);
    state.Indicators[1] = "1";
    state.Indicators[11] = "1";
    Instruments::DisplayNav(Context());
    EXPECT_EQ(state.AdfCard, 100);
    EXPECT_NEAR(BugOf(adf, 0), 300, 1e-4);
    EXPECT_EQ(gauges.renders[&adf], 2);
    EXPECT_EQ(gauges.renders[&gyro], 1);
}

TEST_F(Glass, VorVariantsByCodeBase)
{
    TridomoModel& vor1 = gauges.AddDial("Vor1");
    TridomoModel& vor2 = gauges.AddDial("Vor2");
    NavReceiver& nav1 = state.NavReceivers[1];
    nav1.Obs = 40;
    nav1.ToFrom = 1;
    nav1.Needle = 127;
    nav1.GsActive = 0;
    vor1.SetCodeBase("legacy");  // the standard variant: only "Legacy" chooses the other
    vor2.SetCodeBase("Legacy");
    Instruments::DisplayNav(Context());
    EXPECT_NEAR(vor1.MaskpicValue() * kDegrees, -40, 1e-3);
    EXPECT_TRUE(IconOnOf(vor1, 2));
    EXPECT_FALSE(IconOnOf(vor1, 0));
    EXPECT_NEAR(NeedleOf(vor1, 1), 18, 1e-3);
    vor1.SetIconID(1);
    EXPECT_EQ(vor1.IconColor(), 0x0000FF);
    EXPECT_EQ(CaptionOf(vor2, 0), "OFF");
    vor2.SetIconID(0);
    EXPECT_EQ(vor2.IconColor(), 0x0000FF);
    state.NavReceivers[2].ToFrom = 2;
    Instruments::DisplayNav(Context());
    EXPECT_EQ(CaptionOf(vor2, 0), "FROM");
    // The legacy face's glideslope: without one the flag shows and the
    // needle is stowed, not centred as if on the glideslope.
    vor1.SetCodeBase("Legacy");
    const auto gsNeedleOn = [&vor1] {
        vor1.SetNeedleID(2);
        return vor1.NeedleOn();
    };
    Instruments::DisplayNav(Context());
    EXPECT_EQ(CaptionOf(vor1, 2), "GS");
    EXPECT_FALSE(gsNeedleOn());
    nav1.GsActive = 1;
    nav1.GsNeedle = -127;
    Instruments::DisplayNav(Context());
    EXPECT_EQ(CaptionOf(vor1, 2), "");
    EXPECT_TRUE(gsNeedleOn());
    EXPECT_NEAR(NeedleOf(vor1, 2), 20, 1e-3);
}

TEST_F(Glass, AGaugeWithoutItsElementsIsToldOnceAndTheOthersMove)
{
    TridomoModel& hsi = gauges.AddDial("HSInd", Counts{0, 1, 1, 0, 0, 2});
    TridomoModel& vor1 = gauges.AddDial("Vor1");
    state.HeadingSmooth = 50;
    state.NavReceivers[1].Obs = 70;
    Instruments::DisplayNav(Context());
    Instruments::DisplayNav(Context());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("DisplayNav Error: HSInd: ")) << reports[0].toStdString();
    EXPECT_NEAR(TicOf(hsi, 0), -50, 1e-4);  // what was set before the failure shows
    EXPECT_EQ(gauges.renders[&hsi], 2);
    EXPECT_NEAR(vor1.MaskpicValue() * kDegrees, -70, 1e-3);
}

}  // namespace
