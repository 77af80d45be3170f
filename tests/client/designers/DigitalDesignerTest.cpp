#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "client/designers/ColourSwatch.h"
#include "client/designers/DigitalDesigner.h"
#include "client/designers/FakeDesignerSession.h"
#include "client/designers/frmDGauge.h"
#include "platform/agauge/FakeAGauge.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"

namespace {

FakeAGauge Readout(double inner, double outer)
{
    FakeAGauge g(QStringLiteral("dgN1"));
    g.SetTicID(0);
    g.SetTicInnerRadius(inner);
    g.SetTicOuterRadius(outer);
    g.SetCaptionID(0);
    g.SetCaptionColor(0x00AA00);
    g.SetTicID(1);
    g.SetTicColor(0x000011);
    g.SetCaptionID(2);
    g.SetCaption(QStringLiteral("2"));
    return g;
}

double Inner(IAGauge& g)
{
    g.SetTicID(0);
    return g.TicInnerRadius();
}
double Outer(IAGauge& g)
{
    g.SetTicID(0);
    return g.TicOuterRadius();
}

}  // namespace

TEST(DigitalDesigner, TheBoxActsAtOnce)
{
    const struct {
        double inner, outer;
        bool box;
        double newInner, newOuter;
    } cases[] = {{-99, -99, false, -99, -99}, {0.5, -0.5, true, 0.7, -0.7}, {0.7, -0.7, true, 0.7, -0.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        FakeAGauge g = Readout(c.inner, c.outer);
        DigitalDesigner d(g);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_EQ(d.Form().Box, c.box);
        d.SetBox(c.box);  // the user ticks the box as it shows
        EXPECT_EQ(Inner(g), c.newInner);
        EXPECT_EQ(Outer(g), c.newOuter);
        EXPECT_EQ(d.Form().TextColour, 0x00AA00);
        EXPECT_EQ(d.Form().BackColour, 0x000011);
        EXPECT_EQ(d.Form().Scalar, "2");
    }
    FakeAGauge g = Readout(0.7, -0.7);
    DigitalDesigner d(g);
    ASSERT_EQ(d.Load(), QString());
    d.SetBox(false);
    EXPECT_EQ(Inner(g), -99);
    EXPECT_EQ(Outer(g), -99);
}

// A readout whose file held no scalar: the box shows 1, the reader's own
// default; OK with nothing changed leaves the file's empty scalar, which
// reads as 1 again.
TEST(DigitalDesigner, AnEmptyScalarShowsOne)
{
    FakeAGauge g = Readout(-99, -99);
    g.SetCaptionID(2);
    g.SetCaption(QString());
    DigitalDesigner d(g);
    ASSERT_EQ(d.Load(), QString());
    EXPECT_EQ(d.Form().Scalar, "1");
    std::vector<IAGauge*> copies{&g};
    EXPECT_EQ(d.Ok(copies), QString());
    g.SetCaptionID(2);
    EXPECT_EQ(g.Caption(), QString());
    DigitalDesigner again(g);
    ASSERT_EQ(again.Load(), QString());
    EXPECT_EQ(again.Form().Scalar, "1");
}

TEST(DigitalDesigner, OkWritesAndRepeatsOverTheCopies)
{
    RegionalGuard region('.', ',');
    std::vector<FakeAGauge> readouts;
    for (int e = 0; e < 4; ++e)
        readouts.push_back(Readout(-99, -99));
    FakeAGauge other(QStringLiteral("dgN2"));
    std::vector<IAGauge*> copies;
    for (auto& r : readouts)
        copies.push_back(&r);
    copies.push_back(&other);
    DigitalDesigner d(readouts[2]);
    ASSERT_EQ(d.Load(), QString());
    d.SetBox(true);
    d.Form().TextColour = 0x0000FF;
    d.Form().Scalar = "0.5";
    d.Form().Repeat = true;
    ASSERT_EQ(d.Ok(copies), QString());
    for (auto& r : readouts) {
        r.SetCaptionID(0);
        EXPECT_EQ(r.CaptionColor(), 0x0000FFu);
        r.SetCaptionID(2);
        EXPECT_EQ(r.Caption(), "0.5");
    }
    EXPECT_EQ(Inner(readouts[2]), 0.7);
    EXPECT_EQ(Inner(readouts[0]), -99);  // the box is not repeated
    other.SetCaptionID(0);
    EXPECT_NE(other.CaptionColor(), 0x0000FFu);

    d.Form().Scalar = "fast";
    EXPECT_TRUE(d.Ok(copies).contains("Scalar"));
    readouts[2].SetCaptionID(2);
    EXPECT_EQ(readouts[2].Caption(), "0.5");
}

TEST(frmDGauge, OpensAndHandsBack)
{
    ScopedScriptedDialogs dialogs;
    RegionalGuard region('.', ',');
    FakeAGauge g = Readout(-99, -99);
    FakeAGauge second = Readout(-99, -99);
    FakeDesignerSession session;
    session.Name = "dgN1";
    session.Box = &g;
    session.Copies = {&g, &second};
    {
        frmDGauge d(session, g);
        EXPECT_EQ(d.windowTitle(), "Advanced Digital settings");
        EXPECT_FALSE(d.chkBox->isChecked());
        d.chkBox->click();
        EXPECT_EQ(Inner(g), 0.7);
        dialogs->colourAnswers.push_back(QColor(0x10, 0x20, 0x30));
        d.Swatch_Release(d.clrText, Qt::LeftButton);
        d.cmdCancel_Click();
        g.SetCaptionID(0);
        EXPECT_EQ(g.CaptionColor(), 0x00AA00u);  // Cancel applies no colour
        EXPECT_EQ(Inner(g), 0.7);                // the box stays
    }
    dialogs->modalAnswers.push_back(QDialog::Accepted);
    EXPECT_EQ(frmDGauge::Run(session), QDialog::Accepted);
    ASSERT_EQ(session.Returns.size(), 1u);
    EXPECT_TRUE(session.Returns[0].Ok);

    FakeAGauge bare(QStringLiteral("dgN1"));
    bare.SetElementCounts(1, 1, 1, 0, 0, 1);
    session.Box = &bare;
    EXPECT_EQ(frmDGauge::Run(session), QDialog::Rejected);
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows.size(), 1u);
}
