#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "client/designers/ColourSwatch.h"
#include "client/designers/FakeDesignerSession.h"
#include "client/designers/TapeDesigner.h"
#include "client/designers/frmTgauge.h"
#include "client/panel/EnginePresets.h"
#include "client/panel/TapeLayout.h"
#include "platform/agauge/FakeAGauge.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"

namespace {

constexpr int32_t kGauge = 0x00202020;

struct TapeBench {
    EnginePresets presets{[] { return static_cast<OleColor>(kGauge); }};

    // A tape as the panel build leaves it: its family's preset, a scale of
    // 150 with lines at 100 and 120, numeral and colours set.
    FakeAGauge Tape(const QString& kind, int family, int mirror = 0)
    {
        FakeAGauge g(kind);
        presets.ApplyStyle(g, family, static_cast<std::int16_t>(mirror));
        TapeDesigner d(g, presets, kGauge);
        EXPECT_EQ(d.Load(), QString());
        TapeForm& f = d.Form();
        f.Max = "150";
        f.AmberLine = "100";
        f.Redline = "120";
        f.Scalar = "1";
        f.Value = true;
        f.ValueColour = 0x00FF00;
        f.Amber = f.Red = true;
        f.AmberColour = 0x0000AA;
        f.RedColour = 0x0000FF;
        f.TapeColour = 0x00AA00;
        f.ScaleColour = 0xFFFFFF;
        EXPECT_EQ(d.Ok({}), QString());
        return g;
    }
};

double Inner(IAGauge& g, int tic)
{
    g.SetTicID(tic);
    return g.TicInnerRadius();
}
double Outer(IAGauge& g, int tic)
{
    g.SetTicID(tic);
    return g.TicOuterRadius();
}
OleColor TicColour(IAGauge& g, int tic)
{
    g.SetTicID(tic);
    return g.TicColor();
}
QString CaptionText(IAGauge& g, int c)
{
    g.SetCaptionID(c);
    return g.Caption();
}

void ExpectSameForm(const TapeForm& a, const TapeForm& b)
{
    EXPECT_EQ(a.AmberLine, b.AmberLine);
    EXPECT_EQ(a.Redline, b.Redline);
    EXPECT_EQ(a.Max, b.Max);
    EXPECT_EQ(a.Scalar, b.Scalar);
    EXPECT_EQ(a.AmberColour, b.AmberColour);
    EXPECT_EQ(a.RedColour, b.RedColour);
    EXPECT_EQ(a.TapeColour, b.TapeColour);
    EXPECT_EQ(a.ScaleColour, b.ScaleColour);
    EXPECT_EQ(a.ValueColour, b.ValueColour);
    EXPECT_EQ(a.Amber, b.Amber);
    EXPECT_EQ(a.Red, b.Red);
    EXPECT_EQ(a.Value, b.Value);
    EXPECT_EQ(a.Mirror, b.Mirror);
    EXPECT_EQ(a.Family, b.Family);
}

}  // namespace

TEST(TapeLayouts, LinePositionsBothWays)
{
    double p = 0, v = 0;
    ASSERT_TRUE(TapeLayouts::LinePosition(-4.8, 2.41, 100, 80, p));
    EXPECT_EQ(static_cast<double>(static_cast<float>(p)), 0.9679999947547913);
    ASSERT_TRUE(TapeLayouts::LineValue(-4.8, 2.41, 100, static_cast<float>(p), v));
    EXPECT_NEAR(v, 79.9999999272509, 1e-9);
    ASSERT_TRUE(TapeLayouts::LinePosition(-1.7, 1.65, 150, 100, p));
    EXPECT_EQ(static_cast<double>(static_cast<float>(p)), 0.5333333611488342);
    ASSERT_TRUE(TapeLayouts::LinePosition(0, 10, 100, -20, p));
    EXPECT_EQ(p, -2);  // outside the scale is allowed
    EXPECT_FALSE(TapeLayouts::LinePosition(0, 10, 0, 5, p));
    EXPECT_FALSE(TapeLayouts::LinePosition(3, 3, 100, 5, p));
    EXPECT_FALSE(TapeLayouts::LineValue(3, 3, 100, 5, v));
    EXPECT_EQ(TapeLayouts::FamilyIndex("747"), 0);
    EXPECT_EQ(TapeLayouts::FamilyIndex("F100"), 1);
    EXPECT_EQ(TapeLayouts::FamilyIndex("737"), 2);
    EXPECT_EQ(TapeLayouts::FamilyIndex("A320"), 2);
    // The 737 scale ends at tic 9's inner radius, the F100 tape colour is tic 1.
    EXPECT_FALSE(TapeLayouts::Secondary(2).end.outer);
    EXPECT_EQ(TapeLayouts::Secondary(1).tapeReadTic, 1);
}

TEST(TapeDesigner, AmberLineOnA747EprTape)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    FakeAGauge g(QStringLiteral("tpEPR"));
    b.presets.Set747EPRType(g);
    TapeDesigner d(g, b.presets, kGauge);
    ASSERT_EQ(d.Load(), QString());
    d.Form().Max = "100";
    d.Form().AmberLine = "80";
    d.Form().Redline = "90";
    ASSERT_EQ(d.Ok({}), QString());
    EXPECT_EQ(Inner(g, 3), 0.9679999947547913);
    EXPECT_EQ(Outer(g, 3), 0.9679999947547913 + 0.07);
    EXPECT_EQ(CaptionText(g, 4), "90");
    TapeDesigner again(g, b.presets, kGauge);
    ASSERT_EQ(again.Load(), QString());
    EXPECT_TRUE(again.Form().AmberLine.startsWith("79.99999992")) << again.Form().AmberLine.toStdString();
}

TEST(TapeDesigner, RedLineOnA737OilTape)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    FakeAGauge g(QStringLiteral("tpOilT"));
    b.presets.Set737OilTType(g, 0);
    TapeDesigner d(g, b.presets, kGauge);
    ASSERT_EQ(d.Load(), QString());
    d.Form().Max = "150";
    d.Form().Redline = "100";
    d.Form().AmberLine = "90";
    ASSERT_EQ(d.Ok({}), QString());
    EXPECT_EQ(Inner(g, 4), 0.5333333611488342);
    EXPECT_EQ(Outer(g, 4), 0.5333333611488342);
}

// Every kind in every family: after one OK, opening and OK unchanged give
// the same fields and the same elements.
TEST(TapeDesigner, LoadThenOkUnchangedWritesBackWhatItRead)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    for (const char* kind : {"tpEPR", "tpN1", "tpN2", "tpEGT", "tpOilP", "tpOilT", "tpOilQ", "tpVib"}) {
        for (int family = 0; family < 3; ++family) {
            for (int mirror = 0; mirror < 2; ++mirror) {
                SCOPED_TRACE(std::string(kind) + " family " + std::to_string(family) + " mirror " +
                             std::to_string(mirror));
                FakeAGauge g = b.Tape(QString::fromLatin1(kind), family, mirror);
                TapeDesigner first(g, b.presets, kGauge);
                ASSERT_EQ(first.Load(), QString());
                ASSERT_EQ(first.Ok({}), QString());
                const double amber = Inner(g, 3), red = Inner(g, 4);
                const OleColor scale = TicColour(g, 0);
                const int width = g.Width(), height = g.Height();
                TapeDesigner second(g, b.presets, kGauge);
                ASSERT_EQ(second.Load(), QString());
                ExpectSameForm(second.Form(), first.Form());
                ASSERT_EQ(second.Ok({}), QString());
                EXPECT_EQ(Inner(g, 3), amber);
                EXPECT_EQ(Inner(g, 4), red);
                EXPECT_EQ(TicColour(g, 0), scale);
                EXPECT_EQ(g.Width(), width);
                EXPECT_EQ(g.Height(), height);
            }
        }
    }
}

TEST(TapeDesigner, FamiliesOfferWhatTheyApply)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    {
        FakeAGauge g = b.Tape("tpOilT", 0);
        TapeDesigner d(g, b.presets, kGauge);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_FALSE(d.Form().IsEnabled("clrAmber"));
        EXPECT_FALSE(d.Form().IsEnabled("clrTape"));
        EXPECT_TRUE(d.Form().IsEnabled("clrValue"));  // OK paints the numeral with it
        EXPECT_EQ(d.Form().ValueColour, 0x00FF00);
        EXPECT_EQ(d.Form().TapeColour, TapeForm::kSwatchStart);
    }
    {
        FakeAGauge g = b.Tape("tpOilP", 1);
        EXPECT_EQ(TicColour(g, 1), 0x00AA00u);  // the F100 tape colour
        EXPECT_EQ(TicColour(g, 2), static_cast<OleColor>(kGauge));
        TapeDesigner d(g, b.presets, kGauge);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_EQ(d.Form().TapeColour, 0x00AA00);
        EXPECT_TRUE(d.Form().Dual);
        EXPECT_FALSE(d.Form().IsEnabled("txtAmberLine"));
    }
    {
        FakeAGauge g = b.Tape("tpN1", 0);
        TapeDesigner d(g, b.presets, kGauge);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_FALSE(d.Form().IsEnabled("chkLR"));  // the 747 presets take no mirror
        EXPECT_EQ(d.Form().TapeColour, 0x00AA00);
        EXPECT_EQ(TicColour(g, 5), 0x00AA00u);
    }
}

TEST(TapeDesigner, FamilyFromTheCaptionAndPresetOnOk)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    FakeAGauge n1 = b.Tape("tpN1", 0);
    n1.SetCaptionID(1);
    n1.SetCaption(QStringLiteral("737"));
    TapeDesigner d(n1, b.presets, kGauge);
    ASSERT_EQ(d.Load(), QString());
    EXPECT_EQ(d.Form().Family, 2);
    d.Form().ValueColour ^= 0x10;  // any change lays the tape out from its preset
    ASSERT_EQ(d.Ok({}), QString());
    EXPECT_EQ(CaptionText(n1, 1), "747");

    FakeAGauge oilq = b.Tape("tpOilQ", 0);
    EXPECT_EQ(CaptionText(oilq, 1), "737");  // the 747 look of the oil quantity is the 737 preset
}

TEST(TapeDesigner, NumeralOffPaintsItInTheGaugeColour)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    FakeAGauge g = b.Tape("tpEGT", 1);
    TapeDesigner d(g, b.presets, kGauge);
    ASSERT_EQ(d.Load(), QString());
    EXPECT_TRUE(d.Form().Value);
    d.Form().Value = false;
    ASSERT_EQ(d.Ok({}), QString());
    EXPECT_EQ(TicColour(g, 6), static_cast<OleColor>(kGauge));
    g.SetCaptionID(0);
    EXPECT_EQ(g.CaptionColor(), static_cast<OleColor>(kGauge));
    TapeDesigner again(g, b.presets, kGauge);
    ASSERT_EQ(again.Load(), QString());
    EXPECT_FALSE(again.Form().Value);
}

TEST(TapeDesigner, BadFieldsRefuseWithTheTapeUnchanged)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    const struct {
        const char* kind;
        int family;
        const char* max;
        const char* scalar;
        const char* says;
    } cases[] = {
        {"tpN1", 0, "0", "1", "Scale max"},
        {"tpOilT", 2, "0", "1", "Scale max"},
        {"tpN1", 1, "150", "fast", "Scalar"},
        {"tpOilP", 0, "txtMax", "1", "Scale max"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FakeAGauge g = b.Tape(QString::fromLatin1(c.kind), c.family);
        const double amber = Inner(g, 3);
        g.SetScaleID(0);
        const double originX = g.ScaleOriginX();
        g.SetCaptionID(0);
        const double captionX = g.CaptionX();
        TapeDesigner d(g, b.presets, kGauge);
        ASSERT_EQ(d.Load(), QString());
        d.Form().Max = QString::fromLatin1(c.max);
        d.Form().Scalar = QString::fromLatin1(c.scalar);
        d.Form().Mirror = true;
        const QString refusal = d.Ok({});
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.says))) << refusal.toStdString();
        EXPECT_EQ(CaptionText(g, 3), "150");
        EXPECT_EQ(Inner(g, 3), amber);
        g.SetScaleID(0);
        EXPECT_EQ(g.ScaleOriginX(), originX);  // no mirrored preset either
        g.SetCaptionID(0);
        EXPECT_EQ(g.CaptionX(), captionX);
    }
    // A zero maximum on the F100 oil tape places no line, so it is taken.
    FakeAGauge f100 = b.Tape("tpOilP", 1);
    TapeDesigner d(f100, b.presets, kGauge);
    ASSERT_EQ(d.Load(), QString());
    d.Form().Max = "0";
    EXPECT_EQ(d.Ok({}), QString());
}

TEST(TapeDesigner, ATapeShortOfElementsIsNotEdited)
{
    FakeAGauge g(QStringLiteral("tpN1"));
    g.SetElementCounts(5, 2, 1, 0, 0, 1);
    TapeBench b;
    TapeDesigner d(g, b.presets, kGauge);
    EXPECT_TRUE(d.Load().contains("cannot be edited"));
}

TEST(TapeDesigner, RepeatWalksTheCopiesOfTheSameName)
{
    RegionalGuard region('.', ',');
    TapeBench b;
    std::vector<FakeAGauge> tapes;
    for (int e = 0; e < 4; ++e)
        tapes.emplace_back(b.Tape("tpN1", 1));
    FakeAGauge other = b.Tape("tpN2", 1);
    std::vector<IAGauge*> copies;
    for (auto& t : tapes)
        copies.push_back(&t);
    copies.push_back(&other);
    TapeDesigner d(tapes[1], b.presets, kGauge);
    ASSERT_EQ(d.Load(), QString());
    d.Form().Max = "200";
    d.Form().Mirror = true;
    d.Form().Repeat = true;
    ASSERT_EQ(d.Ok(copies), QString());
    for (auto& t : tapes) {
        EXPECT_EQ(CaptionText(t, 3), "200");
        t.SetCaptionID(0);
        EXPECT_GT(t.CaptionX(), 0);  // mirrored
    }
    EXPECT_EQ(CaptionText(other, 3), "150");

    d.Form().Repeat = false;
    d.Form().Max = "180";
    ASSERT_EQ(d.Ok(copies), QString());
    EXPECT_EQ(CaptionText(tapes[1], 3), "180");
    EXPECT_EQ(CaptionText(tapes[0], 3), "200");
}

TEST(frmTgauge, FieldsFilterAndRunHandsBack)
{
    ScopedScriptedDialogs dialogs;
    RegionalGuard region('.', ',');
    TapeBench b;
    FakeAGauge g = b.Tape("tpN1", 1);
    g.SetTicID(4);
    g.SetTicInnerRadius(-10);  // a red line below the scale start
    FakeAGauge second = b.Tape("tpN1", 1);
    FakeDesignerSession session;
    session.Name = "tpN1";
    session.Box = &g;
    session.Copies = {&g, &second};
    session.Gauge = kGauge;
    {
        frmTgauge d(session, g);
        EXPECT_EQ(d.windowTitle(), "Engine instrument settings");
        EXPECT_EQ(d.txtRedline->text(), "0");
        EXPECT_TRUE(d.chkDual->isHidden());
        d.txtMax->setText("-");
        emit d.txtMax->textEdited("-");
        EXPECT_EQ(d.txtMax->text(), "0");
        d.txtAmberLine->setText("-5");
        emit d.txtAmberLine->textEdited("-5");
        EXPECT_EQ(d.txtAmberLine->text(), "-5");
        dialogs->colourAnswers.push_back(QColor(1, 2, 3));
        d.Swatch_Release(d.clrScale, Qt::RightButton);  // other buttons do nothing
        EXPECT_EQ(d.clrScale->Colour(), 0xFFFFFF);
        d.Swatch_Release(d.clrScale, Qt::LeftButton);
        EXPECT_EQ(d.clrScale->Colour(), 0x030201);
        d.cmdCancel_Click();
        EXPECT_EQ(TicColour(g, 0), 0xFFFFFFu);  // Cancel applies nothing
    }
    frmTgauge d(session, g);
    d.txtMax->setText("0");
    d.cmdExit_Click();
    EXPECT_FALSE(d.Applied());
    ASSERT_EQ(dialogs->messages.size(), 1u);

    dialogs->messages.clear();
    dialogs->modalAnswers.push_back(QDialog::Accepted);
    session.Where = QPoint(40, 50);
    EXPECT_EQ(frmTgauge::Run(session), QDialog::Accepted);
    ASSERT_EQ(session.Returns.size(), 1u);
    EXPECT_TRUE(session.Returns[0].Ok);
    EXPECT_FALSE(session.Returns[0].RepeatForEngines);
    EXPECT_EQ(session.Returns[0].CurrentCopy, -1);

    FakeAGauge bare(QStringLiteral("tpN1"));
    bare.SetElementCounts(3, 2, 1, 0, 0, 1);
    session.Box = &bare;
    EXPECT_EQ(frmTgauge::Run(session), QDialog::Rejected);
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows.size(), 1u);  // the short tape never opened
}
