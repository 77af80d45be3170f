#include <gtest/gtest.h>
#include <QLocale>
#include <functional>
#include <limits>
#include "platform/agauge/FakeAGauge.h"

namespace {
FakeAGauge Gauge(int tics, int captions, int scales, int needles, int hubs, int fonts)
{
    FakeAGauge g;
    g.SetElementCounts(tics, captions, scales, needles, hubs, fonts);
    return g;
}
}  // namespace

TEST(AGaugeModel, SelectorsAddressTheChosenElementAndKeepTheirValue)
{
    FakeAGauge g = Gauge(6, 3, 3, 2, 3, 2);
    g.SetTicID(5);
    g.SetTicInnerRadius(-5);
    g.SetTicOuterRadius(-5);
    g.SetTicColor(0x0080FF);
    g.SetTicID(2);
    g.SetTicColor(0x123456);
    g.SetCaptionID(1);
    g.SetCaption("Anti-Ice");
    g.SetCaptionX(-0.6562);
    g.SetHubID(2);
    g.SetHubColor(0x808080);
    g.SetNeedleID(1);
    g.SetNeedleDigitalX(2.7);
    g.SetScaleID(2);
    g.SetScalePosition(1.25);
    g.SetFontID(1);
    g.SetFontName("Courier");
    g.SetFontSize(10);

    // Each selector still points where it was last written.
    EXPECT_EQ(g.TicID(), 2);
    EXPECT_EQ(g.TicColor(), 0x123456u);
    EXPECT_EQ(g.Caption(), "Anti-Ice");
    EXPECT_DOUBLE_EQ(g.CaptionX(), -0.6562);
    EXPECT_EQ(g.Font(), "Courier");
    EXPECT_DOUBLE_EQ(g.FontSize(), 10);
    EXPECT_DOUBLE_EQ(g.ScalePosition(), 1.25);
    EXPECT_DOUBLE_EQ(g.NeedleDigitalX(), 2.7);

    const auto& tics = g.TicElements();
    EXPECT_DOUBLE_EQ(tics[5].InnerRadius, -5);
    EXPECT_DOUBLE_EQ(tics[5].OuterRadius, -5);
    EXPECT_EQ(tics[5].Color, 0x0080FFu);
    EXPECT_EQ(g.CaptionElements()[0].Text, "");
    EXPECT_EQ(g.HubElements()[2].Color, 0x808080u);
    EXPECT_EQ(g.FontElements()[0].Name, "Arial");
    EXPECT_EQ(g.NeedleUpperBound(), 1);
}

TEST(AGaugeModel, ReachingAMissingElementFailsAndChangesNothing)
{
    FakeAGauge g = Gauge(3, 2, 1, 1, 1, 1);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"tic past the last",
         [&] {
             g.SetTicID(3);
             g.SetTicColor(1);
         }},
        {"caption past the last",
         [&] {
             g.SetCaptionID(2);
             g.SetCaption("x");
         }},
        {"scale past the last",
         [&] {
             g.SetScaleID(1);
             g.SetScaleOriginX(1);
         }},
        {"needle past the last",
         [&] {
             g.SetNeedleID(1);
             g.SetNeedleValue(1.0);
         }},
        {"hub past the last",
         [&] {
             g.SetHubID(1);
             g.SetHubColor(1);
         }},
        {"font past the last",
         [&] {
             g.SetFontID(1);
             g.SetFontSize(9);
         }},
        {"negative selector", [&] { g.SetTicID(-1); }},
        {"selector beyond 16 bits", [&] { g.SetCaptionID(70000); }},
        {"needle text that is no number",
         [&] {
             g.SetNeedleID(0);
             g.SetNeedleValue(QString("12a"));
         }},
        {"brightness above 255",
         [&] {
             g.SetNeedleID(0);
             g.SetNeedleDigitalBrightness(256);
         }},
        {"font size 0",
         [&] {
             g.SetFontID(0);
             g.SetFontSize(0);
         }},
        {"caption of infinity",
         [&] {
             g.SetCaptionID(0);
             g.SetCaption(std::numeric_limits<double>::infinity());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.act(), AGaugeError);
    }
    for (const AGaugeTic& t : g.TicElements())
        EXPECT_EQ(t.Color, 0xFFFFFFu);
    EXPECT_EQ(g.CaptionElements()[1].Text, "");
}

TEST(AGaugeModel, NumbersBecomeTheirShortestText)
{
    FakeAGauge g = Gauge(0, 1, 1, 1, 0, 1);
    struct Case {
        std::function<void()> set;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {[&] { g.SetCaption(2.4); }, "2.4"},
        {[&] { g.SetCaption(100.1); }, "100.1"},
        {[&] { g.SetCaption(95); }, "95"},
        {[&] { g.SetCaption(325); }, "325"},
        {[&] { g.SetCaption(0.1f); }, "0.1"},
        {[&] { g.SetCaption(0); }, "0"},
        {[&] { g.SetCaption(-0.0); }, "0"},
        {[&] { g.SetCaption(1234567.0f); }, "1234567"},
        {[&] { g.SetCaption("<b>ACFT TYPE</b>"); }, "<b>ACFT TYPE</b>"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(g.Caption(), c.shown);
    }
    g.SetNeedleValue(QString(" 118.35 "));
    EXPECT_DOUBLE_EQ(g.NeedleValue(), 118.35);
    // A PC with a decimal comma hands the radio texts with its comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    g.SetNeedleValue(QString("121,5"));
    EXPECT_DOUBLE_EQ(g.NeedleValue(), 121.5);
    g.SetNeedleValue(QString("118.35"));
    EXPECT_DOUBLE_EQ(g.NeedleValue(), 118.35);
    QLocale::setDefault(QLocale::c());
    g.SetNeedleDigitalDecimals(2);
    g.SetNeedleValue(119.0);
    EXPECT_EQ(g.NeedleText(), "119.00");
}

TEST(AGaugeModel, CaptionAndHubCountsCanBeRewrittenAndZeroRemovesAll)
{
    FakeAGauge g("NavCom", 0);
    ASSERT_EQ(g.Captions(), 7);
    g.SetCaptionID(6);
    g.SetCaptions(0);
    g.SetHubs(0);
    EXPECT_EQ(g.Captions(), 0);
    EXPECT_EQ(g.Hubs(), 0);
    EXPECT_EQ(g.CaptionID(), 6);  // the selector keeps its value
    EXPECT_THROW(g.SetCaptionColor(0), AGaugeError);
    g.SetCaptions(2);
    g.SetCaptionID(1);
    EXPECT_EQ(g.Caption(), "");
}

TEST(AGaugeModel, PlaceAndSizeAreWholePixels)
{
    FakeAGauge g("tpN1", 1);
    EXPECT_EQ(g.Name(), "tpN1");
    EXPECT_EQ(g.Index(), 1);
    g.SetTop(12.6);
    g.SetLeft(-40.2);
    g.SetWidth(5400 / 2.071823);
    g.SetHeight(20);
    EXPECT_EQ(g.Top(), 13);
    EXPECT_EQ(g.Left(), -40);  // a hidden gear or flap box sits at a negative Top/Left
    EXPECT_EQ(g.Width(), 2606);
    EXPECT_EQ(g.Height(), 20);
    EXPECT_THROW(g.SetWidth(-1), AGaugeError);
    g.ZOrder();
    EXPECT_EQ(g.ZOrderCalls(), 1);
    g.Setoutline(1);
    EXPECT_TRUE(g.Outline());
    EXPECT_EQ(g.outline(), 1);
}
