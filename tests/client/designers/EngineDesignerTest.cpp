#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "client/designers/EngineDesigner.h"
#include "client/designers/FakeDesignerSession.h"
#include "client/designers/frmMgauge.h"
#include "common/classic/NumberText.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/model/TridomoModel.h"

namespace {

// An engine gauge with the elements its kind uses, each with values of its own.
TridomoModel EngineGauge(int scales, int annulars, int tics, int needles = 2, int captions = 4)
{
    TridomoModel m;
    m.SetScales(static_cast<int16_t>(scales));
    m.SetAnnulars(static_cast<int16_t>(annulars));
    m.Settics(static_cast<int16_t>(tics));
    m.SetNeedles(static_cast<int16_t>(needles));
    m.SetCaptions(static_cast<int16_t>(captions));
    m.SetHubs(1);
    for (int16_t s = 0; s < scales; ++s) {
        m.SetScaleID(s);
        m.SetScaleMinValue(0);
        m.SetScaleMaxValue(100 + 10 * s);
    }
    for (int16_t a = 0; a < annulars; ++a) {
        m.SetAnnularID(a);
        m.SetAnnularStartValue(10 * a);
        m.SetAnnularStopValue(10 * a + 10);
        m.SetAnnularColor(0x0100 * a + 0x41);
        m.SetAnnularInnerRadius(17);
        m.SetAnnularOn(true);
    }
    for (int16_t t = 0; t < tics; ++t) {
        m.SetTicID(t);
        m.SetTicON(true);
        m.SetTicDelta(5);
        m.SetTicColor(0x11);
    }
    for (int16_t n = 0; n < needles; ++n) {
        m.SetNeedleID(n);
        m.SetNeedleStyle(1);
        m.SetNeedleColor(0x21 + n);
        m.SetNeedleParameter(QStringLiteral("45"));
    }
    for (int16_t c = 0; c < captions; ++c) {
        m.SetCaptionID(c);
        m.SetCaption(QStringLiteral("cap%1").arg(c));
        m.SetCaptionOn(true);
    }
    return m;
}

TridomoModel GaugeOf(const QString& kind)
{
    if (kind == "Oil")
        return EngineGauge(2, 8, 4);
    if (kind == "Fuel")
        return EngineGauge(2, 6, 2);
    if (kind == "Custom2")
        return EngineGauge(2, 5, 2);
    return EngineGauge(1, 5, 2);
}

struct EngineBench {
    explicit EngineBench(const QString& kind, TridomoModel model) : gauge(std::move(model))
    {
        session.Name = kind;
        session.Model = &gauge;
        session.EngineItems = {{"Engines: EPR", 45}, {"Engines: N1", 46}};
        session.GeneralItems = {{"Fuel: total", 20}};
    }
    explicit EngineBench(const QString& kind) : EngineBench(kind, GaugeOf(kind)) {}
    EngineDesigner Open()
    {
        EngineDesigner d(gauge, session);
        d.Load();
        return d;
    }
    FakeDesignerSession session;
    TridomoModel gauge;
};

double Start(TridomoModel& m, int a)
{
    m.SetAnnularID(int16_t(a));
    return m.AnnularStartValue();
}
double Stop(TridomoModel& m, int a)
{
    m.SetAnnularID(int16_t(a));
    return m.AnnularStopValue();
}
bool AnnularOn(TridomoModel& m, int a)
{
    m.SetAnnularID(int16_t(a));
    return m.AnnularOn();
}
QString CaptionText(TridomoModel& m, int c)
{
    m.SetCaptionID(int16_t(c));
    return m.Caption();
}

}  // namespace

TEST(EngineDesigner, LoadThenOkUnchangedWritesBackWhatItRead)
{
    RegionalGuard region('.', ',');
    for (const char* kind : {"Oil", "Fuel", "N1", "SFuel", "Custom", "FFlow", "VoltsEng", "OilPress"}) {
        for (int red = 0; red < 2; ++red) {
            SCOPED_TRACE(std::string(kind) + (red ? " red line" : ""));
            EngineBench b(QString::fromLatin1(kind));
            EngineDesigner first = b.Open();
            first.Form().Check(ECheck::Redline) = red;
            ASSERT_EQ(first.Ok(), QString());
            EngineDesigner second = b.Open();
            ASSERT_EQ(second.Ok(), QString());
            const TridomoModel settled = b.gauge;
            EngineDesigner third = b.Open();
            EXPECT_EQ(third.Form().Boxes, second.Form().Boxes);
            EXPECT_EQ(third.Form().Checks, second.Form().Checks);
            EXPECT_EQ(third.Form().Colours, second.Form().Colours);
            ASSERT_EQ(third.Ok(), QString());
            EXPECT_TRUE(b.gauge == settled);
            EXPECT_TRUE(third.Missing().isEmpty()) << third.Missing().join(',').toStdString();
        }
    }
}

TEST(EngineDesigner, OilRingsMeetAndTheSecondColumnGoesToScaleOne)
{
    RegionalGuard region('.', ',');
    EngineBench b("Oil");
    EngineDesigner d = b.Open();
    EXPECT_EQ(d.Form().Columns, 2);
    EXPECT_FALSE(d.Form().IsEnabled("txtGrStop(0)"));
    EXPECT_TRUE(d.Form().IsEnabled("txtBaseStart(1)"));
    EXPECT_EQ(d.Form().Box(EBox::Greenline, 1), "50");  // annular 5
    d.Form().Box(EBox::YellowLine, 0) = "33";
    d.Form().Box(EBox::Max, 1) = "150";
    d.Form().Check(ECheck::Tic1) = 0;
    ASSERT_EQ(d.Ok(), QString());
    EXPECT_EQ(Stop(b.gauge, 1), 33);
    EXPECT_EQ(Start(b.gauge, 2), 33);
    b.gauge.SetScaleID(1);
    EXPECT_EQ(b.gauge.ScaleMaxValue(), 150);
    b.gauge.SetTicID(3);
    EXPECT_FALSE(b.gauge.TicON());  // "Small Stops" as shown
    b.gauge.SetTicID(1);
    EXPECT_TRUE(b.gauge.TicON());
}

// A two-scale dial opens the step boxes of a tic ring that is off disabled;
// switching the ring on opens them for a step.
TEST(EngineDesigner, OilStepBoxesOpenWithTheirTicRing)
{
    EngineBench b("Oil");
    for (int16_t t : {2, 3}) {
        b.gauge.SetTicID(t);
        b.gauge.SetTicON(false);
    }
    EngineDesigner d = b.Open();
    EXPECT_FALSE(d.Form().IsEnabled("txtDelta1(0)"));
    EXPECT_FALSE(d.Form().IsEnabled("txtDelta1(1)"));
    d.SetSmallStops(true);
    EXPECT_TRUE(d.Form().IsEnabled("txtDelta1(0)"));
    EXPECT_TRUE(d.Form().IsEnabled("txtDelta1(1)"));
    EXPECT_TRUE(d.Form().IsShown("txtDelta1(1)"));
}

TEST(EngineDesigner, KindsOfferTheirFields)
{
    RegionalGuard region('.', ',');
    {
        EngineBench b("Fuel");
        EngineDesigner d = b.Open();
        EXPECT_EQ(d.Form().Box(EBox::BaseStart, 1), "0");
        EXPECT_FALSE(d.Form().IsEnabled("txtBaseStart(0)"));
        EXPECT_FALSE(d.Form().IsEnabled("chkTic1"));
        EXPECT_FALSE(d.Form().IsShown("chkRepeat"));
        EXPECT_EQ(d.Items().size(), 1u);  // the general items
    }
    {
        EngineBench b("N1", EngineGauge(1, 6, 2));
        EngineDesigner d = b.Open();
        EXPECT_EQ(d.Form().Box(EBox::BaseStart, 0), "50");  // annular 5
        EXPECT_EQ(d.Form().Columns, 1);
        EXPECT_TRUE(d.Form().IsShown("chkRepeat"));
    }
    {
        EngineBench b("Custom", EngineGauge(2, 5, 2));
        EngineDesigner d = b.Open();
        EXPECT_EQ(d.Form().Columns, 2);
        EXPECT_FALSE(d.Form().IsEnabled("txtGreenline(1)"));
        d.Form().Box(EBox::Max, 1) = "300";
        ASSERT_EQ(d.Ok(), QString());
        b.gauge.SetScaleID(1);
        EXPECT_EQ(b.gauge.ScaleMaxValue(), 300);  // the second column is applied as shown
    }
}

TEST(EngineDesigner, RedLineTestAndApplyRedLine)
{
    RegionalGuard region('.', ',');
    EngineBench b("N1");
    b.gauge.SetAnnularID(2);
    b.gauge.SetAnnularInnerRadius(17 - 0.34);
    EXPECT_EQ(b.Open().Form().Check(ECheck::Redline), 0);  // exactly 0.34 below
    b.gauge.SetAnnularID(2);
    b.gauge.SetAnnularInnerRadius(16);
    EngineDesigner d = b.Open();
    EXPECT_EQ(d.Form().Check(ECheck::Redline), 1);
    d.Form().Check(ECheck::Annulars) = 0;
    d.SetNeedleType(2);  // a plain needle: the scale ring 3 goes off
    ASSERT_EQ(d.Ok(), QString());
    b.gauge.SetAnnularID(2);
    EXPECT_EQ(b.gauge.AnnularInnerRadius(), 12.5f);  // annular 3 is off: no sector
    EXPECT_TRUE(b.gauge.AnnularOn());                // on although "Rings" is off
    EXPECT_DOUBLE_EQ(Stop(b.gauge, 2), Start(b.gauge, 2) + 100.0 / 150);
    d.Form().Check(ECheck::Redline) = 0;
    ASSERT_EQ(d.Ok(), QString());
    b.gauge.SetAnnularID(2);
    EXPECT_EQ(b.gauge.AnnularInnerRadius(), 17);
}

TEST(EngineDesigner, SectorNeedleSwitchesItsRings)
{
    RegionalGuard region('.', ',');
    EngineBench b("N2");
    EngineDesigner d = b.Open();
    d.SetNeedleType(3);
    d.Form().Colour(ESwatch::Needle) = 0x0000EE;
    ASSERT_EQ(d.Ok(), QString());
    EXPECT_TRUE(AnnularOn(b.gauge, 3));
    EXPECT_TRUE(AnnularOn(b.gauge, 4));
    b.gauge.SetAnnularID(4);
    EXPECT_EQ(b.gauge.AnnularColor(), 0x0000EE);
    b.gauge.SetHubID(0);
    EXPECT_FALSE(b.gauge.HubOn());
    b.gauge.SetNeedleID(0);
    EXPECT_EQ(b.gauge.NeedleImage(), QString());
    EXPECT_FALSE(b.gauge.HasNeedleImage());
}

// EICAS makes needle 0 a sector needle straight on the gauge; OK then
// gives it its rings and lays the red line inside them, though the style
// box, walked over every needle, shows no change of its own.
TEST(EngineDesigner, EicasThenOkGivesTheSectorNeedleItsRingsAndTheRedLineItsPlace)
{
    RegionalGuard region('.', ',');
    EngineBench b("N1");
    for (int a : {3, 4}) {
        b.gauge.SetAnnularID(static_cast<int16_t>(a));
        b.gauge.SetAnnularOn(false);  // a plain needle's gauge
    }
    EngineDesigner d = b.Open();
    d.Eicas();
    ASSERT_EQ(d.Ok(), QString());
    EXPECT_TRUE(AnnularOn(b.gauge, 3));
    EXPECT_TRUE(AnnularOn(b.gauge, 4));
    b.gauge.SetAnnularID(2);
    EXPECT_EQ(b.gauge.AnnularInnerRadius(), 15.5f);
    EXPECT_TRUE(b.gauge.AnnularOn());
    b.gauge.SetHubID(0);
    EXPECT_FALSE(b.gauge.HubOn());
}

TEST(EngineDesigner, SFuelNumeralSplitsTheLastReading)
{
    const struct {
        double reading;
        const char* whole;
        const char* thousandths;
    } cases[] = {{12.345, "12", "345"}, {-1.5, "-2", "500"}, {7, "7", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        EngineBench b("SFuel");
        b.session.Reading = c.reading;
        EngineDesigner d = b.Open();
        d.Form().Check(ECheck::Value) = 1;
        d.Form().Colour(ESwatch::Value) = d.Form().Colour(ESwatch::Value) ^ 0x10;  // the numeral's colour
        ASSERT_EQ(d.Ok(), QString());
        EXPECT_EQ(CaptionText(b.gauge, 2), c.whole);
        EXPECT_EQ(CaptionText(b.gauge, 3), c.thousandths);
        b.gauge.SetCaptionID(2);
        EXPECT_EQ(b.gauge.CaptionFontID(), 1);
    }
    EngineBench b("SFuel");  // no reading yet: the texts stay
    EngineDesigner d = b.Open();
    ASSERT_EQ(d.Ok(), QString());
    EXPECT_EQ(CaptionText(b.gauge, 2), "cap2");
}

TEST(EngineDesigner, AnglesAndNeedleBox)
{
    RegionalGuard region('.', ',');
    EngineBench b("N1");
    EngineDesigner d = b.Open();
    d.Form().Box(EBox::ScStop, 0) = "90";
    d.Form().Box(EBox::ScStart, 0) = "135";
    ASSERT_EQ(d.Ok(), QString());
    b.gauge.SetScaleID(0);
    EXPECT_EQ(b.gauge.ScaleStopAngle(), 1.5707963705062862);
    EngineDesigner again = b.Open();
    // The stored angle is a trace short of 90 degrees; the box shows 90.
    EXPECT_EQ(again.Form().Box(EBox::ScStop, 0), "90");
    EXPECT_EQ(again.Form().Box(EBox::ScStart, 0), "135");
    again.NeedleNumber("7");
    EXPECT_EQ(again.Form().NeedleID, "1");
    EXPECT_EQ(b.gauge.NeedleID(), 1);
    again.NeedleNumber("");
    EXPECT_EQ(again.Form().NeedleID, "0");

    EngineBench bare("N1", EngineGauge(1, 5, 2, 0));
    EngineDesigner none = bare.Open();
    EXPECT_EQ(none.Form().NeedleID, "0");
    EXPECT_EQ(none.Form().DataItem, -1);
    none.NeedleNumber("3");
    EXPECT_EQ(none.Form().NeedleID, "0");
    EXPECT_EQ(none.Ok(), QString());
}

TEST(EngineDesigner, FuelFlowUnitSetsTheDivisor)
{
    EngineBench b("FFlow");
    b.gauge.SetCaptionID(1);
    b.gauge.SetCaption(QStringLiteral("USG/Hr"));
    EngineDesigner d = b.Open();
    EXPECT_EQ(d.Form().UnitOption, 0);
    EXPECT_EQ(b.session.Divisor, 6.7f);
    EXPECT_FALSE(d.Form().IsShown("txtCaption"));
    d.SetUnit(1);
    EXPECT_EQ(d.Form().Unit, "Lbs/Hr");
    EXPECT_EQ(b.session.Divisor, 1.0f);
    b.gauge.SetCaption(QStringLiteral("usg/hr"));
    EXPECT_EQ(b.Open().Form().UnitOption, 1);
}

TEST(EngineDesigner, BadBoxRefusesTheWholeOk)
{
    RegionalGuard region('.', ',');
    for (const char* text : {"-", "-.", "x"}) {
        EngineBench b("OilTemp");
        EngineDesigner d = b.Open();
        const TridomoModel before = b.gauge;
        d.Form().Colour(ESwatch::Tics) = 0x777777;
        d.Form().Box(EBox::Top, 0) = QString::fromLatin1(text);
        EXPECT_TRUE(d.Ok().contains("Ring 3 Stop"));
        EXPECT_TRUE(b.gauge == before);
    }
    EngineBench b("OilTemp");
    EngineDesigner d = b.Open();
    d.Form().Scalar = "fast";
    EXPECT_TRUE(d.Ok().contains("Scalar"));
}

TEST(EngineDesigner, RepeatReachesEveryCopy)
{
    RegionalGuard region('.', ',');
    EngineBench b("N1");
    std::vector<TridomoModel> others(3, GaugeOf("N1"));
    b.session.Copies3D = {&b.gauge, &others[0], &others[1], &others[2]};
    EngineDesigner d = b.Open();
    d.Form().Box(EBox::Max, 0) = "120";
    d.Form().Check(ECheck::Repeat) = 1;
    ASSERT_EQ(d.Ok(), QString());
    for (TridomoModel& m : others) {
        m.SetScaleID(0);
        EXPECT_EQ(m.ScaleMaxValue(), 120);
    }
}

TEST(EngineDesigner, Presets)
{
    RegionalGuard region('.', ',');
    {
        EngineBench b("OilPress");
        EngineDesigner d = b.Open();
        d.Eicas();
        EXPECT_EQ(b.session.Size, QSize(106, 106));
        EXPECT_EQ(d.Form().Delta[0], "50");
        EXPECT_EQ(d.Form().Box(EBox::ScStart, 0), "120");
        EXPECT_EQ(d.Form().Box(EBox::ScStop, 0), "60");
        EXPECT_EQ(d.Form().Box(EBox::Top, 0), "100");
        EXPECT_EQ(d.Form().Colour(ESwatch::Value), 0x00FFFFFF);
        EXPECT_EQ(d.Form().NeedleID, "1");  // the walk ends on the last needle
    }
    {
        EngineBench b("N1");
        EngineDesigner d = b.Open();
        d.Eicas();
        b.gauge.SetNeedleID(0);
        EXPECT_DOUBLE_EQ(b.gauge.NeedleLength(), 19.04);
        EXPECT_EQ(b.gauge.NeedleStyle(), 3);
        b.gauge.SetNeedleID(1);
        EXPECT_EQ(b.gauge.NeedleLength(), 3);
        EXPECT_EQ(b.gauge.NeedleBase(), 19);
    }
    {
        EngineBench b("Oil");
        EngineDesigner d = b.Open();
        d.Eicas();
        EXPECT_EQ(b.session.Size, QSize());  // size unchanged
        EXPECT_EQ(d.Form().Box(EBox::ScStart, 1), b.Open().Form().Box(EBox::ScStart, 1));
    }
    {
        EngineBench b("Fuel");
        EngineDesigner d = b.Open();
        d.Standard();
        EXPECT_EQ(d.Form().Delta, (std::array<QString, 2>{"10", "10"}));
        EXPECT_EQ(d.Form().Delta1, (std::array<QString, 2>{"1", "1"}));
        EXPECT_EQ(d.Form().Box(EBox::Top, 1), d.Form().Box(EBox::Max, 1));
        EXPECT_EQ(b.session.Size, QSize(145, 145));
        b.gauge.SetCaptionID(0);
        EXPECT_EQ(b.gauge.CaptionY(), 6.12000024318696);
        b.gauge.SetAnnularID(4);
        EXPECT_FALSE(b.gauge.AnnularOn());
        EXPECT_EQ(b.gauge.AnnularInnerRadius(), 17);
        b.gauge.SetNeedleID(0);
        EXPECT_EQ(b.gauge.NeedleStyle(), 1);
    }
}

TEST(frmMgauge, OpensAndHandsBack)
{
    ScopedScriptedDialogs dialogs;
    RegionalGuard region('.', ',');
    EngineBench b("Oil");
    b.session.Title = "Oil 1";
    {
        frmMgauge d(b.session, b.gauge);
        EXPECT_EQ(d.windowTitle(), "Advanced settings: Oil 1");
        EXPECT_FALSE(d.Boxes[1][size_t(EBox::Max)]->isHidden());
        EXPECT_FALSE(d.Boxes[0][size_t(EBox::GrStop)]->isEnabled());
        QLineEdit* box = d.Boxes[0][size_t(EBox::Max)];
        box->setText("12a4");
        emit box->textEdited("12a4");
        EXPECT_EQ(box->text(), "12");
        d.Checks[size_t(ECheck::Tics)]->click();
        EXPECT_TRUE(d.txtDelta[0]->isHidden());
        EXPECT_TRUE(d.txtDelta[1]->isHidden());
        d.cmdExit_Click();
        EXPECT_TRUE(d.Applied());
        b.gauge.SetScaleID(0);
        EXPECT_EQ(b.gauge.ScaleMaxValue(), 12);
    }
    dialogs->modalAnswers.push_back(QDialog::Rejected);
    EXPECT_EQ(frmMgauge::Run(b.session), QDialog::Rejected);
    ASSERT_EQ(b.session.Returns.size(), 1u);
    EXPECT_FALSE(b.session.Returns[0].Ok);
}

TEST(EngineDesigner, RedLineRadiiByKind)
{
    RegionalGuard region('.', ',');
    const struct {
        const char* kind;
        bool sector;
        std::vector<int> rings;
        float radius;
    } cases[] = {
        {"Oil", false, {3, 0, 4, 7}, 9.35f},
        {"Fuel", false, {0, 3}, 9.35f},
        {"N1", false, {2}, 12.5f},
        {"N1", true, {2}, 15.5f},  // the sector needle's scale ring is on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.sector ? " sector" : ""));
        EngineBench b(QString::fromLatin1(c.kind));
        EngineDesigner d = b.Open();
        d.SetNeedleType(c.sector ? 3 : 2);  // ring 3 follows the needle's style
        d.Form().Check(ECheck::Redline) = 1;
        ASSERT_EQ(d.Ok(), QString());
        for (int ring : c.rings) {
            b.gauge.SetAnnularID(static_cast<int16_t>(ring));
            EXPECT_EQ(b.gauge.AnnularInnerRadius(), c.radius) << "ring " << ring;
        }
    }
    // Off again: the red rings take the ordinary rings' radius, and on "Oil"
    // rings 3 and 7 run to their scale's top.
    EngineBench b("Oil");
    {
        EngineDesigner on = b.Open();
        on.Form().Check(ECheck::Redline) = 1;
        ASSERT_EQ(on.Ok(), QString());
    }
    EngineDesigner d = b.Open();
    EXPECT_EQ(d.Form().Check(ECheck::Redline), 1);
    d.Form().Check(ECheck::Redline) = 0;
    ASSERT_EQ(d.Ok(), QString());
    EXPECT_EQ(Stop(b.gauge, 3), 100);
    EXPECT_EQ(Stop(b.gauge, 7), 110);
    b.gauge.SetAnnularID(3);
    EXPECT_EQ(b.gauge.AnnularInnerRadius(), 17);
}
