#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "client/designers/ColourSwatch.h"
#include "client/designers/FakeDesignerSession.h"
#include "client/designers/MiscDesigner.h"
#include "client/designers/frmMiscG.h"
#include "client/state/ClientGlobals.h"
#include "platform/agauge/FakeAGauge.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"

namespace {

OleColor CaptionColour(IAGauge& g, int c)
{
    g.SetCaptionID(c);
    return g.CaptionColor();
}
OleColor TicColour(IAGauge& g, int t)
{
    g.SetTicID(t);
    return g.TicColor();
}
QString CaptionText(IAGauge& g, int c)
{
    g.SetCaptionID(c);
    return g.Caption();
}

struct MiscBench {
    ClientGlobals globals;
    TempFolder folder;
    QString List(const QByteArray& bytes)
    {
        folder.Write("funlist.txt", bytes);
        return folder.File("funlist.txt");
    }
};

}  // namespace

TEST(MiscDesigner, RadioOptionsAndTheJetDisplaysBevel)
{
    MiscBench b;
    for (const char* tag : {"Jet frequency display", "Nav 1"}) {
        SCOPED_TRACE(tag);
        FakeAGauge g(QStringLiteral("NavCom"), 1);
        g.SetTag(QString::fromLatin1(tag));
        g.SetCaptionID(0);
        g.SetCaptionColor(0x0000AA);
        g.SetNeedleID(0);
        g.SetNeedleDigitalColor(0x00BB00);
        g.SetBevelOuter(1);
        MiscDesigner d(g, b.globals);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_EQ(d.Form().Labels, QStringList({"Digits", "Labels", "Brand"}));
        const bool jet = QString::fromLatin1(tag) == "Jet frequency display";
        EXPECT_EQ(d.Form().Shown.value(MiscControl::Bevel, false), jet);
        EXPECT_EQ(d.Form().Checks.value(MiscControl::Bevel, 0), jet ? 2 : 0);  // grey
        d.Form().Colours[MiscControl::Caption] = 0x0000AC;
        d.Form().Colours[MiscControl::Needle] = 0x00BC00;
        if (jet)
            d.Form().Checks[MiscControl::Bevel] = 1;  // ticked from grey
        ASSERT_EQ(d.Ok(), QString());
        for (int c = 0; c <= 5; ++c)
            EXPECT_EQ(CaptionColour(g, c), 0x0000ACu);
        g.SetNeedleID(1);
        EXPECT_EQ(g.NeedleDigitalColor(), 0x00BC00u);
        EXPECT_EQ(g.BevelOuter(), jet ? 2 : 1);  // grey writes 2, never 1
    }
}

TEST(MiscDesigner, SwitchesLoadAndWriteTheirFixedValues)
{
    MiscBench b;
    {
        FakeAGauge g(QStringLiteral("FlapLin"));
        g.SetTicID(3);
        g.SetTicWidth(0.6);
        MiscDesigner d(g, b.globals);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_EQ(d.Form().Checks.value(MiscControl::Wide), 0);
        g.SetTicID(3);
        g.SetTicWidth(0.75);
        {
            MiscDesigner wide(g, b.globals);
            ASSERT_EQ(wide.Load(), QString());
            EXPECT_EQ(wide.Form().Checks.value(MiscControl::Wide), 1);
            wide.Form().Checks[MiscControl::Wide] = 0;
            ASSERT_EQ(wide.Ok(), QString());
        }
        g.SetTicID(3);
        EXPECT_EQ(g.TicWidth(), 0.6);
        d.Form().Checks[MiscControl::Wide] = 1;
        d.Form().Colours[MiscControl::Needle] = 0x123456;
        ASSERT_EQ(d.Ok(), QString());
        g.SetTicID(3);
        EXPECT_EQ(g.TicWidth(), 0.9);
        EXPECT_EQ(TicColour(g, 3), 0x123456u);
        g.SetNeedleID(0);
        EXPECT_EQ(g.NeedleColor(), 0x123456u);
    }
    for (const char* direction : {"1", "1.0", "0"}) {
        SCOPED_TRACE(direction);
        FakeAGauge g(QStringLiteral("TrimInd"));
        g.SetCaptionID(1);
        g.SetCaption(QString::fromLatin1(direction));
        g.SetOutline(true);
        g.SetBevelOuter(0);
        MiscDesigner d(g, b.globals);
        ASSERT_EQ(d.Load(), QString());
        const bool exact = QString::fromLatin1(direction) == "1";
        EXPECT_EQ(d.Form().Checks.value(MiscControl::Direction), exact ? 1 : 0);
        EXPECT_EQ(d.Form().Checks.value(MiscControl::Outline), 1);
        EXPECT_EQ(d.Form().Checks.value(MiscControl::Bevel), 0);
        d.Form().Checks[MiscControl::Direction] = exact ? 0 : 1;  // the user flips the box
        ASSERT_EQ(d.Ok(), QString());
        EXPECT_EQ(CaptionText(g, 1), exact ? "0" : "1");
    }
    {
        FakeAGauge g(QStringLiteral("GenAnn"));
        g.SetCaptionID(0);
        g.SetCaption(QStringLiteral("B737"));
        MiscDesigner d(g, b.globals);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_EQ(d.Form().Acft, "B737");
        d.Form().Acft = "A320";
        ASSERT_EQ(d.Ok(), QString());
        EXPECT_EQ(CaptionText(g, 0), "A320");
    }
    {
        FakeAGauge g(QStringLiteral("GearInd"));
        MiscDesigner d(g, b.globals);
        ASSERT_EQ(d.Load(), QString());
        d.Form().Colours[MiscControl::Caption] = 0x0000CC;
        ASSERT_EQ(d.Ok(), QString());
        EXPECT_EQ(TicColour(g, 0), 0x0000CCu);
        EXPECT_EQ(g.CaptionID(), 0);
    }
    {
        FakeAGauge g(QStringLiteral("AutoP"));
        MiscDesigner d(g, b.globals);
        ASSERT_EQ(d.Load(), QString());
        EXPECT_FALSE(d.HasOptions());
    }
}

TEST(MiscDesigner, AnnunciatorBarAssignsAndInvertsAtOnce)
{
    MiscBench b;
    const QString list = b.List("\"Parking brake\",1,\"\"\r\n\"Fuel pump\",2,\"\"\r\n");
    FakeAGauge g(QStringLiteral("Cntls"));
    b.globals.CntlsInvertColors = 0;
    MiscDesigner d(g, b.globals, MiscLampColours{0x0040A2FF, 0x00608080});
    ASSERT_EQ(d.Load(list), QString());
    EXPECT_EQ(d.Form().Functions, QStringList({"Parking brake", "Fuel pump"}));
    EXPECT_EQ(d.Form().BoxDown, 0);
    EXPECT_TRUE(d.Form().AssignEnabled);
    d.ClickBox(4);
    d.Form().Function = 1;
    d.Assign();
    EXPECT_EQ(CaptionText(g, 4), "Fuel pump");
    b.globals.Eng.SetAnnCapID(4);
    EXPECT_EQ(b.globals.Eng.AnnCaptions(), "Fuel pump");
    EXPECT_FALSE(d.Form().AssignEnabled);
    d.SetInvert(true);
    EXPECT_EQ(b.globals.CntlsInvertColors, 1);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(TicColour(g, i), 0x0040A2FFu);
        EXPECT_EQ(CaptionColour(g, i), 0u);
    }
    d.SetInvert(false);
    EXPECT_EQ(TicColour(g, 17), 0x00608080u);
    EXPECT_EQ(CaptionColour(g, 17), 0x0040A2FFu);
}

TEST(MiscDesigner, FunctionListMissingOrEmpty)
{
    MiscBench b;
    FakeAGauge g(QStringLiteral("Cntls"));
    MiscDesigner d(g, b.globals);
    const QString missing = b.folder.File("none.txt");
    EXPECT_EQ(d.Load(missing), missing + " not found");
    EXPECT_FALSE(d.Form().Annunciators);
    const QString empty = b.List("");
    EXPECT_TRUE(d.Load(empty).contains("holds no functions"));
    EXPECT_FALSE(d.Form().AssignEnabled);
    d.Assign();  // nothing to assign
    b.globals.Eng.SetAnnCapID(0);
    EXPECT_EQ(b.globals.Eng.AnnCaptions(), QString());
}

TEST(frmMiscG, OpensWithTheGaugesOptionsAndHandsBack)
{
    ScopedScriptedDialogs dialogs;
    MiscBench b;
    FakeAGauge flap(QStringLiteral("FlapLin"));
    FakeDesignerSession session;
    session.Name = "FlapLin";
    session.Title = "Flaps";
    session.Box = &flap;
    {
        frmMiscG d(session, flap);
        EXPECT_EQ(d.windowTitle(), "Advanced settings: Flaps");
        EXPECT_FALSE(d.clrBlue->isHidden());
        EXPECT_TRUE(d.chkOutline->isHidden());
        EXPECT_TRUE(d.Frame3->isHidden());
        dialogs->colourAnswers.push_back(QColor(0, 0, 0xEE));
        d.Swatch_Release(d.clrBlue, Qt::LeftButton);
        d.cmdExit_Click();
        EXPECT_TRUE(d.Applied());
        EXPECT_EQ(TicColour(flap, 1), 0x00EE0000u);
    }
    FakeAGauge trim(QStringLiteral("TrimInd"));
    trim.SetBevelOuter(2);
    session.Box = &trim;
    session.Name = "TrimInd";
    {
        frmMiscG d(session, trim);
        EXPECT_EQ(d.chkBevel->checkState(), Qt::PartiallyChecked);
        d.chkBevel->setCheckState(Qt::Unchecked);
        d.cmdExit_Click();
        EXPECT_EQ(trim.BevelOuter(), 0);
    }
    FakeAGauge jet(QStringLiteral("AutoP"));
    session.Box = &jet;
    session.Name = "AutoP";
    {
        frmMiscG d(session, jet);
        EXPECT_EQ(d.windowTitle(), "No advanced options here");
    }
    FakeAGauge bar(QStringLiteral("Cntls"));
    session.Box = &bar;
    session.Name = "Cntls";
    session.FunctionList = b.folder.File("none.txt");
    dialogs->modalAnswers.push_back(QDialog::Rejected);
    EXPECT_EQ(frmMiscG::Run(session), QDialog::Rejected);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, session.FunctionList + " not found");
    EXPECT_EQ(dialogs->messages[0].title, "File error");
    ASSERT_EQ(session.Returns.size(), 1u);
    EXPECT_FALSE(session.Returns[0].Ok);

    session.FunctionList = b.List("\"Anti ice\",3,\"\"\r\n");
    frmMiscG d(session, bar);
    EXPECT_FALSE(d.Frame3->isHidden());
    EXPECT_TRUE(d.optBox[0]->isChecked());
    EXPECT_TRUE(d.cmdBox->isEnabled());
    d.optBox[5]->click();
    d.cmdBox->click();
    EXPECT_EQ(d.optBox[5]->text(), "Anti ice");
    EXPECT_FALSE(d.cmdBox->isEnabled());
    d.chkInvert->click();
    EXPECT_EQ(Globals().CntlsInvertColors, 1);
    Globals().CntlsInvertColors = 0;
    Globals().Eng = clsEng{};
}
