#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "client/designers/ColourSwatch.h"
#include "client/designers/frmAGauge.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tests/client/designers/DesignerFixtures.h"

namespace {

QLineEdit* Box(frmAGauge& d, Txt t) { return d.Texts[static_cast<size_t>(t)]; }
ColourSwatch* Swatch(frmAGauge& d, Clr c) { return d.Swatches[static_cast<size_t>(c)]; }
QCheckBox* Check(frmAGauge& d, Chk c) { return d.Checks[static_cast<size_t>(c)]; }

void Type(QLineEdit* box, const QString& text)
{
    box->setText(text);
    emit box->textEdited(text);
}

}  // namespace

TEST(frmAGauge, OpensWithTheInstrumentsFields)
{
    ScopedScriptedDialogs dialogs;
    RegionalGuard region('.', ',');
    TridomoModel gauge = RichGauge();
    FakeDesignerSession session;
    Prepare(session, gauge, QStringLiteral("Asi"));
    frmAGauge d(session, gauge);
    EXPECT_EQ(d.windowTitle(), "Flight instrument settings");
    EXPECT_TRUE(Box(d, Txt::Min)->isEnabled());
    EXPECT_EQ(Box(d, Txt::Vno)->text(), "80");
    EXPECT_FALSE(d.fraNeedle->isHidden());
    EXPECT_TRUE(d.cboParams->isEnabled());
    EXPECT_EQ(d.cboParams->count(), 3);
    EXPECT_EQ(d.cboParams->currentText(), "Airspeed");  // needle 0's parameter 10
    EXPECT_TRUE(d.optNType[0]->isChecked());
    EXPECT_EQ(Swatch(d, Clr::Vfe)->Colour(), 0x41);
    EXPECT_EQ(Swatch(d, Clr::Vfe)->toolTip(), "click to open palette");
    EXPECT_TRUE(d.FraSpoiler->isHidden());
    EXPECT_FALSE(Check(d, Chk::Redline)->isEnabled());

    TridomoModel verti = RichGauge();
    Prepare(session, verti, QStringLiteral("Verti"));
    frmAGauge v(session, verti);
    EXPECT_EQ(v.Label1[6]->text(), "Max value");
    EXPECT_FALSE(v.Label1[0]->isEnabled());
    EXPECT_TRUE(v.cmdSens->isEnabled());
    EXPECT_FALSE(v.cboParams->isEnabled());
}

TEST(frmAGauge, ValueBoxesFilterWhatIsTyped)
{
    ScopedScriptedDialogs dialogs;
    RegionalGuard region('.', ',');
    TridomoModel gauge = RichGauge();
    FakeDesignerSession session;
    Prepare(session, gauge, QStringLiteral("Asi"));
    frmAGauge d(session, gauge);
    const struct {
        Txt box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {Txt::Max, "200a", "200"}, {Txt::Max, "-", "0"}, {Txt::Min, "-", "-"},
        {Txt::Vs, "1.5.", "1.5"},  {Txt::Vne, "", "0"},  {Txt::Max, "12.5", "12.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(Box(d, c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(Box(d, c.box)->text(), c.kept);
        EXPECT_EQ(Box(d, c.box)->cursorPosition(), Box(d, c.box)->text().size());
    }
    Type(Box(d, Txt::NeedleID), QStringLiteral("7"));
    EXPECT_EQ(Box(d, Txt::NeedleID)->text(), "4");
    EXPECT_EQ(Swatch(d, Clr::Needle)->Colour(), 0x0421);
    EXPECT_EQ(d.cboParams->currentText(), "Vertical speed");  // 14 is not listed: the last item
}

TEST(frmAGauge, OkWritesTheFieldsAndABadFieldKeepsTheDialogOpen)
{
    ScopedScriptedDialogs dialogs;
    RegionalGuard region('.', ',');
    TridomoModel gauge = RichGauge();
    FakeDesignerSession session;
    Prepare(session, gauge, QStringLiteral("Asi"));
    frmAGauge d(session, gauge);
    const TridomoModel before = gauge;
    Box(d, Txt::Stop)->setText(QStringLiteral("fast"));
    d.cmdExit_Click();
    EXPECT_FALSE(d.Applied());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains("Red stop"));
    EXPECT_TRUE(gauge == before);

    Box(d, Txt::Stop)->setText(QStringLiteral("130"));
    Check(d, Chk::Barpole)->setChecked(false);
    d.optNType[2]->click();  // writes the style at once
    gauge.SetNeedleID(0);
    EXPECT_EQ(gauge.NeedleStyle(), 2);
    d.cboParams->setCurrentIndex(1);
    d.cmdExit_Click();
    EXPECT_TRUE(d.Applied());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    gauge.SetAnnularID(3);
    EXPECT_EQ(gauge.AnnularStopValue(), 130);
    gauge.SetNeedleID(1);
    EXPECT_FALSE(gauge.NeedleOn());
    gauge.SetNeedleID(0);
    EXPECT_EQ(gauge.NeedleParameter(), "11");
}

TEST(frmAGauge, SwatchesPickAndTheNeedleSwatchWritesAtOnce)
{
    ScopedScriptedDialogs dialogs;
    TridomoModel gauge = RichGauge();
    FakeDesignerSession session;
    Prepare(session, gauge, QStringLiteral("Alti"));
    frmAGauge d(session, gauge);
    dialogs->colourAnswers.push_back(QColor(0x10, 0x20, 0x30));
    d.Swatch_Release(Clr::Tics, Qt::LeftButton);
    EXPECT_EQ(Swatch(d, Clr::Tics)->Colour(), 0x302010);
    gauge.SetTicID(0);
    EXPECT_NE(gauge.TicColor(), 0x302010);  // only at OK

    Swatch(d, Clr::Needle)->SetColour(0x00445566);
    gauge.SetNeedleID(3);
    d.Swatch_Release(Clr::Needle, Qt::RightButton);  // no dialog, the colour goes to needle 0
    gauge.SetNeedleID(0);
    EXPECT_EQ(gauge.NeedleColor(), 0x00445566);
    d.Swatch_Release(Clr::Needle, Qt::LeftButton);  // colour dialog cancelled: the colour still goes
    EXPECT_EQ(gauge.NeedleColor(), 0x00445566);
}

TEST(frmAGauge, RunHandsBackThroughTheSession)
{
    ScopedScriptedDialogs dialogs;
    TridomoModel gauge = RichGauge();
    FakeDesignerSession session;
    Prepare(session, gauge, QStringLiteral("Clock1"));
    session.Where = QPoint(120, 90);

    dialogs->modalAnswers.push_back(QDialog::Rejected);
    const TridomoModel before = gauge;
    EXPECT_EQ(frmAGauge::Run(session), QDialog::Rejected);
    ASSERT_EQ(session.Returns.size(), 1u);
    EXPECT_FALSE(session.Returns[0].Ok);
    EXPECT_EQ(session.Returns[0].Position, QPoint(120, 90));
    EXPECT_EQ(dialogs->modalWindows, std::vector<QString>({"Flight instrument settings"}));
    gauge.SetNeedleID(2);
    EXPECT_NE(gauge.NeedleColor(), 0xFF);

    dialogs->modalAnswers.push_back(QDialog::Accepted);
    dialogs->whileModal = [](QDialog* window) {
        // a new hand colour: the second hand stays red
        if (auto* d = dynamic_cast<frmAGauge*>(window))
            Swatch(*d, Clr::Needle)->SetColour(0x42);
    };
    EXPECT_EQ(frmAGauge::Run(session), QDialog::Accepted);
    dialogs->whileModal = nullptr;
    ASSERT_EQ(session.Returns.size(), 2u);
    EXPECT_TRUE(session.Returns[1].Ok);
    gauge.SetNeedleID(2);
    EXPECT_EQ(gauge.NeedleColor(), 0xFF);
    (void)before;

    // A gauge that lacks elements says so once, then opens.
    TridomoModel bare;
    Prepare(session, bare, QStringLiteral("Clock1"));
    dialogs->modalAnswers.push_back(QDialog::Accepted);
    EXPECT_EQ(frmAGauge::Run(session), QDialog::Accepted);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains("tic ring 1")) << dialogs->messages[0].text.toStdString();
}

TEST(frmAGauge, NonLinearOpensTheCurveEditorOnTheNeedleInTheBox)
{
    ScopedScriptedDialogs dialogs;
    TridomoModel gauge = RichGauge();
    FakeDesignerSession session;
    Prepare(session, gauge, QStringLiteral("Verti"));
    frmAGauge d(session, gauge);
    d.cmdSens_Click();
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);

    TridomoModel bare = RichGauge();
    bare.SetNeedles(0);
    Prepare(session, bare, QStringLiteral("Verti"));
    frmAGauge none(session, bare);
    none.cmdSens_Click();  // no needle: nothing to edit
    EXPECT_EQ(dialogs->modalWindows.size(), 1u);
}
