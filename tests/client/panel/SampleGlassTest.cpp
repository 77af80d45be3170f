// The sample cockpit's glass displays and navigation instruments on records
// of a flight: every gauge file provides the elements its display writes, so
// a connected panel moves them all without a failure to tell.
#include "TestSupport.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "common/navdb/NavRecordset.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

using F = Link::RecordField;

class Planner : public IPfdPlanner {
public:
    bool ReadPerformanceData(NavRecordset& rows, int16_t& count) override
    {
        rows = NavRecordset::FromRows({"Velocity1", "Velocity2", "VelocityR", "VelocityRef", "vft0", "vft1", "vft2",
                                       "vft5", "vft10", "vft15", "VGD", "ClimbN1", "TakeoffN1"},
                                      {{140, 150, 145, 130, 210, 190, 180, 170, 160, 150, 220, 90, 95}});
        count = 1;
        return true;
    }
    int16_t VelocityStall() const override { return 110; }
    void SetN1(float, float) override {}
    float DestinationRunwayElevation() const override { return 0; }
};

class ConnectedHost : public PanelTestHost {
public:
    ConnectedHost() { connected = true; }
};

TEST(SampleGlass, TheSampleCockpitsDisplaysMoveWithoutAFailure)
{
    UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
    auto previous = SetDialogs(std::make_unique<ScriptedDialogs>());
    TempFolder home;
    CopyTree(DataPath("Vantrel/Cockpits/Default"), home.File("Cockpits/Default"));
    CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
    CopyTree(DataPath("Vantrel/MBmp"), home.File("MBmp"));
    ProgramPaths::SetProgramFolder(home.Path());
    Globals() = ClientGlobals{};
    Globals().CockpitName = "Default";
    Globals().CockpitDir = home.File("Cockpits/Default/");
    Globals().PanelFileName = "panel1";
    Globals().GaugesFolder = "gauges1";
    ConnectedHost host;
    {
        frmPanel panel(&host);
        ASSERT_TRUE(panel.InitPanel());
        for (const char* name : {"PFD", "ND", "HSInd", "Vor1", "AdfInd", "DirInd"})
            ASSERT_NE(panel.Gauge3D(name), nullptr) << name;
        host.status.clear();
        for (int i = 0; i < 3; ++i) {
            Globals().LastServerMessage = RecordBuilder(2)
                                              .Set(F::IndicatedAirspeed, 180 + i)
                                              .Set(F::Heading, 90 + 10 * i)
                                              .Set(F::Altitude, 3500)
                                              .Set(F::Obs1, 45)
                                              .Set(F::SwitchState3, 10)
                                              .Text();
            panel.StartPanel();
        }
        for (const QString& s : host.status) {
            EXPECT_FALSE(s.contains("DisplayPFD") || s.contains("DisplayNav") || s.contains("DisplayCDU") ||
                         s.contains("UpdateNdMap") || s.startsWith("Kordex data Error: Subscript"))
                << s.toStdString();
        }
        // The recalculation's phase set-up: V1 for the take-off, shown on
        // the next pass within 55 kt of the airspeed.
        Planner planner;
        panel.SetPfdPlanner(&planner);
        Globals().LastServerMessage = RecordBuilder(2)
                                          .Set(F::IndicatedAirspeed, 120)
                                          .Set(F::PhaseOfFlight, 2)
                                          .Set(F::Obs1, 45)
                                          .Set(F::SwitchState3, 10)
                                          .Text();
        panel.StartPanel();
        UserTridomo* pfd = panel.Gauge3D("PFD");
        pfd->SetBugID(4);
        EXPECT_FALSE(pfd->BugOn());  // no speeds yet: V1 stands at 0 kt
        panel.SetPfdForFlightPhase();
        EXPECT_EQ(panel.Glass().Speeds.V1, 140);
        EXPECT_EQ(panel.Glass().PfdPhase, 2);
        panel.StartPanel();
        pfd->SetBugID(4);
        EXPECT_TRUE(pfd->BugOn());
        panel.SetPfdPlanner(nullptr);
        pfd->SetCaptionID(17);
        EXPECT_EQ(pfd->Caption(), "CRS 045");
        UserTridomo* nd = panel.Gauge3D("ND");
        nd->SetCaptionID(28);
        EXPECT_EQ(nd->Caption(), "5");
        UserTridomo* hsi = panel.Gauge3D("HSInd");
        hsi->SetCaptionID(6);
        EXPECT_EQ(hsi->Caption(), "VOR1");
    }
    SetDialogs(std::move(previous));
    UserTridomo::SetDeviceFactory({});
}

// The sample cockpit C172P: every file of its panel is read without a
// refusal, and on a record of the aircraft in cruise its engine dials read
// the engine's figures.
TEST(SampleGlass, TheC172pPanelBuildsWithoutARefusalAndItsEngineDialsReadTheEngine)
{
    UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
    auto previous = SetDialogs(std::make_unique<ScriptedDialogs>());
    TempFolder home;
    CopyTree(DataPath("Vantrel/Cockpits/C172P"), home.File("Cockpits/C172P"));
    CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
    CopyTree(DataPath("Vantrel/MBmp"), home.File("MBmp"));
    ProgramPaths::SetProgramFolder(home.Path());
    Globals() = ClientGlobals{};
    Globals().CockpitName = "C172P";
    Globals().CockpitDir = home.File("Cockpits/C172P/");
    Globals().PanelFileName = "panel1";
    Globals().GaugesFolder = "gauges1";
    ConnectedHost host;
    {
        frmPanel panel(&host);
        ASSERT_TRUE(panel.InitPanel());
        EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
        for (const char* name : {"Asi", "Hori", "Alti", "Turnc", "DirInd", "Verti", "Clock1", "Vor1", "AdfInd"})
            EXPECT_NE(panel.Gauge3D(name), nullptr) << name;
        for (const char* name : {"PFD", "ND", "CDU"})
            EXPECT_EQ(panel.Gauge3D(name), nullptr) << name;
        // 2300 RPM is 85.2 % of 2700.
        const auto record = RecordBuilder(1)
                                .Set(F::BatterySwitch, 1)
                                .Set(F::IndicatedAirspeed, 105)
                                .Set(F::Altitude, 3000)
                                .Set(F::N1Rpm, 2300.0 / 27)
                                .Set(F::ManifoldPressure, 22)
                                .Set(F::OilPressure, 75)
                                .Set(F::OilTemperature, 80)
                                .Set(F::Egt, 730)
                                .Set(F::FuelFlow, 51)
                                .Set(F::FuelWeightPerGallon, 6)
                                .Text();
        for (int i = 0; i < 3; ++i) {
            Globals().LastServerMessage = record;
            panel.StartPanel();
        }
        EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
        // A needle keeps its value as the angle from its scale's zero, over
        // the dials' 270 degrees.
        const struct {
            const char* gauge;
            double value, range;
        } dials[] = {{"RpmIn", 2300, 3500}, {"ManPress", 22, 25}, {"OilPress", 75, 120}, {"OilTemp", 80, 150},
            {"Egtemp", 7.3, 7}, {"FFlow", 8.5, 20}};
        for (const auto& d : dials) {
            UserTridomo* g = panel.Gauge3D(d.gauge, 0);
            ASSERT_NE(g, nullptr) << d.gauge;
            g->SetNeedleID(0);
            EXPECT_NEAR(g->NeedleValue() * d.range / 4.71238898, d.value, d.value * 0.01) << d.gauge;
        }
    }
    SetDialogs(std::move(previous));
    UserTridomo::SetDeviceFactory({});
}

}  // namespace
