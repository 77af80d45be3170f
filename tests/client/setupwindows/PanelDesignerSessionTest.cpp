// What a designer sees of the live twin panel through the set-up window's
// session, and how "Advanced" hands back when a designer ends.
#include <QDialog>
#include "TwinPanel.h"
#include "client/display/DisplayContext.h"
#include "client/setupwindows/PanelDesignerSession.h"
#include "client/setupwindows/PanelDesigners.h"
#include "client/setupwindows/SetupFamily.h"
#include "platform/agauge/IAGauge.h"

namespace {

class PanelDesignerSessionTest : public TwinPanel {
protected:
    PanelDesignerSession For(QWidget* gauge)
    {
        return PanelDesignerSession(*panel, gauge, SetupFamily::Of(*panel, gauge->objectName()), "the title",
                                    QPoint(30, 40));
    }
};

TEST_F(PanelDesignerSessionTest, TheEngineCopiesAreTheGaugesOfItsNameEngineOneFirst)
{
    UserTridomo* egt2 = panel->Gauge3D("Egtemp", 1);
    ASSERT_NE(egt2, nullptr);
    PanelDesignerSession dial = For(egt2);
    EXPECT_EQ(dial.Gauge3D(), static_cast<TridomoModel*>(egt2));
    EXPECT_EQ(dial.Gauge2D(), nullptr);
    const std::vector<TridomoModel*> dials = dial.EngineCopies3D();
    ASSERT_EQ(dials.size(), 2u);
    EXPECT_EQ(dials[0], static_cast<TridomoModel*>(panel->Gauge3D("Egtemp", 0)));
    EXPECT_EQ(dials[1], static_cast<TridomoModel*>(egt2));
    EXPECT_TRUE(dial.EngineCopies().empty());

    QWidget* readout = panel->Control("dgN1", 0);
    ASSERT_NE(readout, nullptr);
    PanelDesignerSession box = For(readout);
    EXPECT_EQ(box.Gauge3D(), nullptr);
    EXPECT_EQ(box.Gauge2D(), dynamic_cast<IAGauge*>(readout));
    const std::vector<IAGauge*> boxes = box.EngineCopies();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], dynamic_cast<IAGauge*>(readout));
    EXPECT_EQ(boxes[1], dynamic_cast<IAGauge*>(panel->Control("dgN1", 1)));
    EXPECT_EQ(box.GaugeTitle(), "the title");
    EXPECT_EQ(box.Position(), QPoint(30, 40));
}

TEST_F(PanelDesignerSessionTest, PanelWideValuesAreThePanels)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    PanelDesignerSession s = For(asi);
    const struct {
        IndicationFlag flag;
        int* where;
    } flags[] = {{IndicationFlag::Tas, &panel->AsiWindowState[0]},
                 {IndicationFlag::Mach, &panel->AsiWindowState[1]},
                 {IndicationFlag::Ttg, &panel->HsiTimeToGo}};
    for (const auto& f : flags) {
        s.SetIndication(f.flag, 1);
        EXPECT_EQ(*f.where, 1);
        *f.where = 0;
        EXPECT_EQ(s.Indication(f.flag), 0);
    }
    EXPECT_EQ(s.GaugeColour(), panel->Colours().PanelGaugeColor);
    EXPECT_EQ(s.LampAmberColour(), panel->Colours().LampCautionColor);
    EXPECT_EQ(s.LampOffColour(), panel->Colours().LampOffColor);
    panel->State().FuelWeight = 6.7f;
    EXPECT_FLOAT_EQ(s.FuelWeightPerGallon(), 6.7f);
    s.SetFuelFlowDivisor(6.7f);
    EXPECT_FLOAT_EQ(panel->Memory().FuelFlowDivisor, 6.7f);
    s.ResizeGauge(140, 130);
    EXPECT_EQ(asi->size(), QSize(140, 130));
    EXPECT_EQ(s.NeedleReading(0), std::nullopt);  // the live update keeps no airspeed reading
    EXPECT_FALSE(s.DataItems(true).empty());
    EXPECT_FALSE(s.DataItems(false).empty());
}

TEST_F(PanelDesignerSessionTest, ACustomGaugesReadingIsItsSmoothedValueTimesTheScalar)
{
    UserTridomo* custom = panel->Gauge3D("Custom", 2);
    ASSERT_NE(custom, nullptr);
    const int column = custom->property("index").toInt();
    auto& table = panel->Memory().CustomNeedleSmooth;
    table[0].resize(static_cast<size_t>(column) + 1, 0);
    table[0][static_cast<size_t>(column)] = 42;
    custom->SetNeedleID(0);
    custom->SetNeedleScalar(2);
    PanelDesignerSession s = For(custom);
    EXPECT_EQ(s.NeedleReading(0), 84.0);
    EXPECT_EQ(s.NeedleReading(custom->Needles()), std::nullopt);
    // Custom gauges 1 and 3 share the Name but are no engine copies.
    ASSERT_NE(panel->Gauge3D("Custom", 0), nullptr);
    EXPECT_EQ(s.EngineCopies3D(), std::vector<TridomoModel*>{custom});
}

TEST_F(PanelDesignerSessionTest, AdvancedHandsBackACancelledDesignerOrOneWithoutADesigner)
{
    PanelDesigners designers;
    UserTridomo* asi = panel->Gauge3D("Asi");
    panel->cntgauge = asi;
    dialogs->modalAnswers.push_back(QDialog::Rejected);
    DesignerHandBack back = designers.Open(GaugeFamily::Flight, *panel, "Airspeed", QPoint(5, 6));
    EXPECT_TRUE(back.cancelled);
    EXPECT_EQ(back.repeat, std::nullopt);
    EXPECT_EQ(back.editedCopy, nullptr);
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows[0], "Flight instrument settings");

    // The engine indicator box has no designer: nothing opens.
    QWidget* box = panel->Control("EngInd", 0);
    ASSERT_NE(box, nullptr);
    panel->cntgauge = box;
    back = designers.Open(GaugeFamily::Engine, *panel, "Engine indicators", QPoint(5, 6));
    EXPECT_TRUE(back.cancelled);
    EXPECT_EQ(back.position, QPoint(5, 6));
    EXPECT_EQ(dialogs->modalWindows.size(), 1u);
}

}  // namespace
