// The engine designer on dials with fewer rings than their kind lays out:
// the boxes of the missing rings keep their unloaded texts and do not stop
// OK (an "Oil" dial with the first scale's four rings only, say), while a
// box of a ring the dial has is still checked.
#include <gtest/gtest.h>

#include "client/designers/EngineDesigner.h"
#include "client/designers/FakeDesignerSession.h"
#include "tridomo/model/TridomoModel.h"

namespace {

TridomoModel Dial(int annulars)
{
    TridomoModel m;
    m.SetScales(2);
    m.SetAnnulars(static_cast<int16_t>(annulars));
    m.Settics(4);
    m.SetNeedles(2);
    m.SetCaptions(4);
    m.SetHubs(1);
    for (int16_t s = 0; s < 2; ++s) {
        m.SetScaleID(s);
        m.SetScaleMaxValue(100);
    }
    for (int16_t a = 0; a < annulars; ++a) {
        m.SetAnnularID(a);
        m.SetAnnularStartValue(10 * a);
        m.SetAnnularStopValue(10 * a + 10);
    }
    for (int16_t n = 0; n < 2; ++n) {
        m.SetNeedleID(n);
        m.SetNeedleParameter(QStringLiteral("45"));
    }
    for (int16_t c = 0; c < 4; ++c) {
        m.SetCaptionID(c);
        m.SetCaption(QStringLiteral("cap%1").arg(c));
    }
    return m;
}

TEST(EngineDesignerRings, MissingRingsDoNotStopOk)
{
    const struct {
        const char* name;
        int annulars;
    } cases[] = {{"Fuel", 1}, {"Oil", 4}, {"N1", 1}, {"Egtemp", 0}};
    for (const auto& c : cases) {
        TridomoModel dial = Dial(c.annulars);
        FakeDesignerSession session;
        session.Name = c.name;
        session.Model = &dial;
        EngineDesigner d(dial, session);
        d.Load();
        d.Form().Name = QStringLiteral("NEW NAME");
        EXPECT_EQ(d.Ok(), QString()) << c.name;
        dial.SetCaptionID(0);
        EXPECT_EQ(dial.Caption(), "NEW NAME") << c.name;
    }
}

TEST(EngineDesignerRings, ABoxOfARingTheDialHasIsStillChecked)
{
    TridomoModel dial = Dial(1);
    FakeDesignerSession session;
    session.Name = QStringLiteral("Fuel");
    session.Model = &dial;
    EngineDesigner d(dial, session);
    d.Load();
    d.Form().Box(EBox::GrStop, 0) = QStringLiteral("abc");
    d.Form().Name = QStringLiteral("NOT WRITTEN");
    EXPECT_TRUE(d.Ok().contains("abc"));
    dial.SetCaptionID(0);
    EXPECT_EQ(dial.Caption(), "cap0");
}

// An "Oil" dial with its base and green rings only: the yellow line is where
// the green ring stops, and OK keeps it there.
TEST(EngineDesignerRings, AnOilDialWithoutItsYellowRingKeepsTheGreenRingsStop)
{
    TridomoModel dial = Dial(2);
    FakeDesignerSession session;
    session.Name = QStringLiteral("Oil");
    session.Model = &dial;
    EngineDesigner d(dial, session);
    d.Load();
    EXPECT_EQ(d.Form().Box(EBox::YellowLine, 0), "20");
    d.Form().Name = QStringLiteral("NEW NAME");
    EXPECT_EQ(d.Ok(), QString());
    dial.SetAnnularID(1);
    EXPECT_EQ(dial.AnnularStopValue(), 20);
    dial.SetCaptionID(0);
    EXPECT_EQ(dial.Caption(), "NEW NAME");
}

}  // namespace
