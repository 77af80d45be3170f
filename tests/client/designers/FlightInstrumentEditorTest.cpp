#include <gtest/gtest.h>

#include "client/designers/FlightInstrumentEditor.h"
#include "client/designers/ModelNeedleCurve.h"
#include "common/classic/NumberText.h"
#include "support/TestSupport.h"
#include "tests/client/designers/DesignerFixtures.h"

namespace {

struct Bench {
    explicit Bench(const QString& name, TridomoModel model = RichGauge()) : gauge(std::move(model))
    {
        Prepare(session, gauge, name);
    }
    FlightInstrumentEditor Open()
    {
        FlightInstrumentEditor e(gauge, session);
        e.Load();
        return e;
    }
    FakeDesignerSession session;
    TridomoModel gauge;
};

QStringList AllNames()
{
    QStringList names;
    for (const FlightInstrument& i : FlightInstrumentMap::Instruments())
        names << i.names;
    return names << QStringLiteral("Unknown");
}

double AnnularStart(TridomoModel& m, int i)
{
    m.SetAnnularID(static_cast<int16_t>(i));
    return m.AnnularStartValue();
}
double AnnularStop(TridomoModel& m, int i)
{
    m.SetAnnularID(static_cast<int16_t>(i));
    return m.AnnularStopValue();
}
bool AnnularOn(TridomoModel& m, int i)
{
    m.SetAnnularID(static_cast<int16_t>(i));
    return m.AnnularOn();
}
int32_t TicColour(TridomoModel& m, int i)
{
    m.SetTicID(static_cast<int16_t>(i));
    return m.TicColor();
}
int32_t NeedleColour(TridomoModel& m, int i)
{
    m.SetNeedleID(static_cast<int16_t>(i));
    return m.NeedleColor();
}
int32_t CaptionColour(TridomoModel& m, int i)
{
    m.SetCaptionID(static_cast<int16_t>(i));
    return m.CaptionColor();
}
QString CaptionText(TridomoModel& m, int i)
{
    m.SetCaptionID(static_cast<int16_t>(i));
    return m.Caption();
}
bool CaptionOn(TridomoModel& m, int i)
{
    m.SetCaptionID(static_cast<int16_t>(i));
    return m.CaptionOn();
}
bool IconOn(TridomoModel& m, int i)
{
    m.SetIconID(static_cast<int16_t>(i));
    return m.IconOn();
}
bool NeedleOn(TridomoModel& m, int i)
{
    m.SetNeedleID(static_cast<int16_t>(i));
    return m.NeedleOn();
}

}  // namespace

// Every instrument: once a gauge has been through OK, loading it and
// pressing OK unchanged gives back the same gauge and the same fields.
TEST(FlightInstrumentEditor, LoadThenOkUnchangedWritesBackWhatItRead)
{
    RegionalGuard region('.', ',');
    for (const QString& name : AllNames()) {
        SCOPED_TRACE(name.toStdString());
        Bench b(name);
        b.session.Flags = {1, 0, 1};
        FlightInstrumentEditor first = b.Open();
        ASSERT_EQ(first.Apply(), QString());
        const TridomoModel settled = b.gauge;
        const auto flags = b.session.Flags;
        FlightInstrumentEditor second = b.Open();
        EXPECT_EQ(second.Form().Texts, first.Form().Texts);
        EXPECT_EQ(second.Form().Colours, first.Form().Colours);
        EXPECT_EQ(second.Form().Checks, first.Form().Checks);
        ASSERT_EQ(second.Apply(), QString());
        EXPECT_TRUE(b.gauge == settled);
        EXPECT_EQ(b.session.Flags, flags);
        EXPECT_TRUE(second.Missing().isEmpty()) << second.Missing().join(',').toStdString();
    }
}

TEST(FlightInstrumentEditor, AirspeedArcsMeetAtTheSharedBoxes)
{
    RegionalGuard region('.', ',');
    Bench b(QStringLiteral("Asi"));
    // Arc 1 ends at 75 in the file, arc 2 starts at 80: "Vno" shows arc 2's start.
    b.gauge.SetAnnularID(1);
    b.gauge.SetAnnularStopValue(75);
    FlightInstrumentEditor e = b.Open();
    EXPECT_EQ(e.Form().Text(Txt::Vno), "80");
    EXPECT_EQ(e.Form().Text(Txt::Min), "40");
    EXPECT_EQ(e.Form().Text(Txt::Stop), "120");
    EXPECT_EQ(e.Form().TextBacks.value(int(Txt::Vfe)), 0x41);
    // OK with nothing changed keeps the gap the file has.
    ASSERT_EQ(e.Apply(), QString());
    EXPECT_EQ(AnnularStop(b.gauge, 1), 75);
    EXPECT_EQ(AnnularStart(b.gauge, 2), 80);
    // "Vno" given a value: both arcs meet there, the others stay.
    FlightInstrumentEditor again = b.Open();
    again.Form().Text(Txt::Vno) = "85";
    ASSERT_EQ(again.Apply(), QString());
    EXPECT_EQ(AnnularStop(b.gauge, 1), 85);
    EXPECT_EQ(AnnularStart(b.gauge, 2), 85);
    EXPECT_EQ(AnnularStart(b.gauge, 1), 60);
    EXPECT_EQ(AnnularStop(b.gauge, 2), 100);
}

TEST(FlightInstrumentEditor, AirspeedFieldsReachTheirElements)
{
    RegionalGuard region('.', ',');
    Bench b(QStringLiteral("Asi"));
    b.session.Flags = {1, 1, 0};
    FlightInstrumentEditor e = b.Open();
    EXPECT_EQ(e.Form().Check(Chk::Tas), 1);
    EXPECT_EQ(e.Form().Text(Txt::Max), "201");  // scale 1, the scale needle 0 moves on
    auto& f = e.Form();
    f.Text(Txt::BlueLine) = "125";
    f.Check(Chk::Annulars) = 0;
    f.Text(Txt::Max) = "200";
    f.Text(Txt::ScStart) = "30";
    f.Text(Txt::ScStop) = "330";
    f.Check(Chk::Tas) = 0;
    f.Colour(Clr::Tas) = 0x123456;
    f.Colour(Clr::Mach) = 0x654321;
    f.Check(Chk::Barpole) = 0;
    f.Text(Txt::Name) = "KIAS";
    ASSERT_EQ(e.Apply(), QString());
    EXPECT_EQ(AnnularStart(b.gauge, 4), 125);
    EXPECT_EQ(AnnularStop(b.gauge, 4), 126);
    for (int a = 0; a < 4; ++a)
        EXPECT_FALSE(AnnularOn(b.gauge, a));
    EXPECT_TRUE(AnnularOn(b.gauge, 4));
    b.gauge.SetScaleID(1);
    EXPECT_EQ(b.gauge.ScaleMaxValue(), 200);
    EXPECT_EQ(b.gauge.ScaleStartAngle(), 30 * FlightInstrumentMap::kToRadians);
    EXPECT_EQ(b.gauge.ScaleStopAngle(), 330 * FlightInstrumentMap::kToRadians);
    b.gauge.SetScaleID(0);
    EXPECT_EQ(b.gauge.ScaleMaxValue(), 200);  // scale 0 untouched
    // The control takes a ring's stop as degrees and keeps radians.
    for (int t = 0; t < 2; ++t) {
        b.gauge.SetTicID(static_cast<int16_t>(t));
        EXPECT_DOUBLE_EQ(b.gauge.TicStopValue(), 200 * FlightInstrumentMap::kToRadians);
    }
    EXPECT_FALSE(CaptionOn(b.gauge, 1));
    EXPECT_FALSE(CaptionOn(b.gauge, 2));
    EXPECT_FALSE(IconOn(b.gauge, 0));
    EXPECT_NE(CaptionColour(b.gauge, 2), 0x123456);  // an indication that is off keeps its colour
    EXPECT_EQ(b.session.Flags[0], 0);
    EXPECT_EQ(CaptionColour(b.gauge, 4), 0x654321);
    EXPECT_TRUE(CaptionOn(b.gauge, 3));
    EXPECT_TRUE(IconOn(b.gauge, 1));
    EXPECT_FALSE(NeedleOn(b.gauge, 1));
    EXPECT_EQ(CaptionText(b.gauge, 0), "KIAS");
}

TEST(FlightInstrumentEditor, AnglesShowInDegreesByTheDesignersFactor)
{
    RegionalGuard region('.', ',');
    Bench b(QStringLiteral("Asi"));
    b.gauge.SetScaleID(1);
    b.gauge.SetScaleStartAngle(0.5);
    FlightInstrumentEditor e = b.Open();
    // 0.5 radians are 28.6478897565 degrees: shown to two decimals.
    EXPECT_EQ(e.Form().Text(Txt::ScStart), "28.65");
    EXPECT_EQ(e.Form().Text(Txt::ScStop), "0");
    // A stop a trace short of 225 degrees shows 225, not 224.999993738791.
    b.gauge.SetScaleStopAngle(224.999993738791 / FlightInstrumentMap::kToDegrees);
    EXPECT_EQ(b.Open().Form().Text(Txt::ScStop), "225");
}

// A data item outside the catalogue shows the last item and stays the
// needle's until the user chooses one.
TEST(FlightInstrumentEditor, DataItemOutsideTheCatalogueIsKeptUntilOneIsChosen)
{
    Bench b(QStringLiteral("Asi"));
    b.gauge.SetNeedleID(0);
    b.gauge.SetNeedleParameter(QStringLiteral("99"));
    FlightInstrumentEditor e = b.Open();
    EXPECT_EQ(e.Form().DataItem, 2);
    ASSERT_EQ(e.Apply(), QString());
    b.gauge.SetNeedleID(0);
    EXPECT_EQ(b.gauge.NeedleParameter(), "99");
    FlightInstrumentEditor again = b.Open();
    again.Form().DataItem = 1;
    ASSERT_EQ(again.Apply(), QString());
    b.gauge.SetNeedleID(0);
    EXPECT_EQ(b.gauge.NeedleParameter(), QString::number(again.Items()[1].Slot));
}

TEST(FlightInstrumentEditor, ANeedleWithoutDataItemShowsNoneAndKeepsNone)
{
    Bench b(QStringLiteral("Verti"));
    b.gauge.SetNeedleID(0);
    b.gauge.SetNeedleParameter(QString());
    FlightInstrumentEditor e = b.Open();
    EXPECT_EQ(e.Form().DataItem, -1);
    ASSERT_EQ(e.Apply(), QString());
    b.gauge.SetNeedleID(0);
    EXPECT_EQ(b.gauge.NeedleParameter(), "");
}

TEST(FlightInstrumentEditor, AltimeterBaroBoxFollowsTheCodeBase)
{
    const struct {
        const char* codeBase;
        bool enabled;
        int checked;
        bool needle3, needle4;
    } cases[] = {
        {"Collins", true, 1, true, false},     {"Collins", true, 0, false, true}, {"Generic", true, 1, true, false},
        {"Honeywell", true, 1, true, false},  // shown enabled, so OK applies it too
        {"Cessna", false, 1, false, true},    // needles keep their state
        {"Beechcraft", false, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeBase);
        Bench b(QStringLiteral("Alti"));
        b.gauge.SetCodeBase(QString::fromLatin1(c.codeBase));
        b.gauge.SetNeedleID(3);
        b.gauge.SetNeedleOn(false);
        b.gauge.SetNeedleID(4);
        b.gauge.SetNeedleOn(true);
        FlightInstrumentEditor e = b.Open();
        EXPECT_EQ(e.Form().IsEnabled("chkBaro"), c.enabled);
        e.Form().Check(Chk::Baro) = c.checked;
        ASSERT_EQ(e.Apply(), QString());
        EXPECT_EQ(NeedleOn(b.gauge, 3), c.needle3);
        EXPECT_EQ(NeedleOn(b.gauge, 4), c.needle4);
    }
}

TEST(FlightInstrumentEditor, VerticalSpeedMaxValueRunsSymmetrically)
{
    Bench b(QStringLiteral("Verti"));
    FlightInstrumentEditor e = b.Open();
    EXPECT_EQ(e.Form().MaxCaption, "Max value");
    EXPECT_TRUE(e.Form().IsEnabled("txtMax"));
    e.Form().Text(Txt::Max) = "2000";
    ASSERT_EQ(e.Apply(), QString());
    for (int s = 0; s < 2; ++s) {
        b.gauge.SetScaleID(static_cast<int16_t>(s));
        EXPECT_EQ(b.gauge.ScaleMaxValue(), 2000);
    }
    b.gauge.SetScaleID(2);
    EXPECT_EQ(b.gauge.ScaleMinValue(), -2000);
    EXPECT_EQ(b.gauge.ScaleMaxValue(), 2000);
    const double v = 2000 * FlightInstrumentMap::kToRadians;  // the control keeps radians
    b.gauge.SetTicID(1);
    EXPECT_DOUBLE_EQ(b.gauge.TicStopValue(), v);
    b.gauge.SetTicID(2);
    EXPECT_DOUBLE_EQ(b.gauge.TicStartValue(), -v);
    EXPECT_DOUBLE_EQ(b.gauge.TicStopValue(), v);
}

TEST(FlightInstrumentEditor, OtherInstrumentsApplyTheirTables)
{
    {
        Bench b(QStringLiteral("HSInd"));
        FlightInstrumentEditor e = b.Open();
        e.Form().Check(Chk::Ttg) = 1;
        ASSERT_EQ(e.Apply(), QString());
        EXPECT_EQ(CaptionText(b.gauge, 2), "TTG");
        EXPECT_EQ(b.session.Flags[2], 1);
        e.Form().Check(Chk::Ttg) = 0;
        ASSERT_EQ(e.Apply(), QString());
        EXPECT_EQ(CaptionText(b.gauge, 2), "TAS");
    }
    {
        // OK with no change leaves the needles; a needle colour given goes to all three.
        Bench b(QStringLiteral("Vor1"));
        FlightInstrumentEditor e = b.Open();
        ASSERT_EQ(e.Apply(), QString());
        EXPECT_EQ(NeedleColour(b.gauge, 1), 289);
        FlightInstrumentEditor again = b.Open();
        again.Form().Colour(Clr::Needle) = 0x42;
        ASSERT_EQ(again.Apply(), QString());
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(NeedleColour(b.gauge, n), 0x42);
    }
    {
        // A new hand colour leaves the second hand red.
        Bench b(QStringLiteral("Clock1"));
        FlightInstrumentEditor e = b.Open();
        e.Form().Colour(Clr::Needle) = 0x42;
        ASSERT_EQ(e.Apply(), QString());
        EXPECT_EQ(NeedleColour(b.gauge, 2), 0xFF);
    }
    {
        Bench b(QStringLiteral("CntInd"));
        b.gauge.SetCaptionID(3);
        b.gauge.SetCaption(QStringLiteral("SPOILERS"));
        FlightInstrumentEditor e = b.Open();
        EXPECT_EQ(e.Form().Check(Chk::Heat), 0);
        e.Form().Check(Chk::Heat) = 1;
        ASSERT_EQ(e.Apply(), QString());
        EXPECT_EQ(CaptionText(b.gauge, 3), "CARB HEAT");
        EXPECT_EQ(CaptionText(b.gauge, 5), "cap5");  // its pair was not touched
    }
    {
        Bench b(QStringLiteral("RadAlt"));
        FlightInstrumentEditor e = b.Open();
        EXPECT_EQ(e.Form().Colour(Clr::Tics), TicColour(b.gauge, 5));
        EXPECT_FALSE(e.Form().IsEnabled("clrInd"));  // offered, but OK never writes it
        e.Form().Colour(Clr::Tics) = 0x050012;
        ASSERT_EQ(e.Apply(), QString());
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(TicColour(b.gauge, t), 0x050012);
    }
    {
        Bench b(QStringLiteral("FlapInd"));
        b.gauge.SetAnnulars(4);
        FlightInstrumentEditor e = b.Open();
        EXPECT_EQ(e.Form().Colour(Clr::Name), 0x31);  // opens with caption 0's colour, not grey
        e.Form().Colour(Clr::Tics) = 0x0000AA;
        e.Form().Colour(Clr::Name) = 0x32;
        ASSERT_EQ(e.Apply(), QString());
        for (int a = 0; a < 4; ++a) {
            b.gauge.SetAnnularID(static_cast<int16_t>(a));
            EXPECT_EQ(b.gauge.AnnularColor(), 0x0000AA);
        }
        EXPECT_EQ(CaptionColour(b.gauge, 1), 0x32);  // the name's colour goes to caption 1 too
    }
    {
        Bench b(QStringLiteral("PFD"));
        FlightInstrumentEditor e = b.Open();
        EXPECT_FALSE(e.Form().IsEnabled("clrTics"));
        EXPECT_FALSE(e.Form().IsEnabled("clrName"));
        e.Form().Colour(Clr::Sky) = 0x00FF0000;
        ASSERT_EQ(e.Apply(), QString());
        b.gauge.SetAnnularID(0);
        EXPECT_EQ(b.gauge.AnnularColor(), 0x00FF0000);
    }
    {
        Bench b(QStringLiteral("AltAsi"));
        FlightInstrumentEditor e = b.Open();
        EXPECT_EQ(e.Form().Text(Txt::Name), "cap0");
        e.Form().Text(Txt::Name) = "ALT";
        ASSERT_EQ(e.Apply(), QString());
        EXPECT_EQ(CaptionText(b.gauge, 0), "ALT");
        EXPECT_EQ(CaptionText(b.gauge, 1), "cap1");
    }
    {
        Bench b(QStringLiteral("WetComp"));
        FlightInstrumentEditor e = b.Open();
        b.gauge.SetBugID(3);  // the live update's selection does not matter
        e.Form().Check(Chk::Bubbles) = 0;
        ASSERT_EQ(e.Apply(), QString());
        b.gauge.SetBugID(0);
        EXPECT_FALSE(b.gauge.BugOn());
    }
}

TEST(FlightInstrumentEditor, UnknownNameWritesNothing)
{
    Bench b(QStringLiteral("Gadget"));
    FlightInstrumentEditor e = b.Open();
    EXPECT_FALSE(e.Form().IsEnabled("clrTics"));
    EXPECT_FALSE(e.Form().IsEnabled("clrName"));
    const TridomoModel before = b.gauge;
    e.Form().Colour(Clr::Tics) = 1;
    ASSERT_EQ(e.Apply(), QString());
    EXPECT_TRUE(b.gauge == before);
}

TEST(FlightInstrumentEditor, NeedleBoxKeepsToTheNeedles)
{
    RegionalGuard region('.', ',');
    Bench b(QStringLiteral("Alti"));
    FlightInstrumentEditor e = b.Open();
    const struct {
        const char* typed;
        const char* shown;
        int needle;
    } cases[] = {
        {"9", "4", 4}, {"", "0", 0}, {"2", "2", 2}, {"2x", "2", 2}, {"x", "0", 0}, {"-1", "0", 0}, {"1.5", "1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        e.NeedleNumber(QString::fromLatin1(c.typed));
        EXPECT_EQ(e.Form().Text(Txt::NeedleID), c.shown);
        EXPECT_EQ(b.gauge.NeedleID(), c.needle);
        EXPECT_EQ(e.Form().Colour(Clr::Needle), NeedleColour(b.gauge, c.needle));
    }
}

TEST(FlightInstrumentEditor, GaugeWithoutNeedlesSelectsNone)
{
    TridomoModel m = RichGauge();
    m.SetNeedles(0);
    Bench b(QStringLiteral("Asi"), m);
    FlightInstrumentEditor e = b.Open();
    EXPECT_EQ(e.Form().Text(Txt::NeedleID), "0");
    EXPECT_EQ(e.BoxNeedle(), -1);
    e.NeedleNumber(QStringLiteral("3"));
    EXPECT_EQ(e.Form().Text(Txt::NeedleID), "0");
    EXPECT_TRUE(e.Missing().contains("needle 0"));
    EXPECT_EQ(e.NeedleCurve(), nullptr);
    EXPECT_EQ(e.Apply(), QString());
}

TEST(FlightInstrumentEditor, StockImagesFollowTheStyle)
{
    const QString lib = QStringLiteral("C:\\Vantrel\\GBmp\\Boeing\\A");
    const struct {
        const char* image;
        int style;
        const char* result;
    } cases[] = {
        {"x\\pointer.png", 1, "C:\\Vantrel\\GBmp\\Boeing\\A\\triangle.png"},
        {"x\\triangle.png", 2, "C:\\Vantrel\\GBmp\\Boeing\\A\\arrow.png"},
        {"x\\arrow.png", 0, "C:\\Vantrel\\GBmp\\Boeing\\A\\pointer.png"},
        {"x\\arrow.png", 3, ""},
        {"x\\arrow.png", 7, nullptr},
        {"x\\custom.png", 1, nullptr},
        {"pointer.png", 1, nullptr},  // no folder: not the stock image of a library
        {"x\\Pointer.png", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        const auto r = FlightInstrumentEditor::StockImage(QString::fromLatin1(c.image), c.style, lib);
        if (c.result)
            EXPECT_EQ(r, std::optional<QString>(QString::fromLatin1(c.result)));
        else
            EXPECT_FALSE(r.has_value());
    }
}

TEST(FlightInstrumentEditor, NeedleSettingsOnOk)
{
    Bench b(QStringLiteral("RadAlt"));
    b.gauge.SetNeedleID(1);
    b.gauge.SetNeedleStyle(3);
    b.gauge.SetNeedleStopValue(7);
    FlightInstrumentEditor e = b.Open();
    // Needle 0: stop value 0 shows the box unchecked.
    EXPECT_EQ(e.Form().Check(Chk::Stop), 0);
    EXPECT_EQ(e.Form().Text(Txt::NeedleStop), "0");
    e.NeedleNumber(QStringLiteral("1"));
    EXPECT_EQ(e.Form().NeedleType, -1);  // style 3 has no option
    EXPECT_EQ(e.Form().Check(Chk::Stop), 1);
    e.Form().Check(Chk::Stop) = 0;
    e.Form().Text(Txt::NeedleStop) = "55";
    ASSERT_EQ(e.Apply(), QString());
    b.gauge.SetNeedleID(1);
    EXPECT_EQ(b.gauge.NeedleStyle(), 3);
    EXPECT_EQ(b.gauge.NeedleStopValue(), 7);  // no option, no stop written

    e.NeedleNumber(QStringLiteral("2"));
    e.Form().NeedleType = 0;
    e.Form().Check(Chk::Stop) = 0;
    e.Form().Text(Txt::NeedleStop) = "55";
    ASSERT_EQ(e.Apply(), QString());
    b.gauge.SetNeedleID(2);
    EXPECT_EQ(b.gauge.NeedleStyle(), 0);
    EXPECT_EQ(b.gauge.NeedleStopValue(), 0);
}

TEST(FlightInstrumentEditor, LiveHandlersSelectTheNeedleInTheBox)
{
    Bench b(QStringLiteral("Asi"));
    FlightInstrumentEditor e = b.Open();
    e.NeedleNumber(QStringLiteral("2"));
    b.gauge.SetNeedleID(4);  // the live update moved on
    e.SetNeedleType(2);
    e.SetNeedleColour(0x00ABCDEF);
    b.gauge.SetNeedleID(2);
    EXPECT_EQ(b.gauge.NeedleStyle(), 2);
    EXPECT_EQ(b.gauge.NeedleColor(), 0x00ABCDEF);
    b.gauge.SetNeedleID(4);
    EXPECT_NE(b.gauge.NeedleColor(), 0x00ABCDEF);

    auto curve = e.NeedleCurve();
    ASSERT_NE(curve, nullptr);
    b.gauge.SetNeedleID(0);
    b.gauge.SetScaleID(2);
    NeedleCurveValues v;
    v.M1 = 2;
    curve->Write(v);
    curve->SetHasSens();
    EXPECT_EQ(curve->ScaleMax(), 201);  // needle 2 moves on scale 1
    b.gauge.SetNeedleID(2);
    EXPECT_EQ(b.gauge.NeedleM1(), 2);
    EXPECT_TRUE(b.gauge.NeedleHasSens());
}

TEST(FlightInstrumentEditor, NonNumericFieldRefusesTheWholeOk)
{
    RegionalGuard region('.', ',');
    const struct {
        const char* name;
        Txt box;
        const char* text;
        const char* caption;
    } cases[] = {
        {"Asi", Txt::Stop, "fast", "Red stop"},      {"Asi", Txt::BlueLine, "", "Blue line"},
        {"Asi", Txt::ScStop, "1e999", "Scale Stop"}, {"Asi", Txt::Scalar, "x", "Scalar"},
        {"Verti", Txt::Max, "-", "Max value"},       {"Verti", Txt::Max, "1e39", "Max value"},  // beyond a single
        {"Alti", Txt::Scalar, "one", "Scalar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        Bench b(QString::fromLatin1(c.name));
        FlightInstrumentEditor e = b.Open();
        const TridomoModel before = b.gauge;
        const auto flags = b.session.Flags;
        e.Form().Colour(Clr::Tics) = 0x00777777;
        e.Form().Text(c.box) = QString::fromLatin1(c.text);
        const QString refusal = e.Apply();
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.caption))) << refusal.toStdString();
        EXPECT_TRUE(b.gauge == before);
        EXPECT_EQ(b.session.Flags, flags);
    }
    Bench b(QStringLiteral("Asi"));
    FlightInstrumentEditor e = b.Open();
    e.Form().NeedleType = 0;
    e.Form().Check(Chk::Stop) = 1;
    e.Form().Text(Txt::NeedleStop) = "stop";
    EXPECT_TRUE(e.Apply().contains("Stopvalue"));
}

TEST(FlightInstrumentEditor, MissingElementsAreNamedAndLeftOut)
{
    TridomoModel m = RichGauge();
    m.Settics(12);
    m.SetIcons(0);
    Bench b(QStringLiteral("Hori"), m);
    FlightInstrumentEditor e = b.Open();
    EXPECT_EQ(e.Missing(), QStringList({"tic ring 18", "tic ring 19", "tic ring 12 to 17", "icon 5"}));
    e.Form().Colour(Clr::Tics) = 0x00ABCDEF;
    ASSERT_EQ(e.Apply(), QString());
    EXPECT_EQ(TicColour(b.gauge, 11), 0x00ABCDEF);
    EXPECT_EQ(b.gauge.tics(), 12);

    TridomoModel few;
    few.SetNeedles(1);
    Bench asi(QStringLiteral("Asi"), few);
    FlightInstrumentEditor a = asi.Open();  // needle 0 on scale 0 of a gauge with no scales counted
    EXPECT_FALSE(a.Missing().isEmpty());
    EXPECT_EQ(a.Apply(), QString());
}

// Fields the dialog shows enabled are applied: the meters' data item and
// stop value, the altimeter's and the vertical speed indicator's scalar.
TEST(FlightInstrumentEditor, ShownNeedleFieldsAreApplied)
{
    RegionalGuard region('.', ',');
    {
        Bench b(QStringLiteral("Volts"));
        FlightInstrumentEditor e = b.Open();
        EXPECT_TRUE(e.Form().IsEnabled("cboParams"));
        e.Form().DataItem = 1;
        e.Form().NeedleType = 0;
        e.Form().Check(Chk::Stop) = 1;
        e.Form().Text(Txt::NeedleStop) = "28";
        ASSERT_EQ(e.Apply(), QString());
        b.gauge.SetNeedleID(0);
        EXPECT_EQ(b.gauge.NeedleParameter(), "11");
        EXPECT_EQ(b.gauge.NeedleStopValue(), 28);
    }
    for (const char* name : {"Alti", "Verti"}) {
        SCOPED_TRACE(name);
        Bench b(QString::fromLatin1(name));
        FlightInstrumentEditor e = b.Open();
        e.NeedleNumber(QStringLiteral("1"));
        EXPECT_EQ(e.Form().Text(Txt::Scalar), "2");
        e.Form().Text(Txt::Scalar) = "0.25";
        ASSERT_EQ(e.Apply(), QString());
        b.gauge.SetNeedleID(1);
        EXPECT_EQ(b.gauge.NeedleScalar(), 0.25);  // the needle in the box
        b.gauge.SetNeedleID(0);
        EXPECT_EQ(b.gauge.NeedleScalar(), 1);
    }
}
